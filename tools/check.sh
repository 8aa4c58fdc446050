#!/usr/bin/env bash
# Builds Pairlume with its tests (installing what is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
cmake -S . -B build -G Ninja -DPAIRLUME_BUILD_TESTS=ON
cmake --build build
ctest --test-dir build --output-on-failure --timeout 600
