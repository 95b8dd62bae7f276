#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, skipping those already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libxcb1-dev libgtest-dev libgmock-dev
  fonts-dejavu-core
  xvfb openbox xdotool x11-utils x11-apps x11-xserver-utils imagemagick
  xfwm4 dbus-daemon metacity icewm
  mutter kwin-x11 kwin-style-breeze xwayland wmctrl
  weston qt6-wayland
  clang libclang-rt-dev
  python3 valgrind
  at-spi2-core python3-pyatspi orca
  dpkg-dev file desktop-file-utils appstream lintian man-db librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
