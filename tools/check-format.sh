#!/bin/sh
# Fails, listing the differences, when a C++ source of the repository does not
# follow .clang-format. The formatter is pinned: another version formats otherwise.
set -eu
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
