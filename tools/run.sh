#!/bin/sh
# Installs what is missing, builds the program and its data file checker (beside
# it: build/ui/periodicka-tabulka-kontrola) and starts the program.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-packages.sh tools/packages.txt
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build -j "$(nproc)" --target periodicka-tabulka periodicka-tabulka-kontrola
exec build/ui/periodicka-tabulka.bin
