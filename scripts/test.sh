#!/bin/sh
# Installs what is missing, builds Borvantia and runs every test: the
# player-file fuzzer for a minute, then every suite once in a plain build (the
# save suites again as an ordinary user) and once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs="$(nproc)"

# The player-file reader under libFuzzer for a bounded time, from the real saves in fuzz/corpus.
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j"$jobs"
found="$(mktemp -d)"
build-fuzz/player_file_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 "$found" fuzz/corpus
rm -rf "$found"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs")
# CI runs as root: the player-file, save and record suites once more as an ordinary
# user, whom a read-only folder or slot really refuses.
scripts/run-unprivileged.sh build-test test_player_file test_slot_files test_save_safety test_game_window test_record

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBORVANTIA_SANITIZE=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

