#!/usr/bin/env bash
# Builds and runs the headless game; arguments go to the game (try --help). Without
# arguments it plays a session of three runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build"
mkdir -p "$build"
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target runner -j "${JOBS:-$(nproc)}"
if [ "$#" -eq 0 ]; then set -- --runs 3; fi
exec "$build/app/runner" "$@"
