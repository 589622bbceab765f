# shellcheck shell=bash disable=SC2034
# Shared helpers of the Windows tests under Wine, sourced after tests/e2e/lib.sh, whose X server,
# window manager, waiting and checking helpers they reuse.
#
#   source "$REPO/tests/e2e/lib.sh"; source "$REPO/tests/win32/lib.sh"
#   wine_init WINKVOR.EXE REPO [BUILD_PREFIX]   # Xvfb + openbox, a private Wine prefix
#   wine_batch "$dir" test.bat                  # runs cmd on a batch file in the background
#
# Each script runs its own wineserver in a private prefix (hard links to the build's prefix,
# so it costs neither time nor space), on its own X display: one wineserver per display.

WINE_PREFIX_DIR=""
WB_META=""
WB_RC=""

wine_cleanup() {
    if [[ -n "$WINE_PREFIX_DIR" ]]; then
        WINEPREFIX="$WINE_PREFIX_DIR" wineserver -k >/dev/null 2>&1
    fi
    e2e_cleanup
}

# wine_init EXE REPO [BUILD_PREFIX]
wine_init() {
    e2e_init "$1" "$2"
    trap wine_cleanup EXIT
    WINE_PREFIX_DIR="$E2E_TMP/prefix"
    local build_prefix="${3:-}"
    if [[ -n "$build_prefix" && -f "$build_prefix/system.reg" ]]; then
        cp -al "$build_prefix" "$WINE_PREFIX_DIR"
        # The registry is the one thing a test changes: real copies, not links to the build's.
        local reg
        for reg in "$WINE_PREFIX_DIR"/*.reg; do
            cp "$reg" "$reg.copy" && mv "$reg.copy" "$reg"
        done
    fi
    export WINEPREFIX="$WINE_PREFIX_DIR" WINEDEBUG=-all LANG=C.UTF-8
    # A crash ends the program instead of waiting in the debugger.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        mkdir -p "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1
    fi
    wineserver -p >/dev/null 2>&1
    wine cmd /c exit >/dev/null 2>&1 # warm: the first start sets up the session
    e2e_log "Wine prefix $WINEPREFIX on $DISPLAY"
}

# unix_to_wine PATH: the Windows path of a Unix path (drive Z: is the root).
unix_to_wine() { printf 'Z:%s' "${1//\//\\}"; }

wb_exited() { [[ -s "$WB_META/rc" ]]; }

# wine_batch DIR FILE.bat [INPUT]: runs "cmd /c FILE.bat" in DIR in the background, its output
# in $WB_META/out, INPUT (default: ten empty lines, for "pause") on its standard input.
wine_batch() {
    local dir="$1" bat="$2" input="${3:-$'\n\n\n\n\n\n\n\n\n\n'}"
    WK_SEQ=$((WK_SEQ + 1))
    WB_META="$E2E_TMP/batch.$WK_SEQ"
    WB_RC=""
    mkdir -p "$WB_META"
    printf '%s' "$input" >"$WB_META/in"
    (
        cd "$dir" || exit 1
        wine cmd /c "$bat" <"$WB_META/in" >"$WB_META/out" 2>"$WB_META/err"
        echo $? >"$WB_META/rc"
    ) &
}

# wb_wait_exit [SECONDS]: waits for cmd to end; WB_RC is its exit code, or "running".
wb_wait_exit() {
    if wait_until "${1:-20}" wb_exited; then
        WB_RC="$(cat "$WB_META/rc")"
    else
        WB_RC=running
    fi
}

# wb_out: the batch file's output so far, without CRs.
wb_out() { tr -d '\r' <"$WB_META/out" 2>/dev/null; }

# from_oem [FILE]: a Windows program's redirected text as UTF-8. Without a console (started by
# Wine from a shell, or by a cmd that has none) it writes the OEM code page: 437 for Wine's
# English locale, 850 for German; the umlauts and "ß" are the same bytes in both.
from_oem() { iconv -f CP437 -t UTF-8 "$@" | tr -d '\r'; }

# The main window, shown: an anchored title and --onlyvisible (the help window exists unmapped).
wine_main_shown() {
    WK_WID="$(xdotool search --onlyvisible --name '^Programm - Manager $' 2>/dev/null | head -n1)"
    [[ -n "$WK_WID" ]]
}

wine_main_gone() { ! wine_main_shown; }

# wine_window [SECONDS]: waits for the main window and gives it the focus.
wine_window() {
    wait_until "${1:-20}" wine_main_shown || return 1
    wk_focus "$WK_WID"
}

# wine_keys KEY...: real key presses to the main window, then every key released again, so
# that a key left down by a failed case does not reach the next window.
wine_keys() {
    wk_focus "$WK_WID" || e2e_log "main window has no focus before: $*"
    xdotool key --delay 60 "$@"
    xdotool keyup shift ctrl alt Shift_L Control_L Alt_L 2>/dev/null
}
