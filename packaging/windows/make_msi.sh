#!/usr/bin/env bash
# Builds WinKvor's MSI from the staged Windows programs and checks its tables.
#
#   packaging/windows/make_msi.sh STAGE OUT.msi VERSION
#
# STAGE holds what the ZIP holds (WinKvor.exe, WinKvor.com, kvorcheck.exe, LICENSE, examples/),
# as "cmake --install build/windows --prefix STAGE --strip" puts it, signed or not. VERSION is
# the version users see (2.0); Windows Installer takes it as three numbers (2.0.0), and the
# product code follows from it, so the same version always gives the same product code and
# another version another one (which a major upgrade needs). A lower VERSION than the
# programs' own makes the "older" package that the upgrade test installs first.
#
# wixl builds the database from winkvor.wxs; msibuild then adds what wixl does not know: the
# Environment table with the PATH entry and its two standard actions, and the help link and
# install location for Programs and Features. Last, the tables are read back with msiinfo and
# compared with what they must hold, so that a broken database stops here and not in msiexec.
set -euo pipefail
if (($# != 3)); then
  echo "usage: $0 STAGE OUT.msi VERSION" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
stage="$(cd "$1" && pwd)"
out="$2"
display_version="$3"

# Windows Installer reads the first three numbers of ProductVersion: major and minor up to 255,
# build up to 65535.
if [[ ! "$display_version" =~ ^([0-9]{1,3})\.([0-9]{1,3})(\.([0-9]{1,5}))?$ ]] ||
  ((BASH_REMATCH[1] > 255 || BASH_REMATCH[2] > 255 || 10#${BASH_REMATCH[4]:-0} > 65535)); then
  echo "make_msi.sh: \"$display_version\" is no version Windows Installer takes (N.N or N.N.N)" >&2
  exit 2
fi
msi_version="$((10#${BASH_REMATCH[1]})).$((10#${BASH_REMATCH[2]})).$((10#${BASH_REMATCH[4]:-0}))"
upgrade_code="$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$here/winkvor.wxs")"
product_code="$(python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), "WinKvor x64 " + sys.argv[2])).upper())' \
  "$upgrade_code" "$msi_version")"

work="$(mktemp -d "${TMPDIR:-/tmp}/winkvor-msi.XXXXXX")"
trap 'rm -rf "$work"' EXIT
files="$work/files"
mkdir -p "$files/examples"
for f in WinKvor.exe WinKvor.com kvorcheck.exe examples/beispiel.bat examples/menue1.dat \
  examples/menue2.dat examples/example.bat examples/menu1.dat examples/menu2.dat; do
  cp "$stage/$f" "$files/$f"
done
cp "$here/../../src/win32/winkvor.ico" "$files/"
# Text files with CR LF, as Notepad of every Windows version shows them; the German one in
# UTF-8 with a byte order mark, by which Notepad knows its umlauts.
crlf() { sed 's/\r*$/\r/'; }
crlf <"$stage/LICENSE" >"$files/LICENSE.txt"
sed "s/@VERSION@/$display_version/g" "$here/README.txt.in" | crlf >"$files/README.txt"
{
  printf '\xef\xbb\xbf'
  sed "s/@VERSION@/$display_version/g" "$here/LIESMICH.txt.in" | crlf
} >"$files/LIESMICH.txt"
cp "$here/winkvor.wxs" "$work/"

wixl --arch x64 -D "Version=$msi_version" -D "ProductCode=$product_code" \
  -D "DisplayVersion=$display_version" -o "$work/winkvor.msi" "$work/winkvor.wxs"

# shellcheck disable=SC2016 # the back quotes are SQL's, not the shell's
queries=(
  # The folder appended to the system PATH ("*") on install ("=") and taken out of it again on
  # removal ("-"); "[~];" appends to what is there instead of replacing it.
  'CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL
     LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL
     PRIMARY KEY `Environment`)'
  "INSERT INTO \`Environment\` (\`Environment\`, \`Name\`, \`Value\`, \`Component_\`)
     VALUES ('WinKvorPath', '=-*PATH', '[~];[INSTALLDIR]', 'WinKvorCom')"
  # The standard actions that carry out the Environment table, at their usual places: removal
  # before RemoveFiles, writing after InstallFiles.
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`)
     VALUES ('RemoveEnvironmentStrings', 3300)"
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`)
     VALUES ('WriteEnvironmentStrings', 5200)"
  # Programs and Features: the help link opens the installed read-me, and the install location
  # is the folder; both are known only once INSTALLDIR is (after CostFinalize), so two
  # immediate "set a property" actions (type 51) put them before RegisterProduct.
  "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`)
     VALUES ('SetHelpLink', 51, 'ARPHELPLINK', '[INSTALLDIR]README.txt')"
  "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`)
     VALUES ('SetInstallLocation', 51, 'ARPINSTALLLOCATION', '[INSTALLDIR]')"
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('SetHelpLink', 1010)"
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`)
     VALUES ('SetInstallLocation', 1011)"
)
# The programs' file versions, which wixl leaves empty: Windows Installer compares them when
# it decides whether a file on the disk is replaced. Taken from each program's version resource.
pe_version() {
  x86_64-w64-mingw32-windres -i "$1" -O rc | sed -n 's/^ *FILEVERSION *//p' | tr -d ' \r' |
    tr , .
}
declare -A file_version
for program in WinKvor.exe WinKvor.com kvorcheck.exe; do
  file_version[$program]="$(pe_version "$files/$program")"
  if [[ ! "${file_version[$program]}" =~ ^[0-9]+(\.[0-9]+){3}$ ]]; then
    echo "make_msi.sh: $program has no version resource" >&2
    exit 1
  fi
  queries+=("UPDATE \`File\` SET \`Version\` = '${file_version[$program]}'
    WHERE \`File\` = '$program'")
done
args=()
for q in "${queries[@]}"; do args+=(-q "$q"); done
msibuild "$work/winkvor.msi" "${args[@]}"

# --- the tables, read back --------------------------------------------------------------------

problems=0
problem() {
  echo "make_msi.sh: $1" >&2
  problems=$((problems + 1))
}
# rows TABLE: the table's rows, without msiinfo's three header lines, sorted.
rows() { msiinfo export "$work/winkvor.msi" "$1" | tail -n +4 | tr -d '\r' | LC_ALL=C sort; }
# expect_rows TABLE ROW...: the table holds exactly these rows (fields separated by tabs).
expect_rows() {
  local table="$1" got want
  shift
  got="$(rows "$table")"
  want="$(printf '%s\n' "$@" | LC_ALL=C sort)"
  if [[ "$got" != "$want" ]]; then
    problem "table $table differs from what it must hold:
$(diff <(echo "$want") <(echo "$got") | sed -n 's/^[<>]/    &/p')"
  fi
}
# expect_row TABLE ROW: the table holds this row, among others.
expect_row() {
  rows "$1" | grep -qxF -- "$2" || problem "table $1 has no row \"${2//$'\t'/ | }\""
}
T=$'\t'
uc="{$upgrade_code}"

# Every file with its component, directory and size as staged; the programs with their version.
file_rows=() component_rows=()
n=0
for entry in WinKvorExe:INSTALLDIR:WinKvor.exe WinKvorCom:INSTALLDIR:WinKvor.com \
  Kvorcheck:INSTALLDIR:kvorcheck.exe ReadMe:INSTALLDIR:README.txt \
  LiesMich:INSTALLDIR:LIESMICH.txt Licence:INSTALLDIR:LICENSE.txt \
  ExampleBatch:EXAMPLESDIR:examples/beispiel.bat ExampleMenu1:EXAMPLESDIR:examples/menue1.dat \
  ExampleMenu2:EXAMPLESDIR:examples/menue2.dat \
  EnglishExampleBatch:EXAMPLESDIR:examples/example.bat \
  EnglishExampleMenu1:EXAMPLESDIR:examples/menu1.dat \
  EnglishExampleMenu2:EXAMPLESDIR:examples/menu2.dat; do
  IFS=: read -r component directory path <<<"$entry"
  name="${path##*/}"
  version="${file_version[$name]:-}"
  n=$((n + 1))
  file_rows+=("$name$T$component$T$name$T$(stat -c %s "$files/$path")$T$version$T${T}512$T$n")
  guid="$(sed -n "s/.*Component Id=\"$component\" Guid=\"\([0-9A-F-]*\)\".*/\1/p" \
    "$here/winkvor.wxs")"
  # 256: a 64-bit component.
  component_rows+=("$component$T{$guid}$T$directory${T}256$T$T$name")
done
# The folder's record in the registry, the key path of its component, and its search.
registry_id="$(rows Registry | awk -F '\t' '$6 == "InstallDirRecord" { print $1 }')"
expect_rows Registry "$registry_id${T}2${T}Software\\WinKvor${T}InstallDir${T}[INSTALLDIR]${T}InstallDirRecord"
guid="$(sed -n 's/.*Component Id="InstallDirRecord" Guid="\([0-9A-F-]*\)".*/\1/p' "$here/winkvor.wxs")"
# 260: a 64-bit component whose key path is a registry value.
component_rows+=("InstallDirRecord$T{$guid}${T}INSTALLDIR${T}260$T$T$registry_id")
expect_rows AppSearch "INSTALLDIR${T}InstallDirSearch"
# 18: a raw value from the 64-bit registry.
expect_rows RegLocator "InstallDirSearch${T}2${T}Software\\WinKvor${T}InstallDir${T}18"
expect_rows File "${file_rows[@]}"
expect_rows Component "${component_rows[@]}"
expect_rows Environment "WinKvorPath$T=-*PATH${T}[~];[INSTALLDIR]${T}WinKvorCom"
# A major upgrade: versions below this one are removed (1: their features carried over), a
# higher one installed stops this one (2: only detected; the launch condition says why).
expect_rows Upgrade "$uc$T$T$msi_version$T${T}1$T${T}WIX_UPGRADE_DETECTED" \
  "$uc$T$msi_version$T$T${T}2$T${T}WIX_DOWNGRADE_DETECTED"
expect_rows LaunchCondition \
  "NOT WIX_DOWNGRADE_DETECTED${T}A newer version of WinKvor is already installed."
expect_rows CustomAction "SetHelpLink${T}51${T}ARPHELPLINK${T}[INSTALLDIR]README.txt$T" \
  "SetInstallLocation${T}51${T}ARPINSTALLLOCATION${T}[INSTALLDIR]$T"
for row in "ProductCode$T{$product_code}" "ProductVersion$T$msi_version" "UpgradeCode$T$uc" \
  "ProductName${T}WinKvor" "Manufacturer${T}The WinKvor developers" "ALLUSERS${T}1" \
  "ARPPRODUCTICON${T}winkvor.ico"; do
  expect_row Property "$row"
done
# The order that matters: the chosen folder is found before the folders are resolved, the old
# version is gone before anything is installed (so its PATH entry is removed before the new
# one is written), and the two properties are set before Programs and Features is told about
# the product.
sequence="$(rows InstallExecuteSequence | sort -t "$T" -k3,3n | cut -f1 | tr '\n' ' ')"
for order in "FindRelatedProducts AppSearch LaunchConditions CostFinalize" "InstallValidate RemoveExistingProducts \
InstallInitialize" "RemoveEnvironmentStrings RemoveFiles InstallFiles WriteEnvironmentStrings \
RegisterProduct" "CostFinalize SetHelpLink SetInstallLocation"; do
  pattern="${order// / (.* )?}"
  [[ " $sequence" =~ \ $pattern\  ]] ||
    problem "InstallExecuteSequence lacks the order $order (it runs: $sequence)"
done
for action in SetHelpLink SetInstallLocation; do
  [[ "$sequence" == *"$action"*RegisterProduct* ]] ||
    problem "$action runs after RegisterProduct (it runs: $sequence)"
done
summary="$(msiinfo suminfo "$work/winkvor.msi")"
grep -qx 'Template: x64;1033' <<<"$summary" || problem "the package is not marked x64;1033"
if ((problems)); then
  echo "make_msi.sh: $problems problems in the MSI; none written" >&2
  exit 1
fi

mkdir -p "$(dirname "$out")"
mv "$work/winkvor.msi" "$out"
echo "make_msi.sh: $out (WinKvor $msi_version, product code {$product_code})"
