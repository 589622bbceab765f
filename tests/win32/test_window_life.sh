#!/usr/bin/env bash
# How WinKvor.exe ends under Wine when its window cannot be, or is no longer, there; that ending
# by time-out is clean every time; and the error window and an unsaved choice as a batch file's
# user meets them.
#
#   bash tests/win32/test_window_life.sh WinKvor.exe REPO [BUILD_PREFIX]
# WINKVOR_TIMEOUT_RUNS sets how many ends by time-out are watched (5 by default; 200 for a soak).
# shellcheck disable=SC2317 # functions called through wait_until
set -u
exe="$1" repo="$2" build_prefix="${3:-}"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
wine_init "$exe" "$repo" "$build_prefix"
SHOTS="${E2E_SHOTS:-$E2E_TMP}"

# wine_start [env NAME=VALUE...] ARG...: WinKvor.exe in $WK_DIR in the background; its exit
# code lands in $WK_META/rc (a Unix status: 1001 arrives as 233).
wine_start() {
    WK_SEQ=$((WK_SEQ + 1))
    WK_META="$E2E_TMP/proc.$WK_SEQ"
    WK_PID=""
    mkdir -p "$WK_META"
    (
        cd "$WK_DIR" || exit 1
        "$@" >"$WK_META/stdout" 2>"$WK_META/stderr"
        echo $? >"$WK_META/rc"
    ) &
}

# own_stderr: the program's stderr without the notes of Debian's wine launcher, and without the
# CRs of Windows' text mode.
own_stderr() {
    from_oem "$WK_META/stderr" | grep -v -e '^it looks like wine32' -e '^multiarch needs' \
        -e '^execute "dpkg' -e '^apt-get install wine32'
}

new_workdir
standard_menu "$WK_DIR/menu.dat"

# The X window destroyed from outside: the program learns of it and ends with 255.
# Destroyed at once after its mapping, while the window manager still places it, the process
# ends with 1 before the program learns of anything: Wine's X11 driver asks the server for the
# window's position (X_TranslateCoords) without guarding against an error, gets BadWindow, and
# Xlib's default handler prints "X Error of failed request" and calls exit(1). No code of the
# program runs on that path. The window is given the focus first, as a user's window has it
# before anybody closes it; by then Wine has handled the window manager's events.
wine_start wine "$WINKVOR" menu.dat
if wine_window 30; then
    xdotool windowclose "$WK_WID"
    wk_wait_exit 20
    check "its X window destroyed from outside: 255" 255 "$WK_RC"
    check "and no state written" missing "$(state_bytes)"
else
    fail "the main window appears" "exit code: $(cat "$WK_META/rc" 2>/dev/null), $(own_stderr)"
fi

# Ending by time-out, many times: 1001 each time and nothing on stderr (no fault while ending).
runs="${WINKVOR_TIMEOUT_RUNS:-5}"
codes="" faults=0
for ((i = 1; i <= runs; i++)); do
    wine_start wine "$WINKVOR" menu.dat 1
    wk_wait_exit 60
    codes+="$WK_RC "
    if [[ -n "$(own_stderr)" ]]; then
        faults=$((faults + 1))
        e2e_log "run $i: $(own_stderr | head -n 3)"
    fi
done
check "$runs ends by time-out: each 1001 (233 for Unix)" "$(printf '233 %.0s' $(seq "$runs"))" "$codes"
check "$runs ends by time-out: nothing on stderr" 0 "$faults"

# The error window under Wine: the cause on the page.
new_workdir
wine_start wine "$WINKVOR" fehlt.dat
if wine_window 30; then
    snap "$WK_WID" "$SHOTS/win32-error-window.png" || fail "a screenshot of the error window"
    wine_keys alt+F4
    wk_wait_exit 20
    check "the error window: 0" 0 "$WK_RC"
    check "the error window: stderr names the cause" \
        'WinKvor: Fehler 02: Die Menüdatei "fehlt.dat" existiert nicht.' "$(own_stderr)"
else
    fail "the error window appears"
fi

# winkvor.dat is a directory: the choice still ends with its number, and says so.
new_workdir
standard_menu "$WK_DIR/menu.dat"
mkdir "$WK_DIR/winkvor.dat"
wine_start wine "$WINKVOR" menu.dat
if wine_window 30; then
    wine_keys 2
    wk_wait_exit 20
    check "an unsaved choice: its number" 3 "$WK_RC"
    check "an unsaved choice: one line on stderr" \
        'WinKvor: Die Wahl 3 konnte nicht in "winkvor.dat" gespeichert werden.' "$(own_stderr)"
else
    fail "the main window appears"
fi

# No display: Wine loads no driver, and no window can be made. Last, because a first window
# program of a Wine session without a display would start Wine's desktop without one too, and
# no later program of the session could show a window.
new_workdir
standard_menu "$WK_DIR/menu.dat"
wine_start env -u DISPLAY wine "$WINKVOR" menu.dat
wk_wait_exit 60
check "without a display: 255" 255 "$WK_RC"
check "without a display: the one line" \
    'WinKvor: Das Fenster kann nicht angezeigt werden: the window cannot be created (Windows error 1400); das Menü in der Konsole zeigt "WinKvor --terminal" (WinKvor.com)' \
    "$(own_stderr)"

e2e_finish
