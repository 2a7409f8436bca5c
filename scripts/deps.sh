#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when they are missing.
# Sourced by run.sh and test.sh; safe to run again (it only installs what dpkg does not know).
set -euo pipefail

QV_PACKAGES=(
  cmake ninja-build g++ clang clang-format pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libjsoncpp-dev libpugixml-dev zlib1g-dev libsqlite3-dev libpng-dev
  fonts-liberation2 fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # tmxrasterizer and the editor's example maps (/usr/share/doc/tiled/examples), which the
  # Tiled compatibility tests draw and compare with ours
  tiled
)

qv_install_missing() {
  local missing=()
  for pkg in "${QV_PACKAGES[@]}" "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
