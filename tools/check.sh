#!/usr/bin/env bash
# Builds Pairlume with its tests (installing what is missing) and runs every test: first the
# ordinary Release build, and the program alone with clang so that the code stays portable C++20;
# then every test of the Release build; then a build under AddressSanitizer and
# UndefinedBehaviorSanitizer that runs the unit and widget tests again and checks the real window
# for leaks across 200 new games; last, the records tests alone under ThreadSanitizer. Every build
# here treats a warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test

# The random-input soak and the kill test play the same moments on every run, so that a run passes
# or fails on the code alone; docs/testing.md tells how to run them with new seeds.
export PAIRLUME_SOAK_SEED="${PAIRLUME_SOAK_SEED:-20261218}"
export PAIRLUME_KILL_SEED="${PAIRLUME_KILL_SEED:-20261218}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLUME_BUILD_TESTS=ON -DPAIRLUME_WERROR=ON
cmake --build build
CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPAIRLUME_BUILD_TESTS=OFF -DPAIRLUME_WERROR=ON
cmake --build build-clang
# Unit and widget tests each run in a process of their own with private folders: side by side on
# every core. The end-to-end tests share X and sound servers' display numbers: one at a time.
ctest --test-dir build -L 'unit|widget' --output-on-failure --timeout 600 -j "$(nproc)"
ctest --test-dir build -LE 'unit|widget' --output-on-failure --timeout 600

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAIRLUME_BUILD_TESTS=ON \
    -DPAIRLUME_SANITIZE=ON -DPAIRLUME_WERROR=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -L 'unit|widget|leak|soak' --output-on-failure --timeout 600

# The won games are written on a thread of their own: the records tests once more under
# ThreadSanitizer, which needs a build of its own. Only what they need is built. The largest file's
# round trip runs on one thread and takes a minute and a half there: it is left to the other runs.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAIRLUME_BUILD_TESTS=ON \
    -DPAIRLUME_SANITIZE_THREAD=ON -DPAIRLUME_WERROR=ON
cmake --build build-tsan --target BestTimesStoreTest BestTimesTest RecordKeeperTest
ctest --test-dir build-tsan -L records -E TheLargestFileReadsBack --output-on-failure --timeout 600 \
    -j "$(nproc)"
