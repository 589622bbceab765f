#!/usr/bin/env bash
# The pop-up menu: where right-click, the "O" button, the Menu key and Shift+F10 open it, "Toggle Style"
# (the colours on screen and the style byte of winkvor.dat) and "Immer im Vordergrund"
# (_NET_WM_STATE_ABOVE and the on-top byte).
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
SHOTS="${E2E_SHOTS:-$E2E_TMP}"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# popup_at_client X Y: the open pop-up's upper-left corner is at client point X,Y of the
# main window (within 2 pixels).
popup_at_client() {
    local popup px py ox oy
    popup="$(popup_window)" || return 1
    read -r px py <<<"$(window_origin "$popup")"
    read -r ox oy <<<"$(window_origin "$WK_WID")"
    if ((px - ox - $1 < -2 || px - ox - $1 > 2 || py - oy - $2 < -2 || py - oy - $2 > 2)); then
        e2e_log "pop-up at client $((px - ox)),$((py - oy)), expected $1,$2"
        return 1
    fi
}

# Right-click anywhere opens the menu at the pointer, on a button too, without choosing it.
# name | client x y
points=(
    "the page title|300 55"
    "button 3|$(button_xy 3)"
    "a number label|$(number_label_xy 8)"
    "the status field|600 336"
    "the tab strip|600 15"
    "the empty window background|637 200"
)
new_workdir
if wk_start "$menu"; then
    for row in "${points[@]}"; do
        IFS='|' read -r name xy <<<"$row"
        read -r x y <<<"$xy"
        wk_focus
        wk_click "$x" "$y" 3
        if wait_until 5 popup_open; then
            check_cmd "right-click on $name opens the menu at the pointer" popup_at_client "$x" "$y"
            x_key Escape
            check_cmd "Esc closes the menu opened on $name" wait_until 5 popup_closed
        else
            fail "right-click on $name opens the menu"
        fi
    done
    check_cmd "right-clicks and Esc in the menu leave the program running" wk_still_running 0.5
    wk_key Escape
    wk_wait_exit 10
    check "then Esc closes with 0" 0 "$WK_RC"
else
    fail "right-click: no window"
fi

# The "O" button opens the menu beside it.
new_workdir
if wk_start "$menu"; then
    wk_click "$MENU_X" "$BOTTOM_Y"
    if wait_until 5 popup_open; then
        check_cmd "\"O\" opens the menu at 132,328" popup_at_client 132 328
        x_key Escape
        wait_until 5 popup_closed
    else
        fail "\"O\" opens the menu"
    fi
    wk_key Escape
    wk_wait_exit 10
    check "\"O\": then Esc closes with 0" 0 "$WK_RC"
else
    fail "\"O\" button: no window"
fi

# The Menu key and Shift+F10 open the menu below the selected button (the page lies at 8,8;
# button 1 at 24,72 and button 8 at 344,168 on it, 25 high), and the keys work in it: Down
# Return picks "Toggle Style", which Esc then stores as style 1.
# name | keys that select | menu key | expected client x y
cases=(
    "the Menu key at button 1||Menu|32 105"
    "Shift+F10 at button 1||shift+F10|32 105"
    "Shift+F10 at button 8|Down Down Right|shift+F10|352 201"
    "the Menu key at button 10 on page 2|Next Up|Menu|352 297"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name keys menukey xy <<<"$row"
    new_workdir
    if ! wk_start "$menu"; then
        fail "$name: no window"
        continue
    fi
    # shellcheck disable=SC2086 # keys are separate words
    [[ -n "$keys" ]] && wk_key $keys
    wk_key "$menukey"
    if wait_until 5 popup_open; then
        read -r x y <<<"$xy"
        check_cmd "$name: the menu opens below the button" popup_at_client "$x" "$y"
        x_key Down Return
        check_cmd "$name: Down Return in the menu closes it" wait_until 5 popup_closed
    else
        fail "$name: the menu opens"
    fi
    wk_key Escape
    wk_wait_exit 10
    check "$name: Toggle Style from the keyboard, then Esc: style 1 stored" "01 00 00 00" \
        "$(state_bytes | cut -d' ' -f5-8)"
done

# Clicks on the menu items run the commands too: "Toggle Style" is the first item, "Immer im
# Vordergrund" the last (10 pixels from the menu's top and 12 from its bottom).
click_item() {
    local popup height
    wk_click "$MENU_X" "$BOTTOM_Y"
    wait_until 5 popup_open || return 1
    popup="$(popup_window)"
    height="$(window_size "$popup")"
    height="${height#*x}"
    if [[ "$1" == first ]]; then
        xdotool mousemove --window "$popup" 40 10 click 1
    else
        xdotool mousemove --window "$popup" 40 $((height - 12)) click 1
    fi
    wait_until 5 popup_closed
}
new_workdir
if wk_start "$menu"; then
    check_cmd "a click on \"Toggle Style\" runs it" click_item first
    check_cmd "a click on \"Immer im Vordergrund\" runs it" click_item last
    check_cmd "the click switched always-on-top off" wait_until 3 not is_above "$WK_WID"
    wk_key Escape
    wk_wait_exit 10
    check "clicked menu items: style 1 and on top off in winkvor.dat" "$(state_hex 0 1 0)" \
        "$(state_bytes)"
else
    fail "menu item clicks: no window"
fi

# toggle_style: opens the menu with a right-click and picks "Toggle Style" with the keys.
toggle_style() {
    wk_focus
    wk_click 300 55 3
    wait_until 5 popup_open || return 1
    x_key Down Return
    wait_until 5 popup_closed
}

# Colours of a style as name=R,G,B pixels: the panel, the highlighted number label (selection
# 1) and a number label that is not highlighted; and the colour of the text on them: the page
# title on the panel, the digits "0" (highlighted) and "1".
colour_checks() {
    local file="$1" panel="$2" highlight="$3" number="$4" x y
    read -r x y <<<"$PANEL_XY"
    check "$5: panel colour" "$panel" "$(pixel "$file" "$x" "$y")"
    read -r x y <<<"$(number_label_xy 1)"
    check "$5: highlight colour" "$highlight" "$(pixel "$file" "$x" "$y")"
    read -r x y <<<"$(number_label_xy 2)"
    check "$5: number colour" "$number" "$(pixel "$file" "$x" "$y")"
    has_ink "$5: page title" "$6" "$file" $((8 + 8)) $((8 + 40)) 609 20
    has_ink "$5: highlighted digit" "$7" "$file" $((8 + 8)) $((8 + 72)) 17 25
    has_ink "$5: digit" "$8" "$file" $((8 + 8)) $((8 + 120)) 17 25
}

# name | stored state (or none) | toggles | style byte after Esc | panel | highlight | number |
# text on the panel | on the highlight | on the number
black=0,0,0 white=255,255,255
cases=(
    "first start is style 0|none|0|0|192,220,192|0,128,0|160,160,164|$black|$white|$black"
    "one toggle gives style 1|none|1|1|166,202,240|0,0,255|160,160,164|$black|$white|$black"
    "two toggles give style 2|none|2|2|255,251,240|255,0,0|255,251,240|$black|$black|$black"
    "three toggles give style 3|none|3|3|255,255,0|255,0,0|255,251,240|$black|$black|$black"
    "stored style 4 starts maroon|put 0 4 1|0|4|128,0,0|255,0,0|160,160,164|$white|$black|$black"
    "style 4 toggles round to 0|put 0 4 1|1|0|192,220,192|0,128,0|160,160,164|$black|$white|$black"
    "five toggles come back to style 2|put 0 2 1|5|2|255,251,240|255,0,0|255,251,240|$black|$black|$black"
    "stored style 7 starts as style 0|put 0 7 1|0|0|192,220,192|0,128,0|160,160,164|$black|$white|$black"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name setup toggles style panel highlight number on_panel on_highlight \
        on_number <<<"$row"
    new_workdir
    # shellcheck disable=SC2086 # the numbers are separate words
    [[ "$setup" == none ]] || put_state ${setup#put }
    if ! wk_start "$menu"; then
        fail "$name: no window"
        continue
    fi
    ok=1
    for ((i = 0; i < toggles; i++)); do toggle_style || ok=0; done
    ((toggles == 0)) || check "$name: the menu opened $toggles times" 1 "$ok"
    wk_move 600 20 # no button under the pointer, so the status shows the selection
    settle "$WK_WID" "$E2E_TMP/style.png"
    cp "$E2E_TMP/style.png" "$SHOTS/qt-style$style.png"
    colour_checks "$E2E_TMP/style.png" "$panel" "$highlight" "$number" "$name" "$on_panel" \
        "$on_highlight" "$on_number"
    wk_key Escape
    wk_wait_exit 10
    check "$name: Esc closes with 0" 0 "$WK_RC"
    read -r -a bytes <<<"$(state_bytes)"
    check "$name: style byte" "$(printf '%02x' "$style")" "${bytes[4]:-missing}"
done

# "Immer im Vordergrund" flips _NET_WM_STATE_ABOVE without moving the window, and the on-top
# byte follows.
toggle_on_top() {
    wk_focus
    wk_click 300 55 3
    wait_until 5 popup_open || return 1
    x_key Down Down Return
    wait_until 5 popup_closed
}

flipped() { if [[ "$above" == yes ]]; then not is_above "$WK_WID"; else is_above "$WK_WID"; fi; }

# name | stored state | above at start | on-top byte after one toggle and Esc
cases=(
    "first start is on top|none|yes|00"
    "stored off is not on top|put 0 0 0|no|01"
    "stored on is on top|put 0 3 1|yes|00"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name setup above byte <<<"$row"
    new_workdir
    # shellcheck disable=SC2086 # the numbers are separate words
    [[ "$setup" == none ]] || put_state ${setup#put }
    if ! wk_start "$menu"; then
        fail "$name: no window"
        continue
    fi
    state_at_start=no
    is_above "$WK_WID" && state_at_start=yes
    check "$name: above at start" "$above" "$state_at_start"
    before="$(window_origin "$WK_WID")"
    check_cmd "$name: the menu command runs" toggle_on_top
    check_cmd "$name: the toggle flips _NET_WM_STATE_ABOVE" wait_until 3 flipped
    check "$name: the window stays where it was" "$before" "$(window_origin "$WK_WID")"
    wk_key Escape
    wk_wait_exit 10
    read -r -a bytes <<<"$(state_bytes)"
    check "$name: on-top byte after the toggle" "$byte" "${bytes[8]:-missing}"
done

e2e_finish
