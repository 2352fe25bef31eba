#!/usr/bin/env bash
# Redraws the program's icon (packaging/icons/hicolor: the SVG and the PNGs of every size) from
# the title picture, after a change to the picture or to the icon's framing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARMRISK_TESTS=OFF -DFARMRISK_BENCH=OFF
cmake --build build --target farmrisk-draw-icon
build/packaging/farmrisk-draw-icon packaging/icons/hicolor
echo "redrawn: packaging/icons/hicolor"
