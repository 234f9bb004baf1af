#!/bin/sh
# Installs what is missing, builds Borvantia and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBORVANTIA_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/borvantia
