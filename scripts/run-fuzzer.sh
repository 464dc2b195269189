#!/bin/sh
# Builds the fuzz targets with clang in build/fuzz and runs them over the committed corpus.
#   run-fuzzer.sh SECONDS             both targets side by side for SECONDS (the short run of scripts/test.sh)
#   run-fuzzer.sh --runs TARGET RUNS  a long run of one target (skin or dib): RUNS executions in all, shared by four
#                                     processes so the machine stays usable; afterwards the inputs that reach code
#                                     the committed corpus does not are merged into it
# Exits non-zero when a fuzzer finds a crash; the reproducer is left in build/fuzz/artifacts/.
set -eu

usage() {
    echo "usage: $0 SECONDS | $0 --runs skin|dib RUNS" >&2
    exit 2
}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
processes=4

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAVRIK_FUZZ=ON >/dev/null
cmake --build "$build" --target skin_fuzzer dib_fuzzer -j8
mkdir -p "$build/artifacts"

# Executions, the final coverage and any finding of each log.
summary() {
    grep -h -E 'stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added|DONE|ERROR|SUMMARY' "$@" || true
}

if [ "${1-}" = "--runs" ]; then
    [ $# -eq 3 ] || usage
    target=$2
    runs=$3
    case "$target" in skin|dib) ;; *) usage ;; esac
    fuzzer=$build/bin/${target}_fuzzer
    work=$build/long-$target
    mkdir -p "$work/corpus"
    rm -f "$work"/fuzz-*.log
    # Each job logs to fuzz-N.log in the current folder.
    status=0
    (cd "$work" && "$fuzzer" "$work/corpus" "$root/tests/fuzz/corpus/$target" -jobs=$processes -workers=$processes \
        -runs=$((runs / processes + 1)) -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
        >"$work/driver.log" 2>&1) || status=1
    summary "$work"/fuzz-*.log
    awk '/stat::number_of_executed_units/ { total += $2 } END { print "executions in all:", total }' "$work"/fuzz-*.log
    [ $status -eq 0 ] || exit 1
    "$fuzzer" -merge=1 "$root/tests/fuzz/corpus/$target" "$work/corpus" >"$work/merge.log" 2>&1
    grep -h -E 'MERGE-OUTER: [0-9]+ new files' "$work/merge.log" || true
    # The coverage of the committed corpus as it is now.
    "$fuzzer" -runs=0 "$root/tests/fuzz/corpus/$target" 2>&1 | grep -E 'INITED' || true
    exit 0
fi

[ $# -eq 1 ] || usage
seconds=$1
status=0
pids=""
for target in skin dib; do
    # New inputs go to a work folder; the committed corpus is only read.
    mkdir -p "$build/corpus-$target"
    "$build/bin/${target}_fuzzer" "$build/corpus-$target" "$root/tests/fuzz/corpus/$target" \
        -max_total_time="$seconds" -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
        >"$build/$target.log" 2>&1 &
    pids="$pids $!"
done
for pid in $pids; do
    wait "$pid" || status=1
done
for target in skin dib; do
    echo "== $target fuzzer"
    summary "$build/$target.log"
done
exit $status
