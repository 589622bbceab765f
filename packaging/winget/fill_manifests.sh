#!/usr/bin/env bash
# Fills in the winget manifests beside this script for one MSI, in the folder layout of the
# community repository (manifests/<letter>/<publisher>/<name>/<version>/):
#
#   packaging/winget/fill_manifests.sh MSI VERSION OUTDIR DOWNLOAD_URL
#
# The product code, upgrade code and version come from the MSI itself (msiinfo), the checksum
# from its bytes: run this after the MSI is signed. DOWNLOAD_URL is the folder the MSI will be
# downloaded from; the MSI's file name is added.
set -euo pipefail
if (($# != 4)); then
  echo "usage: $0 MSI VERSION OUTDIR DOWNLOAD_URL" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
msi="$1" version="$2" outdir="$3" url="${4%/}"
property() {
  msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' -v p="$1" '$1 == p { print $2 }'
}
product_code="$(property ProductCode)"
upgrade_code="$(property UpgradeCode)"
msi_version="$(property ProductVersion)"
sha256="$(sha256sum "$msi" | cut -d' ' -f1 | tr a-f A-F)"
installer_url="$url/$(basename "$msi")"

dir="$outdir/manifests/w/WinKvor/WinKvor/$version"
rm -rf "$dir"
mkdir -p "$dir"
for template in "$here"/WinKvor.WinKvor*.yaml; do
  sed -e "s|@VERSION@|$version|g" -e "s|@MSI_VERSION@|$msi_version|g" \
    -e "s|@PRODUCT_CODE@|$product_code|g" -e "s|@UPGRADE_CODE@|$upgrade_code|g" \
    -e "s|@INSTALLER_URL@|$installer_url|g" -e "s|@SHA256@|$sha256|g" \
    -e '/^# yaml-language-server:/!{/^#/d}' "$template" >"$dir/$(basename "$template")"
done
echo "fill_manifests.sh: $dir"
