#!/usr/bin/env bash
# The main window as the window manager sees it: caption, class, size, place and frame.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

new_workdir
if wk_start "$menu"; then
    check "caption" '"Programm - Manager "' \
        "$(xprop -id "$WK_WID" _NET_WM_NAME | sed -n 's/.*= //p')"
    check_cmd "WM_CLASS contains Kvor_win" \
        grep -q '"Kvor_win"' <<<"$(xprop -id "$WK_WID" WM_CLASS)"
    check "client area 642x351" 642x351 "$(window_size "$WK_WID")"
    read -r x y <<<"$(window_origin "$WK_WID")"
    # Centred: the frame adds a title bar above, so allow for it vertically.
    check_range "centred horizontally" $(((E2E_SCREEN_W - 642) / 2 - 2)) \
        $(((E2E_SCREEN_W - 642) / 2 + 2)) "$x"
    check_range "centred vertically" $(((E2E_SCREEN_H - 351) / 2 - 25)) \
        $(((E2E_SCREEN_H - 351) / 2 + 25)) "$y"
    hints="$(xprop -id "$WK_WID" WM_NORMAL_HINTS)"
    check_cmd "fixed size: minimum 642 by 351" grep -q 'minimum size: 642 by 351' <<<"$hints"
    check_cmd "fixed size: maximum 642 by 351" grep -q 'maximum size: 642 by 351' <<<"$hints"
    check "one visible window" "$WK_WID" "$(xdotool search --onlyvisible --pid "$WK_PID")"
    wk_key Escape
    wk_wait_exit 10
else
    fail "main window shows"
fi

e2e_finish
