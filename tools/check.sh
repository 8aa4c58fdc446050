#!/usr/bin/env bash
# Builds Pairlume with its tests (installing what is missing) and runs every test: the ordinary
# Release build and every test of it; beside those tests, at the lowest priority, a build with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer (so that the code stays portable
# C++20), which runs the unit and widget tests again, checks the real window for leaks across 200
# new games and plays it for a minute with random input; then the records tests under
# ThreadSanitizer. Every build here treats a warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test

# The random-input soak and the kill test play the same moments on every run, so that a run passes
# or fails on the code alone; docs/testing.md tells how to run them with new seeds.
export PAIRLUME_SOAK_SEED="${PAIRLUME_SOAK_SEED:-20261218}"
export PAIRLUME_KILL_SEED="${PAIRLUME_KILL_SEED:-20261218}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLUME_BUILD_TESTS=ON -DPAIRLUME_WERROR=ON
cmake --build build

# The sanitizer builds need nothing from the first build: they are built and tested beside its
# tests, at the lowest priority, on the processor time those tests leave (the end-to-end tests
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
    # The program'"'"'s libraries as one file each here: the Release build above checks that
    # every file includes what it uses.
    CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DPAIRLUME_BUILD_TESTS=ON -DPAIRLUME_SANITIZE=ON -DPAIRLUME_WERROR=ON \
        -DPAIRLUME_UNITY_BUILD=ON
    cmake --build build-asan
    # The unit and widget tests, the leak check and the soak, side by side (the soak has an X
    # server of its own).
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan -L "unit|widget|leak|soak" --output-on-failure \
        --timeout 600 -j "$(nproc)"
    # The won games are written on a thread of their own: the records tests once more under
    # ThreadSanitizer, stopping at the first race. Qt'"'"'s own handing over of a finished save to
    # the window'"'"'s thread is hidden from it (Qt is not built for it). The largest file'"'"'s round
    # trip runs on one thread and takes a minute and a half there: it is left to the other runs.
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAIRLUME_BUILD_TESTS=ON \
        -DPAIRLUME_SANITIZE_THREAD=ON -DPAIRLUME_WERROR=ON -DPAIRLUME_UNITY_BUILD=ON
    cmake --build build-tsan --target BestTimesStoreTest BestTimesTest RecordKeeperTest
    TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/records/tsan-suppressions.txt" \
        ctest --test-dir build-tsan -L records -E TheLargestFileReadsBack --output-on-failure \
        --timeout 600 -j "$(nproc)"
' >build-logs/sanitizer-builds.log 2>&1 &
sanitizers=$!
# A failed test ends this script: the builds beside it end with it.
trap 'kill -- -"$sanitizers" 2>/dev/null || true' EXIT

# Unit and widget tests each run in a process of their own with private folders: side by side on
# every core. Then the Debian package's build, while the sanitizer build is still compiling (no
# test of its own waits beside it). The end-to-end tests share X and sound servers' display
# numbers: one at a time.
ctest --test-dir build -L 'unit|widget' --output-on-failure --timeout 600 -j "$(nproc)"
ctest --test-dir build -L packaging --output-on-failure --timeout 600
ctest --test-dir build -LE 'unit|widget|packaging' --output-on-failure --timeout 600

status=0
wait "$sanitizers" || status=$?
trap - EXIT
cat build-logs/sanitizer-builds.log
if [ "$status" -ne 0 ]; then
    echo "The sanitizer builds or their tests failed (status $status): their output is above." >&2
    exit "$status"
fi
