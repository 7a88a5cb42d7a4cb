#!/usr/bin/env bash
# configure.sh BUILD_DIR [cmake args...]: configures a build folder with Ninja.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
mkdir -p "$dir"
# ccache, when installed, keeps what was compiled across build folders and clones:
# paths under the clone are hashed relative to it, so a fresh clone elsewhere (CI's)
# compiles only what changed since the last build. A launcher already chosen
# (in the environment or on the command line) is left alone. The build folder's own
# path is left out of the hash too (CCACHE_NOHASHDIR): with it, debug information made
# every clone's objects differ and no clone hit what another had compiled. The
# sloppiness lets it cache the test files compiled over a precompiled header.
launcher=()
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null 2>&1; then
    launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$root;CCACHE_NOHASHDIR=1;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache")
fi
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@" > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
