#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, window and end-to-end tests on
# Linux, then the Windows build's tests under Wine (scripts/test_windows.sh).
# Arguments go to the Linux ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests expect the program's own language, German, unless a test asks for another: a
# caller's English locale would otherwise change every text they compare.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default "$@"
bash scripts/test_windows.sh
