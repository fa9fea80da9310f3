#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libsfml-dev libx11-dev libxtst-dev libxres-dev libxi-dev libxfixes-dev
  libxrandr-dev # the monitors that windows are placed on
  libx11-xcb-dev libxcb1-dev # the window search's requests, many at a time
  libgtest-dev libgmock-dev libbenchmark-dev
  libxdamage-dev # bench/FrameCounter counts a window's frames
  xvfb xauth openbox x11-utils fonts-liberation
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
