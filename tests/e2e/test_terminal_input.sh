#!/usr/bin/env bash
# Keys with modifiers and sequences the terminal sends unasked, under each usual TERM: none of
# them chooses a button. Each row types them into a menu in a tmux pane and then Enter, which
# must choose the position the keys moved to; the terminal's modes come back.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

for term in xterm xterm-256color screen screen-256color tmux-256color rxvt-unicode linux vt220; do
    tt_new_dir
    tt_start "TERM=$term" "$menu"
    # Right to 6, Up to 5 and 4; page 02, back to 01, to 20 and back to 01.
    tt_keys C-Right S-Up M-Up C-NPage Home End Home
    # Shift+F1 opens the help, Esc (alone, after the escape delay) closes it.
    tt_keys S-F1 && sleep 0.3 && tt_keys Escape && sleep 0.3
    # A paste, a cursor position report, Meta+PgUp, the terminal's attributes, an unknown key.
    tt_literal $'\e[200~12\r\e[201~'
    tt_literal $'\e[12;5R'
    tt_literal $'\e[5;9~'
    tt_literal $'\e[?1;2c'
    tt_literal $'\e[99;5~'
    sleep 0.3
    check_cmd "TERM=$term: the keys chose nothing" tt_still_running
    tt_keys Enter
    tt_wait_exit 5
    check "TERM=$term: Enter chooses the position the keys moved to" 4 "$TT_RC"
    check_cmd "TERM=$term: the terminal's modes come back" tt_modes_kept
done

tt_finish
