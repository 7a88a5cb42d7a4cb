#!/usr/bin/env bash
# release_check.sh [BUILD_DIR | --built BUILD_DIR]: builds the game program as players
# get it (RUNNER_RELEASE_BUILD: every tester switch a constant, the developer tools'
# code left out) and checks that the program holds none of the testers, offers none of
# their options and still plays a run. Only the program is built, through ccache.
# With --built, the program of a release configuration built already is checked (CI's
# fuzzing build is one).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = "--built" ]; then
    build="${2:?release_check: --built needs the build folder}"
    if ! grep -q '^RUNNER_RELEASE_BUILD:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
        echo "release_check: $build is not a release configuration" >&2
        exit 2
    fi
    [ -x "$build/app/runner" ] || { echo "release_check: $build/app/runner is not built" >&2; exit 2; }
else
    build="${1:-$root/build-release}"
    "$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g0 -DNDEBUG" -DRUNNER_WERROR=ON -DRUNNER_BENCHMARKS=OFF \
        -DRUNNER_RELEASE_BUILD=ON
    cmake --build "$build" --target runner -j "${JOBS:-$(nproc)}"
fi
program="$build/app/runner"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-suppressions=$root/scripts/ubsan.supp}"
# The developer tools' classes, by their defined symbols.
tools='DevTools::|EventTesterManager|CelebrationTester|ScrollListSelectPopup|SelectPopupButton|DeveloperSwitchesSource'
if nm -C --defined-only "$program" | grep -E "$tools" >&2; then
    echo "release_check: the release program holds developer tools (above)" >&2
    exit 1
fi
for option in --event-tester --celebration-tester --census --diagnostic-popup --store-popups --resources; do
    if grep -aq -- "$option" "$program"; then
        echo "release_check: the release program offers $option" >&2
        exit 1
    fi
done
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$program" --quiet --data "$data/data" --script "120:right,150:left,190:right" | grep -q "death CriticalHit" || {
    echo "release_check: the release program did not play its run" >&2
    exit 1
}
echo "release_check: the release program holds no developer tools and plays"
