#!/usr/bin/env bash
# Installs what is missing, builds the program alone (with the files that come
# with it), and starts Bullaro. The collection lives in the user's data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ ! -x "$build/bullaro/bullaro" ]; then
    echo "Building Bullaro in $build: a first build compiles about 100 files, a few" \
         "minutes with several free processors, 10 minutes or more on a busy or" \
         "two-processor machine (JOBS sets how many compile at once); later starts" \
         "rebuild only what changed."
else
    echo "Bringing the build in $build up to date..."
fi
"$root/scripts/setup.sh" "$build" bullaro
exec "$build/bullaro/bullaro" "$@"
