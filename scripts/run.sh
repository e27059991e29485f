#!/usr/bin/env bash
# Installs what is missing, builds the program alone (with the files that come
# with it), and starts Bullaro. The collection lives in the user's data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ ! -x "$build/bullaro/bullaro" ]; then
    echo "Building Bullaro in $build: a first build takes about 2 to 5 minutes" \
         "(less on a fast machine); later starts rebuild only what changed."
else
    echo "Bringing the build in $build up to date..."
fi
"$root/scripts/setup.sh" "$build" bullaro
exec "$build/bullaro/bullaro" "$@"
