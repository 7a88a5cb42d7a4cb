#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets with clang and runs each
# for SECONDS (default 60). With no TARGET every fuzz/*.cpp runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"; shift || true
"$root/scripts/deps.sh"
build="$root/build-fuzz"
mkdir -p "$build"
CC=clang CXX=clang++ "$root/scripts/configure.sh" "$build" -DRUNNER_FUZZ=ON -DCMAKE_BUILD_TYPE=Release -DRUNNER_BENCHMARKS=OFF
targets=("$@")
if ((${#targets[@]} == 0)); then
    for f in "$root"/fuzz/*.cpp; do [ -e "$f" ] && targets+=("$(basename "$f" .cpp)"); done
fi
for t in "${targets[@]}"; do
    cmake --build "$build" --target "fuzz_$t" -j "$(nproc)"
    corpus="$build/corpus-$t"; mkdir -p "$corpus"
    seeds=()
    [ -d "$root/fuzz/corpus/$t" ] && seeds+=("$root/fuzz/corpus/$t")
    echo "== fuzzing $t for ${seconds}s"
    "$build/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
done
