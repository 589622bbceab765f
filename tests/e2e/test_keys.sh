#!/usr/bin/env bash
# The keyboard of the main window, seen from outside: each row starts WinKvor on a menu of 20
# groups, types the keys and checks the exit code, which proves page and position
# (page index * 10 + position).
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# name | xdotool keys | expected exit code
cases=(
    "digit 0 chooses position 1|0|1"
    "digit 4 chooses position 5|4|5"
    "digit 9 chooses position 10|9|10"
    "Enter chooses the first selection|Return|1"
    "Down then Enter|Down Return|2"
    "Down runs from 5 to 6|Down Down Down Down Down Return|6"
    "Up from 1 wraps to 10|Up Return|10"
    "Down from 10 wraps to 1|Up Down Return|1"
    "Right jumps to the right column|Down Down Right Return|8"
    "Right at the right column does nothing|Right Right Return|6"
    "Left jumps back|Right Left Return|1"
    "Left at the left column does nothing|Left Return|1"
    "Page Down then a digit|Next 3|14"
    "Page Up after two Page Downs|Next Next Prior 0|11"
    "Page Up on the first page does nothing|Prior 0|1"
    "plus turns forward|plus plus 9|30"
    "minus turns back|plus plus minus 0|11"
    "minus on the first page does nothing|minus 0|1"
    "End goes to the last page|End 9|200"
    "Page Down on the last page does nothing|End Next 0|191"
    "plus on the last page does nothing|End plus 0|191"
    "Home goes to the first page|End Home 4|5"
    "the selection is kept across pages|Down Down Next Return|13"
    "Shift+Page Down turns the page|shift+Next 1|12"
    "Ctrl+Page Down turns exactly one page|ctrl+Next 1|12"
    "Shift+Down moves the selection|shift+Down Return|2"
    "Alt+Enter chooses|Down alt+Return|2"
    "keypad Enter chooses|Down KP_Enter|2"
    "Tab does nothing|Tab Return|1"
    "Shift+Tab does nothing|shift+Tab Down Return|2"
)

check_key_cases "$menu" "${cases[@]}"

e2e_finish
