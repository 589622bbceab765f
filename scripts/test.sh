#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, window and end-to-end tests on
# Linux, then the Windows build's tests under Wine (scripts/test_windows.sh).
# Arguments go to the Linux ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default "$@"
bash scripts/test_windows.sh
