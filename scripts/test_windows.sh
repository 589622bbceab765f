#!/usr/bin/env bash
# The Windows stage: installs what is missing, cross-builds with mingw-w64 and runs the tests
# under Wine, in a Wine prefix inside the build folder with one wineserver for the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
unset LANGUAGE LC_ALL LC_MESSAGES # German unless a test asks for another language
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows

export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all LANG=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine_run=build/windows/wine-run.sh
"$wine_run" cmd /c exit 0 # makes the prefix on the first run
wineserver -p 2>/dev/null || true # persistent; a running one is kept
trap 'wineserver -k 2>/dev/null || true' EXIT

ctest --preset windows

echo "== Windows executables import only Windows' own DLLs =="
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll "
system_dlls+=" ole32.dll oleaut32.dll shell32.dll user32.dll uxtheme.dll version.dll dwmapi.dll "
failed=0
while IFS= read -r exe; do
  while IFS= read -r dll; do
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
    if [[ "$system_dlls" != *" $lower "* && "$lower" != api-ms-win-* ]]; then
      echo "not ok - $exe imports $dll"
      failed=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p')
done < <(find build/windows \( -name '*.exe' -o -name '*.com' \) -not -path '*/wineprefix/*' \
  -not -path '*/CMakeFiles/*')
((failed == 0)) && echo "ok - only Windows' own DLLs"

echo "== kvorcheck.exe reads every menu file as the Linux build does =="
linux_kvorcheck=build/default/src/kvorcheck
if [[ ! -x "$linux_kvorcheck" ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target kvorcheck >/dev/null
fi
compared=0
for menu in examples/*.dat tests/fuzz/seeds/fuzz_menu_reader/*; do
  set +e
  expected=$("$linux_kvorcheck" --json "$menu" 2>/dev/null)
  expected_status=$?
  # Standard output is in text mode on Windows: its lines end in CR LF there.
  got=$("$wine_run" build/windows/src/kvorcheck.exe --json "$menu" 2>/dev/null | tr -d "\r")
  got_status=$? # kvorcheck.exe's, through pipefail
  set -e
  if [[ "$got" != "$expected" || "$got_status" != "$expected_status" ]]; then
    echo "not ok - kvorcheck.exe --json $menu (status $got_status, Linux $expected_status)"
    diff <(echo "$expected") <(echo "$got") | head -n 10
    failed=1
  fi
  compared=$((compared + 1))
done
((failed == 0)) && echo "ok - $compared menu files read alike"

# A file name beyond the ANSI code page reaches kvorcheck.exe whole.
unusual="build/windows/Menü ä €.dat"
cp examples/menue2.dat "$unusual"
if [[ "$("$wine_run" build/windows/src/kvorcheck.exe --json "$unusual" | tr -d '\r')" != \
  "$("$linux_kvorcheck" --json examples/menue2.dat)" ]]; then
  echo "not ok - kvorcheck.exe on a file named \"$unusual\""
  failed=1
fi

set +e
"$wine_run" build/windows/src/kvorcheck.exe NUL >/dev/null 2>&1
nul_status=$?
set -e
if [[ "$nul_status" != 2 ]]; then
  echo "not ok - kvorcheck.exe NUL exits $nul_status, not 2"
  failed=1
fi

# WinKvor.exe is the window program; WinKvor.com the same program for the console, which the
# shells wait for. Both of at most 1 MB, stripped, with the same resources.
for program in "WinKvor.exe 0002 GUI" "WinKvor.com 0003 console"; do
  read -r name subsystem kind <<<"$program"
  echo "== $name: a $kind program of at most 1 MB with its resources =="
  exe=build/windows/src/$name
  size=$(stat -c %s "$exe")
  if ((size > 1048576)); then
    echo "not ok - $name is $size bytes"
    failed=1
  fi
  headers=$(x86_64-w64-mingw32-objdump -p "$exe")
  if ! grep -q "Subsystem.*$subsystem" <<<"$headers"; then
    echo "not ok - $name is not a $kind program ($kind subsystem)"
    failed=1
  fi
  if x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_'; then
    echo "not ok - $name carries debug information"
    failed=1
  fi
  # The resource types at the top of the resource tree: 0x0e icon group, 0x10 version, 0x18
  # manifest.
  types=$(sed -n '/The .rsrc Resource Directory/,$p' <<<"$headers" |
    sed -nE 's/^[0-9a-f]{3}   Entry: ID: (0x[0-9a-f]+),.*/\1/p')
  for resource in "icon 0x00000e" "version 0x000010" "manifest 0x000018"; do
    if [[ "$types" != *"${resource#* }"* ]]; then
      echo "not ok - $name has no ${resource% *} resource"
      failed=1
    fi
  done
  ((failed == 0)) && echo "ok - $name: $size bytes, $kind subsystem, icon, manifest, version"
done

# What Explorer shows in a program's properties, read back from the resources windres finds in
# it: one English block, the version the program prints, the publisher and the licence; the icon;
# a manifest with the Windows versions the program was tested on (without them Windows gives
# it the old behaviour of Vista). Only the window programs ask for the common controls 6.
echo "== Each program's version resource, icon and manifest =="
version=$("$wine_run" build/windows/src/kvorcheck.exe --version 2>/dev/null | head -n 1 |
  tr -d '\r' | sed -n 's/^kvorcheck \([0-9.]*\) (WinKvor)$/\1/p')
for program in WinKvor.exe WinKvor.com kvorcheck.exe; do
  resources=$(x86_64-w64-mingw32-windres -i "build/windows/src/$program" -O rc 2>&1)
  expected=(
    'BLOCK "040904B0"'
    'VALUE "Translation", 0x409, 1200'
    'VALUE "CompanyName", "The WinKvor developers"'
    'VALUE "LegalCopyright", "Copyright (c) The WinKvor developers. MIT License."'
    "VALUE \"FileVersion\", \"$version\""
    "VALUE \"ProductVersion\", \"$version\""
    "VALUE \"OriginalFilename\", \"$program\""
    'VALUE "ProductName", "WinKvor"'
    '"WINKVOR" 14 /* RT_GROUP_ICON */'
    '1 24 /* RT_MANIFEST */'
    'supportedOS Id=""{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}""'
    'requestedExecutionLevel level=""asInvoker""'
  )
  missing=()
  for line in "${expected[@]}"; do
    grep -qF -- "$line" <<<"$resources" || missing+=("$line")
  done
  [[ -n "$version" ]] || missing+=("a version from kvorcheck.exe --version")
  grep -qF 'VALUE "FileDescription", "WinKvor' <<<"$resources" || missing+=("a FileDescription")
  common_controls=no
  grep -qF 'Microsoft.Windows.Common-Controls' <<<"$resources" && common_controls=yes
  [[ "$common_controls" == "$([[ $program == kvorcheck.exe ]] && echo no || echo yes)" ]] ||
    missing+=("common controls 6 only in the window programs (here: $common_controls)")
  if ((${#missing[@]})); then
    echo "not ok - $program's resources lack:"
    printf '    %s\n' "${missing[@]}"
    failed=1
  else
    echo "ok - $program: English version $version, publisher, MIT, icon, manifest"
  fi
done
exit "$failed"
