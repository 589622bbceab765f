#!/usr/bin/env bash
# Installs what building, running and testing WinKvor needs on Debian 12, if it is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxcb-cursor0
  libncurses-dev tmux dialog whiptail # the terminal front end, its tests, its benchmark's baselines
  fonts-liberation fonts-dejavu-core
  xvfb xauth openbox xdotool x11-utils imagemagick zenity procps time
  dbus dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0
  g++-mingw-w64-x86-64 googletest wine wine64 fonts-wine
  dpkg-dev unzip
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
