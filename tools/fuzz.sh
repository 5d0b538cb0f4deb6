#!/bin/sh
# Fuzzes the data file reader and the information messages: builds the libFuzzer
# target of tests/fuzz with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz, and runs it for the given number of seconds (default 60) on a working
# corpus that starts from tests/fuzz/corpus and tests/fuzz/regressions and grows from
# run to run. Prints libFuzzer's final figures. A crash or a broken rule fails the
# script; the input that shows it is left in build-fuzz/fuzz-findings/, to be kept in
# tests/fuzz/regressions/ once the bug is fixed.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
work=$build/fuzz-corpus
findings=$build/fuzz-findings
log=$build/fuzz.log

mkdir -p "$build"
if ! CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DPERI_FUZZ=ON -DPERI_BUILD_BENCHMARKS=OFF -DPERI_WERROR=ON >"$build/configure.log" 2>&1; then
    cat "$build/configure.log"
    exit 1
fi
cmake --build "$build" --target peri_fuzz_datafile -j "$(nproc)"

mkdir -p "$work" "$findings"
find tests/fuzz/corpus tests/fuzz/regressions -type f -exec cp {} "$work/" \;

echo "Fuzzing for $seconds s; libFuzzer's output is in $log"
status=0
"$build/tests/fuzz/peri_fuzz_datafile" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=tests/fuzz/datafile.dict -artifact_prefix="$findings/" \
    "$work" >"$log" 2>&1 || status=$?

grep -E '^INFO: seed corpus|^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::' "$log" || true
if [ "$status" -ne 0 ]; then
    echo "libFuzzer stopped with status $status:"
    tail -n 60 "$log"
    ls -l "$findings"
    exit 1
fi

# libFuzzer only adds to the working corpus; keep just the inputs that still add
# coverage, so that it does not grow from run to run.
rm -rf "$work.merged"
mkdir "$work.merged"
if "$build/tests/fuzz/peri_fuzz_datafile" -merge=1 -max_len=4096 "$work.merged" "$work" \
        >"$build/fuzz-merge.log" 2>&1; then
    rm -rf "$work"
    mv "$work.merged" "$work"
else
    rm -rf "$work.merged"
fi
echo "working corpus: $(find "$work" -type f | wc -l) inputs in $work"
