#!/usr/bin/env bash
# Builds Pairlume (installing what is missing) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLUME_BUILD_TESTS=OFF
cmake --build build
exec build/bin/pairlume
