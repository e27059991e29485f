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
# fonts-noto-mono: a font without an italic of its own, which the window
# table tries. bindfs and fuse3: a FUSE view of a folder, through which the
# lock tests start copies by a second path to one data folder.
packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libgl1-mesa-dev
          libsqlite3-dev sqlite3 libsane-dev libsane1 libicu-dev
          libgtest-dev libgmock-dev qt6-translations-l10n
          xdg-utils shared-mime-info
          xvfb icewm xdotool x11-utils fonts-noto-mono bindfs fuse3)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    # Installing is the one step that needs the superuser.
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages: ${missing[*]}" >&2
            echo "Installing them needs the superuser, and sudo is not installed: run" >&2
            echo "    su -c '$root/scripts/setup.sh --packages-only'" >&2
            echo "then run this command again." >&2
            exit 1
        fi
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
$packages_only && exit 0

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The build's progress as ninja counts it ("[12/130]"), not its whole log:
# one line kept up to date on a terminal, a line at each tenth elsewhere. The
# log is shown only when the build fails. Ninja first checks that the build
# files are up to date (the source folders' lists, CMake run again when they
# changed), with steps of its own: those are not the build's, and not shown.
log=$(mktemp)
progress() {
    local line fait total pct dernier=-1
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        [[ $line =~ ^\[[0-9]+/[0-9]+\]\ (Re-checking\ globbed\ directories|Re-running\ CMake) ]] &&
            continue
        [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
        fait=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
        pct=$(( fait * 100 / total ))
        if [ -t 1 ]; then
            printf '\r  building: %d of %d steps (%d%%)  ' "$fait" "$total" "$pct"
        elif [ $(( pct / 10 )) -ne $(( dernier / 10 )) ] || [ "$dernier" -lt 0 ]; then
            echo "  building: $fait of $total steps ($pct%)"
        fi
        dernier=$pct
    done
    if [ -t 1 ] && [ "$dernier" -ge 0 ]; then echo; fi
}
if ! cmake --build "$build" -j"${JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"} 2>&1 | progress; then
    cat "$log"
    rm -f "$log"
    exit 1
fi
rm -f "$log"
