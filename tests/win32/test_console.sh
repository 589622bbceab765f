#!/usr/bin/env bash
# kvorcheck.exe in a real console: Wine's cmd in a tmux pane (Wine's console on a terminal), the
# console switched to code page 437 as an old batch file does. The umlauts of the listing must
# be right on the screen; the same listing redirected to a file stays UTF-8.
#
#   bash tests/win32/test_console.sh KVORCHECK.EXE REPO [BUILD_PREFIX]
set -u
exe="$1" repo="$2" build_prefix="${3:-}"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
wine_init "$exe" "$repo" "$build_prefix"
socket="wkconsole-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null; wine_cleanup' EXIT

new_workdir
printf 'Umlaute\nl\xc3\xa4nger \xc3\xbcber Stra\xc3\x9fe\n' >"$WK_DIR/utf8.dat"
printf 'Umlaute\n\xc4rger \xf6fter\n' >"$WK_DIR/ansi.dat"
cat >"$WK_DIR/console.bat" <<BAT
@echo off
chcp 437
"$(unix_to_wine "$WINKVOR")" utf8.dat
"$(unix_to_wine "$WINKVOR")" ansi.dat
"$(unix_to_wine "$WINKVOR")" utf8.dat > listing.txt
echo fertig
BAT
cat >"$WK_DIR/run.sh" <<SH
cd $(printf '%q' "$WK_DIR")
wine cmd /c console.bat
echo \$? >rc
exec sleep 1000
SH
tmx new-session -d -x 100 -y 60 "bash $WK_DIR/run.sh"
screen() { tmx capture-pane -p -S -100; }
ended() { [[ -s "$WK_DIR/rc" ]] && screen | grep -q fertig; }
if wait_until 60 ended; then
    check "the batch file ends with 0" 0 "$(cat "$WK_DIR/rc")"
    check_cmd "code page 437 is set" grep -q "437" <<<"$(screen)"
    check_cmd "a UTF-8 menu file's umlauts on the screen" grep -qF "länger über Straße" <<<"$(screen)"
    check_cmd "a Windows-1252 menu file's umlauts on the screen" grep -qF "Ärger öfter" <<<"$(screen)"
    check "no UTF-8 bytes shown as code page 437 characters" "" "$(screen | grep -F -e 'Ã' -e '├')"
    check_cmd "redirected: the listing is UTF-8" grep -qF "länger über Straße" "$WK_DIR/listing.txt"
else
    fail "the batch file ends in the console" "$(screen | tail -n 20)"
fi
e2e_finish
