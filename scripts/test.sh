#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, window and end-to-end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default "$@"
