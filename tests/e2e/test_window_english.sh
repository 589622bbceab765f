#!/usr/bin/env bash
# The window in English (LANG=en_US.UTF-8, whether or not that locale is installed): what a
# screen reader reads over AT-SPI, and screenshots of every window at 96 and 192 dpi.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

if [[ -z "${E2E_A11Y_BUS:-}" ]]; then
    exec dbus-run-session -- env E2E_A11Y_BUS=1 bash "$0" "$@" 2>&1
fi
e2e_init "$@"
SHOTS="${E2E_SHOTS:-$E2E_TMP}"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
E2E_STARTED_PIDS+=($!)
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_until 10 a11y_bus_up
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
TREE="$E2E_TMP/tree.txt"
snap_tree() { /usr/bin/python3 "$E2E_DIR/atspi_tree.py" tree "$WK_PID" >"$TREE" 2>/dev/null; }
has() { awk -F'\t' -v r="$1" -v n="$2" '$2 == r && $3 == n {found = 1} END {exit !found}' "$TREE"; }
help_window_en() { find_window "$WK_PID" '^Programm - Manager - Help$'; }
help_en_open() { [[ -n "$(help_window_en)" ]]; }
popup_shown() { [[ -n "$(popup_window)" ]]; }

menu="$E2E_TMP/menu.dat"
write_menu "$menu" "#Tools" "Editor" "" "&Calculator"

for scale in 1 2; do
    export QT_SCALE_FACTOR=$scale
    dpi=$((96 * scale))
    new_workdir
    if ! wk_start "$menu"; then
        fail "the English window at $dpi dpi starts"
        continue
    fi
    if ((scale == 1)) && wait_until 10 snap_tree; then
        # role | accessible name
        for row in "frame|Programm - Manager " "push button|empty" "push button|Calculator" \
            "page tab|01" "label|Errorlevel 1"; do
            IFS='|' read -r role text <<<"$row"
            check_cmd "$role '$text'" has "$role" "$text"
        done
        check_cmd "the status bar" grep -qP '\tStatus bar\t' "$TREE"
        check_cmd "no German name" not grep -qE $'\t(leer|Statusleiste|Seitenauswahl)\t' "$TREE"
    fi
    snap "$WK_WID" "$SHOTS/english-main-${dpi}dpi.png"
    wk_key shift+F10
    if wait_until 5 popup_shown; then
        timeout 10 import -silent -window root "$SHOTS/english-popup-${dpi}dpi.png"
        pass "the small menu opens at $dpi dpi"
        x_key Escape
        wait_until 5 popup_closed
    else
        fail "the small menu opens at $dpi dpi"
    fi
    wk_key F1
    if wait_until 5 help_en_open; then
        pass "the help window's English title at $dpi dpi"
        snap "$(help_window_en)" "$SHOTS/english-help-${dpi}dpi.png"
        if ((scale == 1)) && wait_until 5 eval 'snap_tree && has text "Help text Info"'; then
            pass "its text area is named in English"
            check_cmd "its scroll bar" grep -qP '\tScroll bar\t' "$TREE"
        elif ((scale == 1)); then
            fail "its text area is named in English" "$(cut -f2,3 "$TREE" | grep -i text)"
        fi
        wk_focus "$(help_window_en)"
        x_key Escape
        wait_until 5 not help_en_open
    else
        fail "the help window's English title at $dpi dpi"
    fi
    wk_key Escape
    wk_wait_exit 10
    check "Esc closes with 0 at $dpi dpi" 0 "$WK_RC"

    # The error window: the wide button and the stderr line.
    new_workdir
    if wk_start; then
        ((scale == 1)) && wait_until 10 snap_tree && check_cmd "the error button reads English" \
            grep -qP '\tpush button\tError 01: The program was started with missing or wrong' "$TREE"
        snap "$WK_WID" "$SHOTS/english-error-${dpi}dpi.png"
        wk_key alt+F4
        wk_wait_exit 10
        check "the error line" "WinKvor: Error 01: No menu file was given." "$(cat "$WK_META/stderr")"
    else
        fail "the error window at $dpi dpi starts"
    fi
done

e2e_finish
