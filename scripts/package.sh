#!/usr/bin/env bash
# Builds the Debian package build-package/farmrisk_VERSION_ARCH.deb: a Release build of the two
# programs and the print support module with Debian's hardening flags, installed under /usr and packed by CPack with its
# library dependencies computed by dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The same sources give the same package: dates come from the last commit.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# Given on every configure: CMake reads the flags from the environment only on the first one.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DFARMRISK_TESTS=OFF -DFARMRISK_BENCH=OFF -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" > /dev/null
cmake --build build-package ${JOBS:+-j "$JOBS"}
rm -f build-package/farmrisk_*.deb
(cd build-package && cpack -G DEB > /dev/null)
ls build-package/farmrisk_*.deb
