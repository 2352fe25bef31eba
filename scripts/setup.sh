#!/usr/bin/env bash
# Installs the Debian packages FarmRisk needs to build, run and test, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl1-mesa-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libquantlib0-dev
  xvfb xauth poppler-utils python3
  openbox xdotool
  at-spi2-core python3-pyatspi dbus
  fonts-liberation
  clang libclang-rt-14-dev clang-format
  qt6-svg-dev groff-base man-db desktop-file-utils appstream lintian file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
