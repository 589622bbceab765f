#!/usr/bin/env bash
# The terminal front end's ways out: time-out, preselection, error mode, signals and a crash,
# and the starts without a usable terminal. Exit codes and winkvor.dat as with the window, and
# the terminal given back every time.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"
put_tt_state() { WK_DIR="$TT_DIR" put_state "$@"; }

# --- time-out and preselection -------------------------------------------------------------
tt_new_dir
tt_start "" "$menu" 1
tt_wait_exit 5
check "1 second without input: 1001 (233 in sh)" 233 "$TT_RC"
check "winkvor.dat holds 1001" "$(state_hex 1001 0 1)" "$(tt_state)"
check_cmd "the terminal's modes come back after the time-out" tt_modes_kept

tt_new_dir
put_tt_state 27 3 0
tt_start "" "$menu" p
check_cmd "p: page 03 with position 7 highlighted" eval '[[ "$(tt_row 7)" == *">6< Programm 3.7"* ]]'
check_cmd "p: the status shows 27" tt_status_ends " 27"
tt_keys Down Enter
tt_wait_exit 5
check "p, Down, Enter: 28" 28 "$TT_RC"
check "style and Immer im Vordergrund kept" "$(state_hex 28 3 0)" "$(tt_state)"

# --- error mode ----------------------------------------------------------------------------
# name | arguments | code on the screen | the stderr line
cases=(
    "no menu file||Fehler 01|WinKvor: Fehler 01: Es wurde keine Menüdatei angegeben."
    "a missing menu file|fehlt.dat|Fehler 02|WinKvor: Fehler 02: Die Menüdatei \"fehlt.dat\" existiert nicht."
)
for row in "${cases[@]}"; do
    IFS='|' read -r name arg code line <<<"$row"
    tt_new_dir
    put_tt_state 15 2 1
    if [[ -n "$arg" ]]; then tt_start "" "$arg"; else tt_start ""; fi
    check_cmd "$name: the screen shows $code" tt_has "$code: Das Programm wurde ohne"
    check_cmd "$name: and the cause" tt_has "${line#WinKvor: }"
    tt_keys 3 Enter
    check_cmd "$name: choices do nothing" tt_still_running
    tt_keys Escape
    tt_wait_exit 5
    check "$name: Esc ends with 0" 0 "$TT_RC"
    check "$name: the line on stderr" "$line" "$(cat "$TT_DIR/stderr")"
    check "$name: winkvor.dat untouched" "$(state_hex 15 2 1)" "$(tt_state)"
done

# A script that passed a time-out never waits for ever, not even on the error screen: it ends
# with 1001 as the menu would, and leaves winkvor.dat as it was.
tt_new_dir
put_tt_state 15 2 1
tt_start "" fehlt.dat 2
check_cmd "a missing menu file with 2 seconds: the error screen" tt_has "Fehler 02"
tt_wait_exit 6
check "a missing menu file with 2 seconds: 1001 (233 in sh)" 233 "$TT_RC"
check "a missing menu file with 2 seconds: winkvor.dat untouched" "$(state_hex 15 2 1)" "$(tt_state)"
check_cmd "a missing menu file with 2 seconds: the terminal's modes come back" tt_modes_kept

# --- the size is the terminal's, not what LINES and COLUMNS say ------------------------------
tt_new_dir
tt_start "LINES=5 COLUMNS=20" "$menu"
check_cmd "LINES=5 COLUMNS=20 on 80 x 24: the menu, not the request to enlarge" \
    eval 'tt_has Errorlevel && ! tt_has vergrößern'
tt_keys 3
tt_wait_exit 5
check "LINES=5 COLUMNS=20 on 80 x 24: 3 chooses 4" 4 "$TT_RC"

# --- signals and a crash -------------------------------------------------------------------
for sig in INT TERM HUP QUIT SEGV; do
    tt_new_dir
    tt_start "" "$menu"
    tt_keys Down
    pid="$(tt_pid)"
    kill -s "$sig" "$pid"
    tt_wait_exit 5
    check "SIG$sig: exit code 255" 255 "$TT_RC"
    check "SIG$sig: no winkvor.dat" missing "$(tt_state)"
    check_cmd "SIG$sig: the terminal's modes come back" tt_modes_kept
    check_cmd "SIG$sig: the screen is given back" tt_screen_given_back
done
tt_new_dir
tt_start "" "$menu"
tt_keys C-c
tt_wait_exit 5
check "Ctrl+C: exit code 255" 255 "$TT_RC"
check_cmd "Ctrl+C: the terminal's modes come back" tt_modes_kept

# --- no usable terminal --------------------------------------------------------------------
# name | how it is started | the line names
cases=(
    "no display and no controlling terminal|setsid -w env -u DISPLAY -u WAYLAND_DISPLAY|kein Terminal (über SSH"
    "--terminal without a controlling terminal|setsid -w env DISPLAY=:99 --terminal|über SSH \"ssh -t\" verwenden"
    "TERM=dumb|env -u DISPLAY -u WAYLAND_DISPLAY TERM=dumb|TERM=dumb kann den Cursor nicht setzen"
    "an unknown TERM|env -u DISPLAY -u WAYLAND_DISPLAY TERM=gibtsnicht|TERM=gibtsnicht ist unbekannt"
    "TERM unset|env -u DISPLAY -u WAYLAND_DISPLAY -u TERM|TERM ist nicht gesetzt"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name how says <<<"$row"
    tt_new_dir
    read -r -a words <<<"$how"
    option=()
    if [[ "${words[-1]}" == --terminal ]]; then
        unset 'words[-1]'
        option=(--terminal)
    fi
    cat >"$TT_DIR/run.sh" <<SCRIPT
cd $(printf '%q' "$TT_DIR")
timeout 10 ${words[*]} $(printf '%q' "$WINKVOR") ${option[*]} $(printf '%q' "$menu") >stdout 2>stderr </dev/null
echo \$? >rc
SCRIPT
    tt_new_session "bash $TT_DIR/run.sh; sleep 1000"
    tt_wait_exit 10
    check "$name: exit code 255" 255 "$TT_RC"
    check "$name: one line on stderr" 1 "$(wc -l <"$TT_DIR/stderr")"
    check_cmd "$name: it says why ($(head -c 200 "$TT_DIR/stderr"))" grep -qF "$says" "$TT_DIR/stderr"
    check_cmd "$name: in plain German, no \"weder ... nicht\"" not grep -q "weder.*nicht angezeigt" \
        "$TT_DIR/stderr"
done

tt_finish
