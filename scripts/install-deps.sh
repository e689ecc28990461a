#!/usr/bin/env bash
# Installs, with apt-get, every Debian package Vantrel builds and tests with.
# Safe to run again: only what is missing is installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang lld
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-charts-dev qt6-multimedia-dev qt6-svg-dev
  # The 3-D graphs; its CMake package asks for Qt Quick's, which Debian
  # leaves out of its dependencies. Their tests run on Xvfb (xvfb-run needs
  # xauth) with Mesa's software OpenGL.
  qt6-datavisualization-dev qt6-declarative-dev xauth libgl1-mesa-dri
  libsqlite3-dev sqlite3 libsodium-dev
  # Rich text checks a picture's compressed data before decoding it.
  zlib1g-dev
  libhunspell-dev hunspell-en-us
  adwaita-icon-theme
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # The attachment filters' MPEG (.mpg, .mpeg) and Windows Media (.wmv)
  # files, and the codecs inside .avi and .mov files.
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  mdbtools-dev
  # mdb-tables and mdb-export read back the Jet files the tests write.
  mdbtools
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xvfb x11-apps x11-utils imagemagick openbox xdotool
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
