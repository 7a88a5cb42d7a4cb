#!/usr/bin/env bash
# fuzz.sh [SECONDS [TARGET...]]: builds the libFuzzer targets of fuzz/ with clang
# (warnings as errors) and runs each for SECONDS (default 60); with no TARGET,
# every fuzz/*.cpp. A run that fails prints its whole report (also kept in
# build-fuzz/fuzz-TARGET.log, with the input that failed in build-fuzz/artifacts-TARGET/)
# and ends the script with its status; a run that passes prints its statistics.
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
build="$root/build-fuzz"
mkdir -p "$build"
CC=clang CXX=clang++ "$root/scripts/configure.sh" "$build" -DRUNNER_FUZZ=ON -DRUNNER_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Release -DRUNNER_BENCHMARKS=OFF
# A run of every target (CI's) builds the whole tree too: the configuration must
# build every library, not only those the targets link.
(($#)) || cmake --build "$build" --target runner -j "$(nproc)"
for t in "${targets[@]}"; do
    cmake --build "$build" --target "fuzz_$t" -j "$(nproc)"
done
for t in "${targets[@]}"; do
    corpus="$build/corpus-$t"
    artifacts="$build/artifacts-$t/"
    log="$build/fuzz-$t.log"
    mkdir -p "$corpus" "$artifacts"
    seeds=()
    [ -d "$root/fuzz/corpus/$t" ] && seeds+=("$root/fuzz/corpus/$t")
    echo "== fuzzing $t for ${seconds}s"
    status=0
    "$build/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "${seeds[@]}" > "$log" 2>&1 || status=$?
    if ((status != 0)); then
        cat "$log"
        echo "== $t FAILED with status $status (report: $log, input: $artifacts)" >&2
        exit "$status"
    fi
    grep -E '^(stat::|Done )' "$log" || tail -n 5 "$log"
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "== $t: ${runs:-?} executions in ${seconds}s, no failure"
done
