#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs the whole test suite: the normal build with the
# end-to-end, Windows and browser tests, the Debian package, clang-tidy over the sources, the unit tests again under
# the sanitizers, and a short fuzzing run.
set -uo pipefail

cd "$(dirname "$0")/.."
scripts/install-deps.sh build test web || exit 1
command -v npm >/dev/null || scripts/install-deps.sh npm-client || exit 1
jobs=$(nproc)
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

step() {
    echo "==> $*"
    "$@" || status=1
}

# Like step, and keeps CTest's output for the closing line.
run_tests() {
    echo "==> ctest $*"
    ctest "$@" 2>&1 | tee -a "$log" || status=1
}

step cmake --preset default
step cmake --build --preset default -j "$jobs"
# The browser game and puppeteer-core, which the browser tests in the default build's CTest run load.
step cmake --workflow --preset web
step npm ci --prefix tests/web --no-audit --no-fund
run_tests --preset default -j "$jobs"

# The Debian package as the README makes it: lintian, the desktop's validators and the game started from it.
step python3 tests/e2e/gtk/debian_package_test.py .

step cmake --preset asan
step cmake --build --preset asan -j "$jobs"
run_tests --preset asan -j "$jobs"

if [ -x scripts/run-fuzzer.sh ]; then
    step scripts/run-fuzzer.sh "${TAVRIK_FUZZ_SECONDS:-60}"
fi

# clang-tidy as the default build compiles the sources, then what only the Wine tests' cross build (the Windows
# sources) and the fuzz build compile; last, so that every one of those builds exists.
tidy_builds=(build/default)
for build in build/default/tests/e2e/wine/mingw build/fuzz; do
    if [ -f "$build/compile_commands.json" ]; then tidy_builds+=("$build"); fi
done
step scripts/check-tidy.sh "${tidy_builds[@]}"

# One closing line over both CTest runs.
read -r passed failed < <(awk '/tests passed, .* tests failed out of/ {
    total += $NF; failed += $(NF-5) } END { print total - failed, failed + 0 }' "$log")
if [ $status -ne 0 ]; then echo "Some steps FAILED"; fi
echo "tests: $passed passed, $failed failed"
exit $status
