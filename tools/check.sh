#!/usr/bin/env bash
# Builds Pairlume with its tests (installing what is missing) and runs every test: first the
# ordinary Release build and every test of it; beside those tests, at the lowest priority, the
# program alone with clang (so that the code stays portable C++20) and a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, which then runs the unit and widget tests again,
# checks the real window for leaks across 200 new games and plays it for a minute with random
# input; last, the records tests alone under ThreadSanitizer. Every build here treats a warning as
# an error.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test

# The random-input soak and the kill test play the same moments on every run, so that a run passes
# or fails on the code alone; docs/testing.md tells how to run them with new seeds.
export PAIRLUME_SOAK_SEED="${PAIRLUME_SOAK_SEED:-20261218}"
export PAIRLUME_KILL_SEED="${PAIRLUME_KILL_SEED:-20261218}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLUME_BUILD_TESTS=ON -DPAIRLUME_WERROR=ON
cmake --build build

# The clang and sanitizer builds need nothing from the tests of the first build: they are built
# beside them at the lowest priority, on the processor time the tests leave (the end-to-end tests
# mostly wait for a window or a server), and the tests never wait for them. Their output is
# printed once they are done.
mkdir -p build-logs
setsid -w nice -n 19 bash -c '
    set -euo pipefail
    # setsid makes a session of its own, which the kernel schedules as a group of its own
    # (autogroup) with the same share as the tests: nice counts only inside a group. The
    # group is given the lowest priority too, or the builds take half the processor from the
    # end-to-end tests.
    echo 19 >/proc/self/autogroup 2>/dev/null || true
    CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPAIRLUME_BUILD_TESTS=OFF -DPAIRLUME_WERROR=ON
    cmake --build build-clang
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAIRLUME_BUILD_TESTS=ON \
        -DPAIRLUME_SANITIZE=ON -DPAIRLUME_WERROR=ON
    cmake --build build-asan
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAIRLUME_BUILD_TESTS=ON \
        -DPAIRLUME_SANITIZE_THREAD=ON -DPAIRLUME_WERROR=ON
    cmake --build build-tsan --target BestTimesStoreTest BestTimesTest RecordKeeperTest
' >build-logs/clang-and-sanitizer-builds.log 2>&1 &
builds=$!
# A failed test ends this script: the builds beside it end with it.
trap 'kill -- -"$builds" 2>/dev/null || true' EXIT

# Unit and widget tests each run in a process of their own with private folders: side by side on
# every core. The end-to-end tests share X and sound servers' display numbers: one at a time.
ctest --test-dir build -L 'unit|widget' --output-on-failure --timeout 600 -j "$(nproc)"
ctest --test-dir build -LE 'unit|widget' --output-on-failure --timeout 600

status=0
wait "$builds" || status=$?
trap - EXIT
cat build-logs/clang-and-sanitizer-builds.log
if [ "$status" -ne 0 ]; then
    echo "The clang or the sanitizer build failed (status $status): its output is above." >&2
    exit "$status"
fi

# The unit and widget tests and the leak check side by side again; the soak drives a real X
# server, so ctest runs it alone (RUN_SERIAL).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -L 'unit|widget|leak|soak' --output-on-failure --timeout 600 \
    -j "$(nproc)"

# The won games are written on a thread of their own: the records tests once more under
# ThreadSanitizer, stopping at the first race. Qt's own handing over of a finished save to the
# window's thread is hidden from it (Qt is not built for it). The largest file's round trip runs on
# one thread and takes a minute and a half there: it is left to the other runs.
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/records/tsan-suppressions.txt" \
    ctest --test-dir build-tsan -L records -E TheLargestFileReadsBack --output-on-failure \
    --timeout 600 -j "$(nproc)"
