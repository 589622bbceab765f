#!/usr/bin/env bash
# The mouse on the main window: the ten buttons, the tabs, the arrow buttons, ">ESC<", the
# window manager's ways to close, and the preview of a button's number under the pointer.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# do_actions ACTION...: button:K (position K), tab:N (tab "0N"), next ("---->"), prev
# ("<----"), escbutton (">ESC<"), key:KEY (a key press).
do_actions() {
    local action x y
    for action in "$@"; do
        case "$action" in
        button:*) click_button "${action#button:}" ;;
        tab:*)
            read -r x y <<<"$(tab_xy "${action#tab:}")"
            wk_click "$x" "$y"
            ;;
        next) wk_click "$NEXT_X" "$BOTTOM_Y" ;;
        prev) wk_click "$PREV_X" "$BOTTOM_Y" ;;
        escbutton) wk_click "$ESC_X" "$BOTTOM_Y" ;;
        key:*) wk_key "${action#key:}" ;;
        esac
    done
}

# name | actions | exit code
cases=(
    "button 1 chooses 1|button:1|1"
    "button 5 chooses 5|button:5|5"
    "button 6 chooses 6|button:6|6"
    "button 10 chooses 10|button:10|10"
    "tab 07 then button 3|tab:7 button:3|63"
    "tab 20 then button 10|tab:20 button:10|200"
    "tab 07 then tab 01|tab:7 tab:1 button:2|2"
    "keys still work after a tab click|tab:2 key:Next key:0|21"
    "----> twice then button 2|next next button:2|22"
    "----> then <----|next prev button:1|1"
    "<---- on the first page does nothing|prev button:4|4"
    "----> on the last page does nothing|key:End next button:1|191"
    "keys still work after an arrow button|next key:Next key:Return|21"
    ">ESC< closes with 0|escbutton|0"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name actions expected <<<"$row"
    new_workdir
    if wk_start "$menu"; then
        # shellcheck disable=SC2086 # actions are separate words
        do_actions $actions
        wk_wait_exit 10
    else
        WK_RC="no window"
    fi
    check "$name" "$expected" "$WK_RC"
done

# Closing through the window manager after browsing: exit code 0 and last number 0 in the file.
# close_box clicks the close button at the right end of the title bar openbox draws.
# shellcheck disable=SC2317 # called through $way below
close_box() {
    local extents left right top origin x y
    extents="$(xprop -id "$WK_WID" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')"
    IFS=',' read -r left right top _ <<<"$extents"
    origin="$(window_origin "$WK_WID")"
    x=$((${origin% *} + 642 + right - 10))
    y=$((${origin#* } - top / 2 - left / 2))
    xdotool mousemove "$x" "$y" click 1
}
# shellcheck disable=SC2317 # called through $way below
alt_f4() { x_key alt+F4; }

for way in alt_f4 close_box; do
    new_workdir
    put_state 33 2 1
    if wk_start "$menu"; then
        wk_key Next Next Down
        $way
        wk_wait_exit 10
    else
        WK_RC="no window"
    fi
    check "$way closes with 0" 0 "$WK_RC"
    check "$way writes last number 0, keeps the style" "$(state_hex 0 2 1)" "$(state_bytes)"
done

# Pointing at a button shows its number in the status field; pointing away shows the selection
# again. The status field is compared with what the keys make it show.
new_workdir
if wk_start "$menu"; then
    read -r sx sy sw sh <<<"$STATUS_RECT"
    wk_move 600 20 # on the tab strip, clear of every button
    settle "$WK_WID" "$E2E_TMP/status-1.png"
    wk_key Up Up Up Up # selection 7
    settle "$WK_WID" "$E2E_TMP/status-7.png"
    wk_key Down Down Down Down # selection 1 again
    check_cmd "selection 7 and selection 1 look different in the status field" \
        not same_region "$E2E_TMP/status-1.png" "$E2E_TMP/status-7.png" "$sx" "$sy" "$sw" "$sh"
    read -r x y <<<"$(button_xy 7)"
    wk_move "$x" "$y"
    check_cmd "pointing at button 7 shows 7 in the status field" \
        region_becomes "$E2E_TMP/status-7.png" "$sx" "$sy" "$sw" "$sh"
    wk_move 600 20
    check_cmd "pointing away shows the selection again" \
        region_becomes "$E2E_TMP/status-1.png" "$sx" "$sy" "$sw" "$sh"
    wk_key Return
    wk_wait_exit 10
    check "pointing does not change the selection" 1 "$WK_RC"
else
    fail "pointing at a button: no window"
fi

e2e_finish
