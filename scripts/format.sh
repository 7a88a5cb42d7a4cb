#!/usr/bin/env bash
# format.sh [--check]: formats every C++ source of the repository with clang-format
# and .clang-format; with --check it changes nothing, names each file that differs
# and fails when one does (what CI runs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/data/')
if [ "${1:-}" = "--check" ]; then
    differ=()
    for f in "${files[@]}"; do
        clang-format --dry-run --Werror "$f" > /dev/null 2>&1 || differ+=("$f")
    done
    if ((${#differ[@]})); then
        printf 'format.sh: not formatted: %s\n' "${differ[@]}" >&2
        echo "format.sh: ${#differ[@]} of ${#files[@]} sources differ; scripts/format.sh formats them" >&2
        exit 1
    fi
    echo "format.sh: ${#files[@]} sources formatted"
else
    clang-format -i "${files[@]}"
fi
