#!/usr/bin/env bash
# Makes the packages:
#
#   scripts/package.sh [debian] [windows]     (both when neither is named)
#
# Debian: the source package and, from it, the binary packages winkvor (the terminal menu,
# kvorcheck, man pages, examples) and winkvor-window (the Qt window) with their -dbgsym packages,
# all in build/packages (winkvor_VERSION-REVISION_ARCH.changes lists them). They are built by
# dpkg-buildpackage in a fresh copy of the source (build/packages/winkvor-VERSION), unpacked from
# the upstream tarball that scripts/orig_tarball.sh makes, plus debian/. DEB_BUILD_OPTIONS passes
# on (nocheck leaves out the unit tests, parallel=N).
#
# Windows, when the mingw-w64 cross compiler is there (scripts/setup.sh windows), in
# build/windows/packages: the programs installed into winkvor-VERSION-windows-x64/ (stripped),
# signed when a certificate is given (below); from that folder the ZIP
# winkvor-VERSION-windows-x64.zip and the MSI winkvor-VERSION-x64.msi (signed too), and the
# winget manifests for that MSI in winget/manifests/w/WinKvor/WinKvor/VERSION/.
#
# Signing (Authenticode): WINKVOR_SIGN_PKCS12 names a PKCS#12 file with the certificate and its
# key, WINKVOR_SIGN_PASSWORD holds its password, WINKVOR_SIGN_TIMESTAMP_URL an RFC 3161
# time-stamp server (optional); see packaging/windows/sign.sh. Without a certificate the
# packages are unsigned, and one line says so.
# WINKVOR_DOWNLOAD_URL: where the MSI will be downloaded from, for the winget manifest (the
# folder; the file name is added). Installs only what packaging needs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package

parts=("$@")
((${#parts[@]})) || parts=(debian windows)
for part in "${parts[@]}"; do
  [[ "$part" == debian || "$part" == windows ]] || {
    echo "package.sh: unknown part \"$part\" (debian, windows)" >&2
    exit 2
  }
done
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

if wants debian; then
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
fi
wants windows || exit 0

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  echo "package.sh: no Windows packages: x86_64-w64-mingw32-g++-posix is not installed" >&2
  exit 0
fi
if [[ ! -d /usr/src/googletest ]]; then
  echo "package.sh: no Windows packages: the windows build needs googletest (scripts/setup.sh windows)" >&2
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

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)"
packages=build/windows/packages
name="winkvor-$version-windows-x64"
stage="$packages/$name"
msi="$packages/winkvor-$version-x64.msi"
rm -rf "$packages"
cmake --install build/windows --prefix "$stage" --strip >/dev/null

# The programs are signed before they go into the ZIP and the MSI; the MSI after it is built.
signing=0
if [[ -n "${WINKVOR_SIGN_PKCS12:-}" ]]; then
  signing=1
  bash packaging/windows/sign.sh "$stage"/*.exe "$stage"/*.com
else
  echo "package.sh: the Windows programs and the MSI are not signed (WINKVOR_SIGN_PKCS12 is not set)"
fi
(cd "$packages" && cmake -E tar cf "$name.zip" --format=zip "$name")
bash packaging/windows/make_msi.sh "$stage" "$msi" "$version"
((signing == 0)) || bash packaging/windows/sign.sh "$msi"
# The manifests name the MSI's checksum: they are filled in after it is signed.
bash packaging/winget/fill_manifests.sh "$msi" "$version" "$packages/winget" \
  "${WINKVOR_DOWNLOAD_URL:-https://winkvor.example.org/download}"
ls -1 "$packages"
