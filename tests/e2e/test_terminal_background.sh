#!/usr/bin/env bash
# A start in the background of an interactive shell, as a user types it: `WinKvor --terminal
# m.dat &`. The menu waits, stopped by the terminal's job control, until `fg` brings it to the
# terminal; however long that takes, the time stopped is not start time. Once in the
# foreground the menu shows, a key chooses, and the terminal comes back as it was.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# An interactive shell with job control in the pane; each step is typed at its prompt.
tt_new_dir
tt_new_session "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 TERM=tmux-256color PS1='$ ' bash --norc --noprofile -i"
tt_typed() { tt_literal "$1" && tt_keys Enter; }
tt_typed "cd $(printf '%q' "$TT_DIR") && stty -g >stty.before"
tt_typed "$(printf '%q' "$WINKVOR") --terminal $(printf '%q' "$menu") 2>stderr & echo started >bg"
wait_until 5 test -s "$TT_DIR/bg"
sleep 1
pid="$(pgrep -P "$(tmx display -p '#{pane_pid}')" -f -- '--terminal' | head -n1)"
check_cmd "the background start runs" test -n "$pid"
check "it waits, stopped, for the terminal" T "$(ps -o stat= -p "$pid" | cut -c1)"
check_cmd "no menu on the screen while it is in the background" eval '! tt_has Errorlevel'

# Longer than the start bound of 10 s.
sleep 11
check_cmd "still there after 12 s in the background" kill -0 "$pid"
tt_typed "fg; echo \$? >rc.tmp; stty -g >stty.after; mv rc.tmp rc"
check_cmd "fg: the menu shows" tt_wait_text Errorlevel 5
tt_keys 3
tt_wait_exit 5
check "a digit chooses: 3 gives 4" 4 "$TT_RC"
check "winkvor.dat holds the choice" "$(state_hex 4 0 1)" "$(tt_state)"
check "nothing on stderr" "" "$(cat "$TT_DIR/stderr")"
check_cmd "the terminal's modes come back" tt_modes_kept
check_cmd "the screen comes back" tt_screen_given_back

tt_finish
