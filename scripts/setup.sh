#!/usr/bin/env bash
# Installs what WinKvor needs on Debian 12, if it is missing.
#
#   scripts/setup.sh            everything: build, run, all tests, Windows, fuzzing, benchmarks,
#                               packages (what scripts/run.sh and scripts/test.sh call)
#   scripts/setup.sh TASK...    only what these tasks need:
#     build     configure and build the default preset (Linux window, its tests' libraries)
#     test      build, plus the private X server and tools of the window and end-to-end tests
#     windows   the mingw-w64 cross build and its tests under Wine (they compare with the
#               Linux kvorcheck, so build too)
#     fuzz      the libFuzzer build (clang)
#     bench     the benchmarks
#     package   build, plus what makes and checks the Debian packages (dpkg-dev, debhelper,
#               lintian), lists the ZIP, builds and checks the MSI (wixl, msitools), signs
#               (osslsigncode, openssl for CI's throw-away certificate) and reads the winget
#               manifests (python3-yaml)
set -euo pipefail

declare -A task_packages=(
  [build]="build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb-cursor0
           libncurses-dev libgtest-dev libgmock-dev fonts-liberation fonts-dejavu-core gettext
           python3"
  [test]="xvfb xauth openbox xdotool x11-utils imagemagick procps time tmux
          dbus dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0 clang-format"
  [windows]="g++-mingw-w64-x86-64 googletest wine wine64 fonts-wine
             xvfb xauth openbox xdotool x11-utils"
  [fuzz]="clang libclang-rt-14-dev"
  [bench]="libbenchmark-dev zenity xvfb xauth openbox xdotool procps tmux dialog whiptail"
  [package]="dpkg-dev debhelper lintian unzip wixl msitools osslsigncode openssl python3-yaml"
)
# What a task needs of another one.
declare -A task_needs=([test]=build [windows]=build [fuzz]=build [bench]=build [package]=build)

tasks=("$@")
((${#tasks[@]})) || tasks=(build test windows fuzz bench package)

packages=()
for task in "${tasks[@]}"; do
  if [[ -z "${task_packages[$task]+set}" ]]; then
    echo "setup.sh: unknown task \"$task\" (known: ${!task_packages[*]})" >&2
    exit 2
  fi
  for t in ${task_needs[$task]:-} "$task"; do
    read -r -a words <<<"$(tr '\n' ' ' <<<"${task_packages[$t]}")"
    packages+=("${words[@]}")
  done
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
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
