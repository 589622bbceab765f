#!/usr/bin/env bash
# examples/beispiel.sh without a display: the script's menus come up in its terminal, one
# WinKvor after the other, and the script branches on their exit codes as with the window.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

tt_new_dir
cat >"$TT_DIR/run.sh" <<SCRIPT
cd $(printf '%q' "$TT_DIR")
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 TERM=tmux-256color \\
    WINKVOR=$(printf '%q' "$WINKVOR") sh $(printf '%q' "$REPO/examples/beispiel.sh")
echo \$? >rc
exec sleep 1000
SCRIPT
tt_new_session "bash $TT_DIR/run.sh"

menu_with() { tt_has "Errorlevel" && tt_has "$1"; }
check_cmd "the main menu comes up in the terminal" wait_until 10 menu_with "Einfache Kommandos (1)"
tt_keys 0
check_cmd "0 opens the submenu" wait_until 10 menu_with "Systeminformationen"
tt_keys 0
check_cmd "0 runs uname -a and waits at the pause" wait_until 10 tt_has "Press Enter to continue"
check_cmd "what uname -a printed is on the screen" tt_has "$(uname -s)"
tt_keys Enter
check_cmd "after the pause: the submenu again, its last choice preselected" \
    wait_until 10 eval 'menu_with "Systeminformationen" && tt_status_ends " 1 *"'
tt_keys 9
check_cmd "9 (Zurück) returns to the main menu" wait_until 10 menu_with "Einfache Kommandos (1)"
tt_keys 9
tt_wait_exit 10
check "9 (ENDE) ends the script" 0 "$TT_RC"
check "the main menu's last choice in winkvor.dat" "$(state_hex 10 0 1)" "$(tt_state)"

# Started from a directory under /usr, as the installed examples are, the script keeps
# winkvor.dat in the user's state directory and writes nothing under /usr.
tt_new_dir
state_home="$TT_DIR/state"
usr_dat_before="$(state_bytes /usr/share)"
cat >"$TT_DIR/run.sh" <<SCRIPT
cd /usr/share
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 TERM=tmux-256color \\
    XDG_STATE_HOME=$(printf '%q' "$state_home") WINKVOR=$(printf '%q' "$WINKVOR") \\
    sh $(printf '%q' "$REPO/examples/beispiel.sh")
echo \$? >$(printf '%q' "$TT_DIR/rc")
exec sleep 1000
SCRIPT
tt_new_session "bash $TT_DIR/run.sh"
check_cmd "from /usr/share: the main menu comes up" wait_until 10 menu_with "Einfache Kommandos (1)"
tt_keys 9
tt_wait_exit 10
check "from /usr/share: 9 (ENDE) ends the script" 0 "$TT_RC"
check "from /usr/share: winkvor.dat in \$XDG_STATE_HOME/winkvor" "$(state_hex 10 0 1)" \
    "$(state_bytes "$state_home/winkvor")"
check "from /usr/share: no winkvor.dat written there" "$usr_dat_before" "$(state_bytes /usr/share)"

# The English example, example.sh with its own menu files, the same way.
tt_new_dir
cat >"$TT_DIR/run.sh" <<SCRIPT
cd $(printf '%q' "$TT_DIR")
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANGUAGE=en TERM=tmux-256color \\
    WINKVOR=$(printf '%q' "$WINKVOR") sh $(printf '%q' "$REPO/examples/example.sh")
echo \$? >rc
exec sleep 1000
SCRIPT
tt_new_session "bash $TT_DIR/run.sh"
check_cmd "example.sh: the main menu comes up" wait_until 10 menu_with "Simple commands (1)"
tt_keys 0
check_cmd "example.sh: 0 opens the submenu" wait_until 10 menu_with "System information"
tt_keys 2
check_cmd "example.sh: 2 runs env and waits at the pause" \
    wait_until 10 tt_has "Press Enter to continue"
tt_keys Enter
check_cmd "example.sh: the submenu again" wait_until 10 menu_with "System information"
tt_keys 9
check_cmd "example.sh: 9 (Back) returns to the main menu" \
    wait_until 10 menu_with "Simple commands (1)"
tt_keys 9
tt_wait_exit 10
check "example.sh: 9 (END) ends the script" 0 "$TT_RC"

tt_finish
