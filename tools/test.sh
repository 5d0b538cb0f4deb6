#!/bin/sh
# Installs what is missing, then builds and runs every test: in a Release build
# with GCC, and again in a Debug build with Clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; then the web edition in headless Chromium, and the
# Windows edition under wine beside a one-minute run of the fuzzer. Warnings are
# errors here.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-packages.sh tools/packages.txt tools/packages-test.txt
jobs=$(nproc)

# Only CI's throw-away machine also installs, upgrades and purges the Debian package.
package_test=OFF
[ "${CI:-}" != true ] || package_test=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DPERI_WERROR=ON \
    -DPERI_TEST_PACKAGE_INSTALL=$package_test
cmake --build build -j "$jobs"
ctest --no-tests=error --test-dir build --output-on-failure -j "$jobs"

CC=clang-14 CXX=clang++-14 cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DBUILD_TESTING=ON -DPERI_WERROR=ON -DPERI_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --no-tests=error --test-dir build-sanitize --output-on-failure -j "$jobs"

sh tools/test-web.sh

# A short run of the fuzzer over the data-file reader and the information messages,
# beside the Windows edition (built with MinGW-w64 and tested under wine), whose
# tests mostly wait for wine and take the shared display one at a time. The
# fuzzer's report follows the Windows edition's.
fuzz_log=$(mktemp)
trap 'rm -f "$fuzz_log"' EXIT
sh tools/fuzz.sh 60 >"$fuzz_log" 2>&1 &
fuzzing=$!
sh tools/test-windows.sh
fuzz_status=0
wait "$fuzzing" || fuzz_status=$?
cat "$fuzz_log"
exit "$fuzz_status"
