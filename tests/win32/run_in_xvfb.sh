#!/usr/bin/env bash
# Runs a Windows test program under Wine in a private X server with openbox and a private Wine
# prefix: the window tests need a display.
#   bash tests/win32/run_in_xvfb.sh REPO BUILD_PREFIX PROGRAM.exe [ARGS...]
set -u
repo="$1" build_prefix="$2" program="$3"
shift 3
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
wine_init "$program" "$repo" "$build_prefix" >/dev/null
wine "$program" "$@"
exit $?
