#!/usr/bin/env bash
# Installs what is missing, builds, and opens WinKvor on the example menu. Extra arguments
# replace the default ones: scripts/run.sh MENUFILE [TIMEOUT] [p]
# The exit code is WinKvor's: the number of the button chosen, or 0.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
(cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default >/dev/null)
if (($# == 0)); then set -- "$root/examples/menue1-linux.dat"; fi
exec "$root/build/default/src/WinKvor" "$@"
