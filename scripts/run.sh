#!/usr/bin/env bash
# Builds FarmRisk and starts it on the bundled data directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARMRISK_TESTS=OFF -DFARMRISK_BENCH=OFF
cmake --build build --target farmrisk
exec build/farmrisk "$PWD/data/" "$@"
