#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (GCC, Debug) in a build folder of their own, then
# runs every test (offscreen). Any report makes its test fail.
# Usage: scripts/sanitizers.sh [ctest arguments...]
#   BUILD_DIR  build folder (default build-asan)
#   JOBS       parallel compile jobs (default: every processor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-asan}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
if [ ! -f "$build/build.ninja" ]; then
    "$root/scripts/setup.sh" --packages-only
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug ${launcher[@]+"${launcher[@]}"} \
        -DCMAKE_CXX_COMPILER=g++ \
        -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
"$root/scripts/setup.sh" "$build"

export QT_QPA_PLATFORM=offscreen
# The web engine's one report of its own (a new/delete size mismatch) is set
# aside by name in the programs themselves (platform/moteurweb_asan.h):
# ASan's suppression files cannot name that kind of report. Leaks that
# Qt's and the system's libraries keep are named in scripts/lsan.supp.
# Thread-local storage is not searched for pointers (use_tls=0): GCC 12's
# leak checker can read a bogus slot of the C library's dynamic TLS table
# (seen at the end of some runs of one test alone), and its tracer crashes.
# Leaving that storage out can only report more leaks, never hide one.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:use_tls=0:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build"
ctest --output-on-failure -j"${JOBS:-$(nproc)}" "$@"
