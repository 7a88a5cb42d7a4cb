#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build, warnings as errors (what CI runs)
#   --tsan      ThreadSanitizer build, for the threaded code
# JOBS=n limits the parallel compiles and tests (default: every core).
# Further arguments go to ctest (for example -R storage); with -R only the programs
# that the selection runs are built (scripts/test_targets.py), else everything.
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
regex=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[$i]}" in
        -R | --tests-regex) regex="${args[$((i + 1))]:-}" ;;
        -R?*) regex="${args[$i]#-R}" ;;
    esac
done
targets=()
if [ -n "$regex" ]; then
    mapfile -t targets < <(python3 "$root/scripts/test_targets.py" "$build" "$regex")
fi
if [ ${#targets[@]} -gt 0 ]; then
    echo "test.sh: building ${targets[*]}"
    cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
else
    cmake --build "$build" -j "${JOBS:-$(nproc)}"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$root/scripts/tsan.supp}"
cd "$build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300 "$@"
