#!/usr/bin/env bash
# Installs what is missing, builds, and shows the example menu. Extra arguments replace the
# default ones: scripts/run.sh MENUFILE [TIMEOUT] [p]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake --preset default -S "$root" >/dev/null
cmake --build --preset default >/dev/null
if (($# == 0)); then set -- "$root/examples/menue1.dat"; fi
exec "$root/build/default/src/tools/kvorcheck" "$@"
