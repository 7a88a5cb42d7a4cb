#!/usr/bin/env bash
# fuzz.sh [SECONDS [TARGET...]]: builds the libFuzzer targets of fuzz/ with clang
# (warnings as errors) and runs them all at once, each for SECONDS (default 60);
# with no TARGET, every fuzz/*.cpp. A run that fails prints its whole report (also
# kept in build-fuzz/fuzz-TARGET.log, with the input that failed in
# build-fuzz/artifacts-TARGET/) and the script ends with the status of the first
# that failed; a run that passes prints its statistics. The tree is built in its
# release form (tester switches constants, no developer tools): what players run is
# what is fuzzed, and its game program is the one scripts/release_check.sh --built reads.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
all=()
for f in "$root"/fuzz/*.cpp; do [ -e "$f" ] && all+=("$(basename "$f" .cpp)"); done
usage() {
    echo "usage: scripts/fuzz.sh [SECONDS [TARGET...]]   targets: ${all[*]}" >&2
    exit 2
}

seconds=60
if (($#)); then
    if ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
        echo "fuzz.sh: the first argument is the seconds per target, a whole number, not '$1'" >&2
        usage
    fi
    seconds="$1"
    shift
fi
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
for t in "${targets[@]}"; do
    [ -f "$root/fuzz/$t.cpp" ] || { echo "fuzz.sh: no fuzz target '$t'" >&2; usage; }
done

"$root/scripts/deps.sh"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-suppressions=$root/scripts/ubsan.supp}"
build="$root/build-fuzz"
mkdir -p "$build"
CC=clang CXX=clang++ "$root/scripts/configure.sh" "$build" -DRUNNER_FUZZ=ON -DRUNNER_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Release -DRUNNER_BENCHMARKS=OFF -DRUNNER_RELEASE_BUILD=ON
# One build of all that is asked for, so that its steps run side by side: a run of
# every target (CI's) builds the whole tree too, as the configuration must build
# every library, not only those the targets link.
build_targets=()
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
(($#)) || build_targets=(runner "${build_targets[@]}")
cmake --build "$build" --target "${build_targets[@]}" -j "${JOBS:-$(nproc)}"

# Every target runs at once, each in a process of its own; they are then reported in
# order, a failed one with its whole report, and the first that failed gives the
# script its status.
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' INT TERM
for t in "${targets[@]}"; do
    corpus="$build/corpus-$t"
    artifacts="$build/artifacts-$t/"
    mkdir -p "$corpus" "$artifacts"
    seeds=()
    [ -d "$root/fuzz/corpus/$t" ] && seeds+=("$root/fuzz/corpus/$t")
    "$build/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "${seeds[@]}" > "$build/fuzz-$t.log" 2>&1 &
    pids+=("$!")
done
echo "== fuzzing ${targets[*]} for ${seconds}s, side by side"
failed=0
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    log="$build/fuzz-$t.log"
    status=0
    wait "${pids[$i]}" || status=$?
    if ((status != 0)); then
        cat "$log"
        echo "== $t FAILED with status $status (report: $log, input: $build/artifacts-$t/)" >&2
        ((failed != 0)) || failed="$status"
        continue
    fi
    grep -E '^(stat::|Done )' "$log" || tail -n 5 "$log"
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "== $t: ${runs:-?} executions in ${seconds}s, no failure"
done
exit "$failed"
