#!/usr/bin/env bash
# Installs what is missing, builds the program alone (with the files that come
# with it), and starts Bullaro. The collection lives in the user's data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" "$build" bullaro
exec "$build/bullaro/bullaro" "$@"
