#!/usr/bin/env bash
# Keyboard alone: the help window's page keys (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Up),
# its text area showing the focus, Enter pressing "OK" at every opening; Alt+F4 without a
# window manager; and a main window destroyed by another program ending the process with 255.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# The help window's text area (16, 40, 449 x 137 in the tab control at 8, 8) and a point on its
# frame, which takes the highlight colour with the focus.
MEMO_RECT="26 50 445 133" # inside the frame, which marks the focus
MEMO_FRAME_XY="24 110"
HELP_WID=""

open_help() {
    wk_key F1
    wait_until 5 help_open || return 1
    HELP_WID="$(help_window)"
    wk_focus "$HELP_WID"
}

# page_shot NAME: the help window as it looks now, once painting has settled.
page_shot() { settle "$HELP_WID" "$E2E_TMP/page-$1.png"; }
# same_page A B: the text areas of two shots are the same.
same_page() {
    # shellcheck disable=SC2086 # the rectangle is four words
    same_region "$E2E_TMP/page-$1.png" "$E2E_TMP/page-$2.png" $MEMO_RECT
}

new_workdir
if wk_start "$menu" && open_help; then
    # References through the tab strip itself: Tab from "OK" to the tabs, then arrow keys.
    page_shot info
    x_key Tab Right
    page_shot navigation
    x_key Right Right Right Right
    page_shot fehlercodes
    x_key Left Left Left Left Left
    page_shot info-again
    check_cmd "the reference pages differ" not same_page info navigation
    check_cmd "Left on the tabs goes back to Info" same_page info info-again

    # name | keys | page it shows
    cases=(
        "Ctrl+Tab turns to the next page|ctrl+Tab|navigation"
        "Ctrl+Shift+Tab turns back|ctrl+shift+Tab|info"
        "Ctrl+Shift+Tab on the first page wraps to the last|ctrl+shift+Tab|fehlercodes"
        "Ctrl+Tab on the last page wraps to the first|ctrl+Tab|info"
        "Ctrl+Page Down turns to the next page|ctrl+Next|navigation"
        "Ctrl+Page Up turns back|ctrl+Prior|info"
    )
    i=0
    for row in "${cases[@]}"; do
        IFS='|' read -r name keys page <<<"$row"
        # shellcheck disable=SC2086 # keys are separate words
        x_key $keys
        page_shot "case$i"
        check_cmd "$name" same_page "case$i" "$page"
        i=$((i + 1))
    done

    # The same keys from "OK" and from the text area, not only from the tabs.
    x_key shift+Tab # tabs -> OK
    x_key ctrl+Tab
    page_shot from-ok
    check_cmd "Ctrl+Tab works with the focus on OK" same_page from-ok navigation
    x_key Tab Tab # OK -> tabs -> text area
    x_key ctrl+Prior
    page_shot from-memo
    check_cmd "Ctrl+Page Up works with the focus in the text area" same_page from-memo info

    # The text area shows that it has the focus; it loses the mark with the focus.
    read -r fx fy <<<"$MEMO_FRAME_XY"
    focused="$(pixel "$E2E_TMP/page-from-memo.png" "$fx" "$fy")"
    x_key Tab # text area -> OK
    page_shot memo-left
    unfocused="$(pixel "$E2E_TMP/page-memo-left.png" "$fx" "$fy")"
    check_cmd "the text area's frame is marked while it has the focus ($focused, not $unfocused)" \
        test "$focused" != "$unfocused"
    x_key Tab Tab # OK -> tabs -> text area
    page_shot memo-again
    check "the mark comes back with the focus" "$focused" \
        "$(pixel "$E2E_TMP/page-memo-again.png" "$fx" "$fy")"

    # Closed with the focus in the text area, opened again: Enter presses "OK".
    x_key Escape
    wait_until 5 help_closed
    for opening in second third; do
        open_help
        x_key Tab # "OK" has the focus at every opening: this goes on to the tabs
        x_key shift+Tab Return
        check_cmd "Enter presses OK at the $opening opening" wait_until 5 help_closed
        open_help
        x_key Return
        check_cmd "Enter right away presses OK at the $opening opening" wait_until 5 help_closed
    done
    wk_key Down Return
    wk_wait_exit 10
    check "the main window takes keys after the help window" 2 "$WK_RC"
else
    fail "help keys: window or help window did not open"
    wk_kill
fi

# Alt+F4 is the window's own key where no window manager takes it first: the close query runs
# (winkvor.dat with last number 0) and the program ends with 0, also in error mode and in the
# help window, which it closes alone.
kill "$E2E_WM_PID"
wait "$E2E_WM_PID" 2>/dev/null
E2E_WM_PID=""
wait_until 5 not wm_ready
# name | arguments | keys before Alt+F4 | stored bytes after
cases=(
    "menu|$menu|Down|00 00 00 00 00 00 00 00 01 00 00 00"
    "error mode||Down|missing"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name args keys stored <<<"$row"
    new_workdir
    # shellcheck disable=SC2086 # arguments are separate words
    if ! wk_start $args; then
        fail "no window manager, $name: no window"
        continue
    fi
    # shellcheck disable=SC2086
    wk_key $keys
    wk_key alt+F4
    wk_wait_exit 10
    check "no window manager, $name: Alt+F4 closes with 0" 0 "$WK_RC"
    check "no window manager, $name: winkvor.dat" "$stored" "$(state_bytes)"
done
new_workdir
if wk_start "$menu"; then
    wk_key F1
    if wait_until 5 help_open; then
        wk_focus "$(help_window)"
        x_key alt+F4
        check_cmd "no window manager: Alt+F4 closes the help window" wait_until 5 help_closed
        check_cmd "and only the help window" wk_still_running 0.5
    else
        fail "no window manager: F1 opens the help window"
    fi
    wk_key alt+F4
    wk_wait_exit 10
    check "no window manager: then Alt+F4 closes the main window with 0" 0 "$WK_RC"
else
    fail "no window manager, help: no window"
fi

# Another program destroys the main window: the process ends with 255 and writes nothing.
# name | arguments | how the window goes
cases=(
    "xdotool windowclose|$menu|windowclose"
    "xdotool windowclose in error mode||windowclose"
    "xkill (the client's connection closed)|$menu|windowkill"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name args how <<<"$row"
    new_workdir
    # shellcheck disable=SC2086 # arguments are separate words
    if ! wk_start $args; then
        fail "$name: no window"
        continue
    fi
    xdotool "$how" "$WK_WID"
    wk_wait_exit 10
    check "$name: exit code 255" 255 "$WK_RC"
    check "$name: winkvor.dat not written" missing "$(state_bytes)"
done

e2e_finish
