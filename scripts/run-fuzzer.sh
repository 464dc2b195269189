#!/bin/sh
# Builds the fuzz targets with clang in build/fuzz and runs both side by side for SECONDS over the seed corpus.
# Exits non-zero when either finds a crash; the reproducer is left in build/fuzz/artifacts/.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 SECONDS" >&2
    exit 2
fi
seconds=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAVRIK_FUZZ=ON >/dev/null
cmake --build "$build" --target skin_fuzzer dib_fuzzer -j8

mkdir -p "$build/artifacts"
status=0
pids=""
for target in skin dib; do
    # New inputs go to a work folder; the committed seeds are only read.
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
    grep -E 'stat::number_of_executed_units|stat::new_units_added|ERROR|SUMMARY' "$build/$target.log" || true
done
exit $status
