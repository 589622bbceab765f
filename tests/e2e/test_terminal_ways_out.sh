#!/usr/bin/env bash
# Ways out of the terminal menu that used to leave the terminal raw or hang: output stopped as
# by Ctrl+S, a signal racing a choice (both on a pseudo-terminal of terminal_pty.py), Ctrl+Z and
# fg at a shell's prompt, keys on the "too small" screen, a stray byte in the C locale.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

# --- output stopped, a racing signal ---------------------------------------------------------
while IFS= read -r line; do
    case "$line" in
    "ok - "*) pass "${line#ok - }" ;;
    "not ok - "*) fail "${line#not ok - }" ;;
    esac
done < <(/usr/bin/python3 "$(dirname "$0")/terminal_pty.py" "$WINKVOR" "$E2E_TMP" 2>&1)

menu="$E2E_TMP/menu.dat"
write_menu "$menu" "#Werkzeuge" "Editor" "Rechner" "" "&Beenden"

# --- Ctrl+Z and fg at an interactive shell's prompt --------------------------------------------
tt_new_dir
tt_new_session "cd $(printf '%q' "$TT_DIR") && exec bash --norc --noprofile -i"
wait_until 5 tt_has '$'
shell() { tt_literal "$1" && tt_keys Enter; }
shell "stty -g >before"
shell "$(printf '%q' "$WINKVOR") --terminal $(printf '%q' "$menu")"
wait_until 5 tt_has 'Errorlevel'
tt_keys C-z
check_cmd "Ctrl+Z stops the menu" wait_until 5 tt_has 'Stopped'
check "while stopped: the alternate screen is left, the cursor shown" "01" \
    "$(tmx display -p '#{alternate_on}#{cursor_flag}')"
shell "stty -g >during"
wait_until 3 test -s "$TT_DIR/during"
check "while stopped: the shell has its modes" "$(cat "$TT_DIR/before")" "$(cat "$TT_DIR/during")"
shell "fg"
check_cmd "fg shows the menu again" wait_until 5 tt_has 'Errorlevel'
check "after fg: alternate screen, hidden cursor, pointer reports" "101" \
    "$(tmx display -p '#{alternate_on}#{cursor_flag}#{mouse_any_flag}')"
tt_keys Down Enter
check_cmd "after fg the menu has ended" wait_until 5 eval '! tt_has Errorlevel'
shell 'echo $? >rc; stty -g >after'
wait_until 3 test -s "$TT_DIR/after"
check "after fg, Down and Enter choose 2" 2 "$(cat "$TT_DIR/rc" 2>/dev/null)"
check "after fg the shell's modes come back" "$(cat "$TT_DIR/before")" "$(cat "$TT_DIR/after")"

# --- the "too small" screen: only Esc acts -------------------------------------------------------
TT_COLS=79
tt_new_dir
tt_start "" "$menu"
check_cmd "79 columns: the request to enlarge" tt_has '80'
tt_keys Down 3 Enter
check_cmd "79 columns: Down, 3 and Enter choose nothing" tt_still_running
tt_keys Escape
tt_wait_exit 5
check "79 columns: Esc ends without a choice" 0 "$TT_RC"
TT_COLS=80

# --- a byte that is no character in the C locale costs no later key --------------------------------
tt_new_dir
tt_start "LC_ALL=C" "$menu"
tmx send-keys -H e4 80 ff
tt_keys 3
tt_wait_exit 5
check "C locale: after stray bytes, 3 chooses 4 at once" 4 "$TT_RC"
check_cmd "C locale: the terminal's modes come back" tt_modes_kept

# --- the cursor follows the selection; the small menu closes after "Toggle Style" -----------------
tt_new_dir
tt_start "" "$menu"
cursor() { tmx display -p '#{cursor_x},#{cursor_y}'; }
check "the cursor stands on the highlighted digit" "1,5" "$(cursor)"
tt_keys Down Right
check_cmd "it follows the selection to position 7" wait_until 3 eval '[[ "$(cursor)" == "41,7" ]]'
tt_keys F2
check_cmd "F2 opens the small menu" tt_wait_text "Toggle Style"
tt_keys Down
check_cmd "the cursor stands on its highlighted item" wait_until 3 eval '[[ "$(tt_row "$(cursor | cut -d, -f2)")" == *"Toggle Style"* ]]'
tt_keys Enter
check_cmd "Toggle Style closes the small menu" wait_until 3 eval '! tt_has "Toggle Style"'
tt_keys Escape
tt_wait_exit 5
check "Toggle Style: the style is saved" "$(state_hex 0 1 1)" "$(tt_state)"

# --- a quick click: motion, press and release in one read ------------------------------------------
tt_new_dir
tt_start "" "$menu"
tt_literal $'\e[<35;6;8M\e[<0;6;8M\e[<0;6;8m'
tt_wait_exit 5
check "a click without a hold right after a move chooses (position 2)" 2 "$TT_RC"

# --- stderr on the terminal, and a terminal without an alternate screen ----------------------------
# run_on_pane ARGS...: WinKvor with stderr on the pane, then a line of the shell's own output.
run_on_pane() {
    local args="" a
    for a in "$@"; do args+=" $(printf '%q' "$a")"; done
    tt_new_session "cd $(printf '%q' "$TT_DIR") && env -u DISPLAY -u WAYLAND_DISPLAY \
        LC_ALL=C.UTF-8 TERM=tmux-256color $(printf '%q' "$WINKVOR")$args; echo \$? >rc; \
        echo NEXT-OUTPUT; exec sleep 1000"
    wait_until 5 tt_has 'Errorlevel'
}
tt_new_dir
mkdir "$TT_DIR/winkvor.dat" # the choice cannot be saved
run_on_pane --terminal "$menu"
tt_keys 3
wait_until 5 tt_has 'NEXT-OUTPUT'
check "unsaved choice: the exit code" 4 "$(cat "$TT_DIR/rc" 2>/dev/null)"
check_cmd "unsaved choice: its warning can be read after the end" tt_has 'gespeichert werden'

# --- a winkvor.dat link in a sticky folder everybody may write (as /tmp) ---------------------------
# Another user's link is not followed: its target keeps its content, the choice its number, and
# one line says that it was not saved. The user's own link is written through.
if [[ $(id -u) == 0 ]]; then
    target="$E2E_TMP/target.dat"
    printf 'keep' >"$target"
    tt_new_dir
    chmod 1777 "$TT_DIR"
    ln -s "$target" "$TT_DIR/winkvor.dat"
    chown -h 65534:65534 "$TT_DIR/winkvor.dat"
    run_on_pane --terminal "$menu"
    tt_keys 3
    wait_until 5 tt_has 'NEXT-OUTPUT'
    check "another user's link: the exit code" 4 "$(cat "$TT_DIR/rc" 2>/dev/null)"
    check "another user's link: its target is not written" keep "$(cat "$target")"
    check_cmd "another user's link: a line says the choice was not saved" tt_has 'gespeichert werden'
    chown -h 0:0 "$TT_DIR/winkvor.dat"
    run_on_pane --terminal "$menu"
    tt_keys 3
    wait_until 5 tt_has 'NEXT-OUTPUT'
    check "the user's own link: the exit code" 4 "$(cat "$TT_DIR/rc" 2>/dev/null)"
    check "the user's own link: written through" "$(state_hex 4 0 1)" "$(state_bytes "$TT_DIR")"
else
    echo "# skipped: a link of another user in a sticky folder needs root to give the link away"
fi

printf 'set -g alternate-screen off\n' >>"$E2E_TMP/tmux.conf"
tt_new_dir
run_on_pane --terminal "$menu"
tt_keys Escape
check_cmd "no alternate screen: the shell's next output comes" wait_until 5 tt_has 'NEXT-OUTPUT'
check_cmd "no alternate screen: it starts at the left edge" eval 'tt_screen | grep -q "^NEXT-OUTPUT"'
# The pane as text, for a look at how the terminal is left.
[[ -n "${E2E_SHOTS:-}" ]] && mkdir -p "$E2E_SHOTS" && tt_screen >"$E2E_SHOTS/terminal-after-end-no-alternate-screen.txt"
sed -i '/alternate-screen off/d' "$E2E_TMP/tmux.conf"

tt_finish
