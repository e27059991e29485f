#!/usr/bin/env bash
# Installs what is missing, builds, and starts Bullaro from its program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" "$build"
exec "$build/bullaro/bullaro" "$@"
