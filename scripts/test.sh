#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build, warnings as errors (what CI runs)
#   --tsan      ThreadSanitizer build, for the threaded code
# Further arguments go to ctest (for example -R storage).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    build="$root/build-asan"; flags+=(-DRUNNER_SANITIZE=ON -DRUNNER_WERROR=ON -DRUNNER_BENCHMARKS=OFF); shift
elif [ "${1:-}" = "--tsan" ]; then
    build="$root/build-tsan"; flags+=(-DRUNNER_TSAN=ON -DRUNNER_BENCHMARKS=OFF); shift
fi
"$root/scripts/deps.sh"
mkdir -p "$build"
"$root/scripts/configure.sh" "$build" "${flags[@]}"
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$root/scripts/tsan.supp}"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"
