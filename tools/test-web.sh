#!/bin/sh
# Builds the web edition (the quiz core in WebAssembly and its page) in build-web/
# and runs its tests through CTest: Debian's chromium, headless, driven by
# puppeteer-core against the site served on localhost; the window scenarios also in
# Firefox ESR and WebKitGTK.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-packages.sh tools/packages.txt tools/packages-test.txt

# The test driver, at the versions of its lock file. It downloads no browser.
if [ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=ON -DPERI_WERROR=ON
cmake --build build-web -j "$(nproc)"
ctest --no-tests=error --test-dir build-web --output-on-failure -j 2
