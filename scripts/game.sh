#!/usr/bin/env bash
# Builds and runs the headless game; arguments go to the game (try --help), which
# without arguments plays a session of three runs. Once built, build/app/runner is the
# game itself and can be run directly.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
# What the build says goes to standard error: standard output is the game's alone, the
# report of --report - among it.
{
    "$root/scripts/deps.sh"
    # A configured folder reconfigures itself when a CMake file changes; configuring again
    # at every call only cost seconds.
    if ! grep -qs '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$' "$build/CMakeCache.txt" || [ ! -f "$build/build.ninja" ]; then
        mkdir -p "$build"
        "$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    # Two calls at once take turns: two ninjas in one folder would rewrite its logs together.
    flock "$build/.game-build.lock" cmake --build "$build" --target runner -j "${JOBS:-$(nproc)}"
} >&2
exec "$build/app/runner" "$@"
