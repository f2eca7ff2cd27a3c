#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev
  qt6-positioning-dev libqt6positioning6-plugins
  qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  qt6-wayland weston
  qcoro-qt6-dev
  libicu-dev zlib1g-dev
  nodejs
  libxcb1-dev libxcb-icccm4-dev libxcb-shm0-dev
  libbenchmark-dev
  fonts-dejavu-core
  openssl curl python3
  binutils
  xvfb xauth openbox x11-utils imagemagick
  wmctrl
  xdotool
  at-spi2-core python3-pyatspi dbus
  desktop-file-utils appstream
  clang libclang-rt-14-dev
  man-db
  dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${packages[@]}"
fi
