#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, quietly, then configures and builds.
# Usage: scripts/setup.sh [build-dir [target...]]
#        scripts/setup.sh --packages-only
# Without targets everything is built (program, tests, benches); with targets
# only those and what they need. JOBS sets the parallel compile jobs (default:
# every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages_only=false
if [ "${1:-}" = "--packages-only" ]; then packages_only=true; shift; fi
build=${1:-$root/build}
shift $(( $# > 0 ? 1 : 0 ))
targets=()
for t in "$@"; do targets+=(--target "$t"); done

# xdg-utils and shared-mime-info: how the program finds the user's program
# for a page or a list. xvfb, icewm, xdotool and x11-utils: the tests that
# drive the program on a virtual display with a window manager.
packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libgl1-mesa-dev
          libsqlite3-dev sqlite3 libsane-dev libsane1
          libgtest-dev libgmock-dev qt6-translations-l10n
          xdg-utils shared-mime-info
          xvfb icewm xdotool x11-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
$packages_only && exit 0

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
log=$(mktemp)
if ! cmake --build "$build" -j"${JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"} >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    exit 1
fi
rm -f "$log"
