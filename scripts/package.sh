#!/usr/bin/env bash
# Makes the packages: the Debian package from the default build
# (build/default/packages/winkvor_VERSION-REVISION_ARCH.deb) and, when the mingw-w64 cross
# compiler is there, the Windows ZIP from the windows build (build/windows/packages/winkvor-
# VERSION-windows-x64.zip, with WinKvor.exe when that build has the window). Installs only what
# packaging needs; the cross compiler comes with "scripts/setup.sh windows".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package

cmake --preset default >/dev/null
cmake --build --preset default --target WinKvor kvorcheck compressed_docs
rm -f build/default/packages/*.deb
(cd build/default && cpack -G DEB)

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
cmake --build --preset windows --target "${targets[@]}"
rm -f build/windows/packages/*.zip
(cd build/windows && cpack -G ZIP)
