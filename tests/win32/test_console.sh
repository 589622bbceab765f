#!/usr/bin/env bash
# kvorcheck.exe in a real console: Wine's cmd in a tmux pane (Wine's console on a terminal), the
# console switched to code page 437 as an old batch file does. The umlauts of the listing must
# be right on the screen; the same listing redirected to a file comes in the console's code page
# (437, 850, or UTF-8 at 65001), which "type" shows right. ("for /f" is not tried: Wine's cmd
# decoded a command's output there in another code page, "ß" at 437 coming out as "á".)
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
printf 'Umlaute\nl\xc3\xa4nger \xc3\xbcber Stra\xc3\x9fe f\xc3\xbcr 5 \xe2\x82\xac\n' >"$WK_DIR/utf8.dat"
printf 'Umlaute\n\xc4rger \xf6fter\n' >"$WK_DIR/ansi.dat"
kvorcheck="\"$(unix_to_wine "$WINKVOR")\""
cat >"$WK_DIR/console.bat" <<BAT
@echo off
chcp 437
$kvorcheck utf8.dat
$kvorcheck ansi.dat
$kvorcheck utf8.dat > listing-437.txt
$kvorcheck fehlt.dat 2> error-437.txt
echo type:
type listing-437.txt
chcp 850
$kvorcheck utf8.dat > listing-850.txt
chcp 65001
$kvorcheck utf8.dat > listing-65001.txt
chcp 437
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
    # What "type" and "for /f" show of the redirected listing at code page 437.
    check_cmd "type shows the redirected listing's umlauts" grep -qF "länger über Straße" \
        <<<"$(screen | sed -n '/^type:/,$p')"
    # The file as bytes, read back in the code page it was written in; "€" is missing from 437
    # and 850 and becomes "?".
    for case in "437|CP437|für 5 ?" "850|CP850|für 5 ?" "65001|UTF-8|für 5 €"; do
        IFS='|' read -r page charset line <<<"$case"
        check_cmd "redirected at code page $page: the listing in $charset" grep -qF \
            "länger über Straße $line" <(iconv -f "$charset" -t UTF-8 "$WK_DIR/listing-$page.txt")
    done
    check_cmd "redirected stderr at code page 437: the error line in CP437" grep -qF \
        "kvorcheck: Die Menüdatei ?fehlt.dat? gibt es nicht" \
        <(iconv -f CP437 -t UTF-8 "$WK_DIR/error-437.txt")
else
    fail "the batch file ends in the console" "$(screen | tail -n 20)"
fi
e2e_finish
