#!/usr/bin/env bash
# Runs every test as an ordinary account, as scripts/test.sh runs them as
# root: creates the account (COMPTE, default bullaro-essai) when it is
# missing, then, as that account and with a clean environment, builds this
# checkout (which it only reads) into a build folder in its home (~/build)
# and runs ctest there. Run as root; arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
compte=${COMPTE:-bullaro-essai}
if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root: it creates the account and runs the tests as it." >&2
    exit 1
fi
id "$compte" >/dev/null 2>&1 || useradd -m -s /bin/bash "$compte"
maison=$(getent passwd "$compte" | cut -d: -f6)
"$root/scripts/setup.sh" --packages-only
if ! runuser -u "$compte" -- test -r "$root/CMakeLists.txt"; then
    echo "$compte cannot read $root: give it a checkout it can read." >&2
    exit 1
fi
cd /
exec runuser -u "$compte" -- env -i HOME="$maison" USER="$compte" LOGNAME="$compte" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 BUILD_DIR="$maison/build" JOBS="${JOBS:-}" \
    "$root/scripts/test.sh" "$@"
