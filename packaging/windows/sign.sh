#!/usr/bin/env bash
# Signs Windows programs and installers in place with Authenticode (osslsigncode), SHA-256.
#
#   WINKVOR_SIGN_PKCS12=cert.p12 [WINKVOR_SIGN_PASSWORD=...] [WINKVOR_SIGN_TIMESTAMP_URL=...] \
#     packaging/windows/sign.sh FILE...
#
# WINKVOR_SIGN_PKCS12 names the certificate with its private key (PKCS#12); its password comes
# from WINKVOR_SIGN_PASSWORD (empty or unset: none). The password never appears on a command
# line (where ps shows it) or in the output: osslsigncode reads it from a file of mode 600 that
# lives only while this script runs. With WINKVOR_SIGN_TIMESTAMP_URL, an RFC 3161 time-stamp
# server, each signature is time-stamped, so that it stays valid after the certificate expires.
set -euo pipefail
if [[ -z "${WINKVOR_SIGN_PKCS12:-}" ]]; then
  echo "sign.sh: WINKVOR_SIGN_PKCS12 names no certificate" >&2
  exit 2
fi
if [[ ! -r "$WINKVOR_SIGN_PKCS12" ]]; then
  echo "sign.sh: cannot read the certificate $WINKVOR_SIGN_PKCS12" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/winkvor-sign.XXXXXX")" # mode 700
trap 'rm -rf "$work"' EXIT
umask 077
# printf is a shell builtin: the password goes into the file without a process that shows it.
printf '%s' "${WINKVOR_SIGN_PASSWORD:-}" >"$work/password"

timestamp=()
if [[ -n "${WINKVOR_SIGN_TIMESTAMP_URL:-}" ]]; then
  timestamp=(-ts "$WINKVOR_SIGN_TIMESTAMP_URL")
fi
for file in "$@"; do
  # osslsigncode writes a new file; it replaces the original only when signing succeeded.
  osslsigncode sign -pkcs12 "$WINKVOR_SIGN_PKCS12" -readpass "$work/password" -h sha256 \
    -n WinKvor "${timestamp[@]}" -in "$file" -out "$work/signed" >"$work/log" 2>&1 || {
    sed 's/^/sign.sh: /' "$work/log" >&2
    echo "sign.sh: could not sign $file" >&2
    exit 1
  }
  cat "$work/signed" >"$file"
  rm -f "$work/signed"
  echo "sign.sh: signed $file"
done
