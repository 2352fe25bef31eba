#!/usr/bin/env bash
# Checks the C++ files' formatting, builds FarmRisk with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test (the Qt tests offscreen), builds the Debian package and checks the programs as
# installed, then builds the libFuzzer targets with clang and gives each a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# Every C++ file on the branch is laid out as .clang-format says; the check names each file that
# is not (format it with clang-format -i).
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFARMRISK_SANITIZE=ON
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$jobs" "$@"

# The Debian package, and the programs as installed from it.
JOBS=$jobs scripts/package.sh
packaging/check-installed.sh build-package

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFARMRISK_FUZZ=ON -DFARMRISK_SANITIZE=ON -DFARMRISK_GUI=OFF -DFARMRISK_TESTS=OFF -DFARMRISK_BENCH=OFF
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
