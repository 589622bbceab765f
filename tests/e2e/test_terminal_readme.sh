#!/usr/bin/env bash
# The shell loops of the README and of WinKvor(1), run as they stand, in a terminal without a
# display: they show the menu again after each turn until "Beenden", and they end at once with
# one line, instead of running for ever, when WinKvor or the menu file is missing.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

bin="$E2E_TMP/bin"
mkdir -p "$bin"
ln -s "$WINKVOR" "$bin/WinKvor"

# start_loop SOURCE PATH MENU: runs the example (readme or man) in a new pane and directory, with
# the given PATH, and with the README's menu file when MENU is "menu".
start_loop() {
    tt_new_dir
    if [[ "$1" == readme ]]; then readme_block sh; else man_example 1; fi >"$TT_DIR/loop.sh"
    [[ "$3" == menu ]] && write_menu "$TT_DIR/menu.dat" "#Werkzeuge" Editor Rechner "" Beenden
    cat >"$TT_DIR/run.sh" <<SCRIPT
cd $(printf '%q' "$TT_DIR")
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 TERM=tmux-256color PATH=$(printf '%q' "$2") \\
    sh loop.sh >stdout 2>stderr
echo \$? >rc.tmp
mv rc.tmp rc
exec sleep 1000
SCRIPT
    tt_new_session "bash $TT_DIR/run.sh"
}

# source | PATH | menu file | what the loop says on stderr
cases=(
    "readme|/usr/bin:/bin|menu|WinKvor not found"
    "readme|$bin:/usr/bin:/bin|none|menu.dat not readable"
    "man|/usr/bin:/bin|menu|WinKvor not found"
    "man|$bin:/usr/bin:/bin|none|menu.dat not readable"
)
for row in "${cases[@]}"; do
    IFS='|' read -r source path menu said <<<"$row"
    name="$source, $said"
    start_loop "$source" "$path" "$menu"
    tt_wait_exit 10
    check "$name: the loop ends with 1" 1 "$TT_RC"
    check "$name: one line says why" "$said" "$(head -c 300 "$TT_DIR/stderr")"
    check "$name: no menu was shown, so no winkvor.dat" missing "$(tt_state)"
done

# With the menu file: Esc closes the menu with 0 and the loop shows it again; "Beenden" (digit 3,
# button 4) ends the loop.
start_loop readme "$bin:/usr/bin:/bin" menu
check_cmd "readme: the menu comes up in the terminal" wait_until 10 tt_has "Werkzeuge"
tt_keys Escape
saved_zero() { [[ "$(tt_state)" == "$(state_hex 0 0 1)" ]]; }
check_cmd "readme: Esc saves 0" wait_until 10 saved_zero
check_cmd "readme: after Esc the menu comes up again" wait_until 10 tt_has "Werkzeuge"
tt_keys 3
tt_wait_exit 10
check "readme: Beenden ends the loop with 0" 0 "$TT_RC"
check "readme: Beenden (4) saved" "$(state_hex 4 0 1)" "$(tt_state)"

# The README's menu made as the script goes, in bash: "&Beenden" is button 4 (digit 3).
tt_new_dir
readme_block bash >"$TT_DIR/menu.sh"
cat >"$TT_DIR/run.sh" <<SCRIPT
cd $(printf '%q' "$TT_DIR")
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 TERM=tmux-256color PATH=$(printf '%q' "$bin:/usr/bin:/bin") \\
    bash menu.sh >stdout 2>stderr
echo \$? >rc.tmp
mv rc.tmp rc
exec sleep 1000
SCRIPT
tt_new_session "bash $TT_DIR/run.sh"
check_cmd "readme, <(printf ...): the menu comes up" wait_until 10 tt_has "Werkzeuge"
tt_keys 3
tt_wait_exit 10
check "readme, <(printf ...): digit 3 chooses Beenden (4)" 4 "$TT_RC"
check "readme, <(printf ...): nothing on stderr" "" "$(cat "$TT_DIR/stderr")"

tt_finish
