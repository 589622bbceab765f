#!/usr/bin/env bash
# Makes the packages. Debian: the source package and, from it, the binary packages winkvor (the
# terminal menu, kvorcheck, man pages, examples) and winkvor-window (the Qt window) with their
# -dbgsym packages, all in build/packages (winkvor_VERSION-REVISION_ARCH.changes lists them).
# They are built by dpkg-buildpackage in a fresh copy of the source (build/packages/winkvor-
# VERSION), unpacked from the upstream tarball that scripts/orig_tarball.sh makes, plus debian/.
# DEB_BUILD_OPTIONS passes on (nocheck leaves out the unit tests, parallel=N).
# Windows: when the mingw-w64 cross compiler is there, the ZIP from the windows build
# (build/windows/packages/winkvor-VERSION-windows-x64.zip, with WinKvor.exe and WinKvor.com when
# that build has the window). Installs only what packaging needs; the cross compiler comes with
# "scripts/setup.sh windows".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package

out=build/packages
rm -rf "$out"
tarball="$(bash scripts/orig_tarball.sh "$out")"
tar -xzf "$tarball" -C "$out"
# winkvor_2.0.orig.tar.gz unpacks to winkvor-2.0/.
source_dir="$out/$(basename "$tarball" .orig.tar.gz | tr _ -)"
cp -a debian "$source_dir/"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=2}"
(cd "$source_dir" && dpkg-buildpackage -us -uc --build=full)
rm -rf "$source_dir"
ls -1 "$out"

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  echo "package.sh: no Windows ZIP: x86_64-w64-mingw32-g++-posix is not installed" >&2
  exit 0
fi
if [[ ! -d /usr/src/googletest ]]; then
  echo "package.sh: no Windows ZIP: the windows build needs googletest (scripts/setup.sh windows)" >&2
  exit 0
fi
cmake --preset windows >/dev/null
targets=(kvorcheck)
if ninja -C build/windows -t query WinKvor >/dev/null 2>&1; then
  targets+=(WinKvor)
fi
if ninja -C build/windows -t query WinKvor_console >/dev/null 2>&1; then
  targets+=(WinKvor_console)
fi
cmake --build --preset windows --target "${targets[@]}"
rm -f build/windows/packages/*.zip
(cd build/windows && cpack -G ZIP)
