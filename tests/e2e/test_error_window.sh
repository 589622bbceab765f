#!/usr/bin/env bash
# The truth in the window itself, as a user who never sees stderr meets it: the error window
# names its cause, and a screen reader reads it; the wide error button opens the help on the
# error codes; after the help the status shows the number Enter returns; a choice that cannot be
# saved ends with its number and one line on stderr.
# shellcheck shell=bash
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

if [[ -z "${E2E_A11Y_BUS:-}" ]]; then
    exec dbus-run-session -- env E2E_A11Y_BUS=1 bash "$0" "$@" 2>&1
fi
e2e_init "$@"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
E2E_STARTED_PIDS+=($!)
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_until 10 a11y_bus_up || fail "the accessibility bus starts" "$(cat "$E2E_TMP/atspi.log")"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

TREE="$E2E_TMP/tree.txt"
snap_tree() { /usr/bin/python3 "$E2E_DIR/atspi_tree.py" tree "$WK_PID" >"$TREE" 2>/dev/null; }
has() { awk -F'\t' -v r="$1" -v n="$2" '$2 == r && $3 == n {found = 1} END {exit !found}' "$TREE"; }
SHOTS="${E2E_SHOTS:-$E2E_TMP}"

# A missing menu file whose name holds a control character and an "&".
new_workdir
if wk_start "$(printf 'fehlt\tvon Müller & Söhne.dat')" && wait_until 10 snap_tree; then
    cause='Die Menüdatei "fehlt?von Müller & Söhne.dat" existiert nicht.'
    check_cmd "the page title is a label that reads the cause with the code" \
        has label "Fehler 02: $cause"
    snap "$WK_WID" "$SHOTS/error-window.png" || fail "a screenshot of the error window"

    wk_click 270 336 # the wide error button
    if wait_until 5 help_open && wait_until 5 eval 'snap_tree && has text "Hilfetext Fehlercodes"'; then
        pass "the wide error button opens the help on its page \"Fehlercodes\""
        snap "$(help_window)" "$SHOTS/error-help.png"
    else
        fail "the wide error button opens the help on its page \"Fehlercodes\"" \
            "$(grep -F Hilfetext "$TREE")"
    fi
    wk_focus "$(help_window)" && x_key Escape
    wait_until 5 help_closed
    wk_key alt+F4
    wk_wait_exit 10
    check "the error window still ends with 0" 0 "$WK_RC"
    check "stderr keeps its line" "WinKvor: Fehler 02: $cause" "$(cat "$WK_META/stderr")"
else
    fail "the error window and its tree"
    wk_kill
fi

# F1 on page 2 with the third button selected, the help closed again: 13 is shown and returned.
menu="$E2E_TMP/menu.dat"
standard_menu "$menu"
new_workdir
if wk_start "$menu" && wait_until 10 snap_tree; then
    wk_key Next Down Down F1
    wait_until 5 help_open && wait_until 5 eval 'snap_tree && has label "Errorlevel 10"'
    check_cmd "while the help is open the status shows no button" has label "Errorlevel 10"
    wk_focus "$(help_window)" && x_key Escape
    wait_until 5 help_closed
    wait_until 5 eval 'snap_tree && has label "Errorlevel 13"'
    check_cmd "after the help the status shows the selection again" has label "Errorlevel 13"
    snap "$WK_WID" "$SHOTS/after-help.png"
    wk_key Return
    wk_wait_exit 10
    check "Enter returns the number the status shows" 13 "$WK_RC"
else
    fail "the main window and its tree"
    wk_kill
fi

# A missing menu file with a time-out: the error window ends after it with 1001, as the menu
# would, and winkvor.dat stays as it was.
new_workdir
put_state 15 2 1
if wk_start fehlt.dat 2; then
    wk_wait_exit 8
    check "the error window with 2 seconds ends with 1001 (233 in sh)" 233 "$WK_RC"
    check "and leaves winkvor.dat as it was" "$(state_hex 15 2 1)" "$(state_bytes)"
else
    fail "the error window with a time-out"
fi

# winkvor.dat is a directory: no program can save there, root included.
new_workdir
mkdir "$WK_DIR/winkvor.dat"
if wk_start "$menu"; then
    wk_key 2
    wk_wait_exit 10
    check "a choice that cannot be saved keeps its exit code" 3 "$WK_RC"
    check "and says so in one line on stderr" \
        'WinKvor: Die Wahl 3 konnte nicht in "winkvor.dat" gespeichert werden.' \
        "$(cat "$WK_META/stderr")"
else
    fail "the main window with an unwritable state file"
fi

e2e_finish
