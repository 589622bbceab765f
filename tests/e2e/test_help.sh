#!/usr/bin/env bash
# The help window: F1 and "?" open it modally, Esc and "OK" close only it, the main window
# takes no keys meanwhile, it keeps its tab between openings, and its text area takes the
# panel colour of the current style.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# Help window client coordinates: "OK" (216, 296, 75 x 25), a point of the text area's
# background left of the text (the text area lies at 16, 40 in the tab control at 8, 8).
OK_XY="253 308"
MEMO_XY="$((8 + 16 + 3)) $((8 + 40 + 130))"
HELP_WID=""

open_help_by() {
    if [[ "$1" == F1 ]]; then wk_key F1; else wk_click "$HELP_X" "$BOTTOM_Y"; fi
    wait_until 5 help_open || return 1
    HELP_WID="$(help_window)"
    wk_focus "$HELP_WID"
}

# F1 and "?" open the help window; Esc and "OK" close it and leave the main window running.
# name | how it opens | how it closes
cases=(
    "F1 then Esc|F1|Escape"
    "F1 then OK|F1|ok"
    "? then Esc|?|Escape"
    "? then OK|?|ok"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name opener closer <<<"$row"
    new_workdir
    if ! wk_start "$menu"; then
        fail "$name: no window"
        continue
    fi
    if ! open_help_by "$opener"; then
        fail "$name: the help window opens"
        wk_kill
        continue
    fi
    pass "$name: the help window opens"
    if [[ "$closer" == ok ]]; then
        read -r x y <<<"$OK_XY"
        wk_click "$x" "$y" 1 "$HELP_WID"
    else
        x_key Escape
    fi
    check_cmd "$name: the help window closes" wait_until 5 help_closed
    check_cmd "$name: the main window stays open" wk_still_running 0.5
    wk_key Down Return
    wk_wait_exit 10
    check "$name: then the main window takes keys again" 2 "$WK_RC"
done

# While the help window is open, digits and page keys typed at it do not reach the main
# window, and the window manager cannot hand the focus back to the main window.
new_workdir
if wk_start "$menu" && wk_key Next && open_help_by F1; then
    x_key 5 Return
    check_cmd "Enter at the first opening presses OK" wait_until 5 help_closed
    open_help_by F1
    x_key 3 7 plus Next
    wk_focus # refused while the help window is open
    x_key 4 minus
    check_cmd "digits and page keys while help is open do not end the program" \
        wk_still_running 1
    check_cmd "the help window is still open" help_open
    check "the help window kept the focus" "$(help_window)" "$(xdotool getwindowfocus)"
    wk_focus "$(help_window)"
    x_key Escape
    wait_until 5 help_closed
    wk_key Down Return
    wk_wait_exit 10
    check "after help, page 2 and Down from the old selection" 12 "$WK_RC"
else
    fail "modal help: window or help window did not open"
    wk_kill
fi

# With help open the main window highlights no number label (the status shows page index *
# 10), also when the pointer rested on a button, whose number it was previewing.
# name | pointer position (client coordinates of the main window)
cases=(
    "pointer clear of the buttons|600 20"
    "pointer on button 3|$(button_xy 3)"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name xy <<<"$row"
    new_workdir
    if ! wk_start "$menu"; then
        fail "$name: no window"
        continue
    fi
    read -r x y <<<"$xy"
    wk_move "$x" "$y"
    if ! open_help_by F1; then
        fail "$name: the help window opens"
        wk_kill
        continue
    fi
    settle "$WK_WID" "$E2E_TMP/main-under-help.png"
    for k in 1 3; do
        read -r x y <<<"$(number_label_xy "$k")"
        check "$name: number label $k not highlighted while help is open" "160,160,164" \
            "$(pixel "$E2E_TMP/main-under-help.png" "$x" "$y")"
    done
    x_key Escape
    wait_until 5 help_closed
    wk_key Down Return
    wk_wait_exit 10
    check "$name: Down after help moves from the old selection" 2 "$WK_RC"
done

# The help window keeps its tab between openings: "Beispiel" (the fifth) is still shown.
new_workdir
if wk_start "$menu" && open_help_by F1; then
    settle "$HELP_WID" "$E2E_TMP/help-info.png"
    x_key Tab Right Right Right Right # from "OK" to the tabs, then to "Beispiel"
    settle "$HELP_WID" "$E2E_TMP/help-beispiel.png"
    x_key Escape
    wait_until 5 help_closed
    open_help_by F1
    settle "$HELP_WID" "$E2E_TMP/help-again.png"
    check_cmd "the Beispiel page differs from the Info page" \
        not same_region "$E2E_TMP/help-info.png" "$E2E_TMP/help-beispiel.png" 24 48 449 137
    check_cmd "the second opening shows the Beispiel page again" \
        same_region "$E2E_TMP/help-beispiel.png" "$E2E_TMP/help-again.png" 24 48 449 137
    x_key Escape
    wait_until 5 help_closed
    wk_key Escape
    wk_wait_exit 10
    check "Esc in the help window never closed the main window" 0 "$WK_RC"
else
    fail "help keeps its tab: window or help window did not open"
    wk_kill
fi

# The text area takes the panel colour of the style in force when help opens.
new_workdir
if wk_start "$menu" && open_help_by F1; then
    settle "$HELP_WID" "$E2E_TMP/help-style0.png"
    read -r x y <<<"$MEMO_XY"
    check "text area in style 0" "192,220,192" "$(pixel "$E2E_TMP/help-style0.png" "$x" "$y")"
    x_key Escape
    wait_until 5 help_closed
    for _ in 1 2 3; do
        wk_focus
        wk_click 300 55 3
        wait_until 5 popup_open && x_key Down Return
        wait_until 5 popup_closed
    done
    open_help_by F1
    settle "$HELP_WID" "$E2E_TMP/help-style3.png"
    check "text area after three toggles (style 3)" "255,255,0" \
        "$(pixel "$E2E_TMP/help-style3.png" "$x" "$y")"
    x_key Escape
    wait_until 5 help_closed
    wk_key Escape
    wk_wait_exit 10
else
    fail "help colours: window or help window did not open"
    wk_kill
fi

# Every page in both languages, for a look afterwards (build/default/screenshots/help-*.png):
# the Navigation page's key table lines up at its tab stop, and no page speaks of DOS or old
# Windows. The pages differ from one another, so the tab really changed.
SHOTS="${E2E_SHOTS:-$E2E_TMP}"
mkdir -p "$SHOTS"
for language in de en; do
    new_workdir
    if [[ "$language" == en ]]; then export LANGUAGE=en; else unset LANGUAGE; fi
    if ! wk_start "$menu" || ! open_help_by F1; then
        fail "help pages in $language: window or help window did not open"
        wk_kill
        continue
    fi
    settle "$HELP_WID" "$SHOTS/help-$language-0.png"
    x_key Tab
    for page in 1 2 3 4 5; do
        x_key Right
        settle "$HELP_WID" "$SHOTS/help-$language-$page.png"
        check_cmd "help in $language: tab $page is selected" \
            not same_region "$SHOTS/help-$language-$((page - 1)).png" \
            "$SHOTS/help-$language-$page.png" 8 8 481 24
    done
    x_key Escape
    wait_until 5 help_closed
    wk_key Escape
    wk_wait_exit 10
done
unset LANGUAGE

e2e_finish
