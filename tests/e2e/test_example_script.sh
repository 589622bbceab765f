#!/usr/bin/env bash
# examples/beispiel.sh as a real caller: the script starts WinKvor, branches on its exit
# status, runs the chosen command, waits at its pause prompt and starts the menu again. The
# test plays the user: keys in each menu window, Enter at the prompt through a FIFO on the
# script's stdin.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

script="$REPO/examples/beispiel.sh"
log="$E2E_TMP/beispiel.log"
fifo="$E2E_TMP/beispiel.in"
mkfifo "$fifo"
exec 3<>"$fifo" # held open, so the script's read waits for a line instead of seeing the end

new_workdir
(cd "$WK_DIR" && WINKVOR="$WINKVOR" exec sh "$script" <"$fifo" >"$log" 2>&1) &
script_pid=$!
E2E_STARTED_PIDS+=("$script_pid")

script_done() { ! kill -0 "$script_pid" 2>/dev/null; }
log_has() { grep -qF -- "$1" "$log"; }

# next_menu: waits for the next menu window (a new WinKvor process) and focuses it.
last_pid=""
# shellcheck disable=SC2034 # WK_WID and WK_PID are read by lib.sh (wk_focus)
new_menu_shown() {
    local w pid
    for w in $(xdotool search --onlyvisible --name '^Programm - Manager $' 2>/dev/null); do
        pid="$(xdotool getwindowpid "$w" 2>/dev/null)"
        if [[ -n "$pid" && "$pid" != "$last_pid" ]]; then
            WK_WID="$w"
            WK_PID="$pid"
            return 0
        fi
    done
    return 1
}
next_menu() {
    wait_until 20 new_menu_shown || return 1
    last_pid="$WK_PID"
    E2E_STARTED_PIDS+=("$WK_PID")
    wk_focus
}
menu_gone() { ! kill -0 "$WK_PID" 2>/dev/null; }

# choose NAME KEY: in the next menu window, presses KEY and waits for that WinKvor to end.
choose() {
    if next_menu; then
        x_key "$2"
        check_cmd "$1" wait_until 10 menu_gone
    else
        fail "$1: no menu window" "script output: $(tr '\n' ' ' <"$log" | head -c 300)"
    fi
}

choose "main menu: 0 opens the submenu (1)" 0
choose "submenu: 0 runs uname -a (1)" 0
check_cmd "the script shows what uname -a printed" wait_until 10 log_has "$(uname -a)"
check_cmd "the script waits at the pause: no new menu" not wait_until 1 new_menu_shown
check_cmd "the script is still running at the pause" not script_done
echo >&3
choose "submenu again after the pause: 9 goes back (10)" 9
choose "main menu again: 9 ends (10)" 9
if wait_until 15 script_done; then
    wait "$script_pid"
    check "the script ends with status 0" 0 "$?"
else
    fail "the script ends" "still running; output: $(tr '\n' ' ' <"$log" | head -c 300)"
fi
check "winkvor.dat holds the last choice, 10" "$(state_hex 10 0 1)" "$(state_bytes)"

# Without a display WinKvor exits with 255; the script stops with a message instead of
# starting the menu again and again.
new_workdir
(cd "$WK_DIR" && timeout 20 env -u DISPLAY WINKVOR="$WINKVOR" sh "$script" </dev/null \
    >"$E2E_TMP/nodisplay.log" 2>&1)
rc=$?
check "no display: the script stops with status 1" 1 "$rc"
check_cmd "no display: the script says why" grep -q "status 255" "$E2E_TMP/nodisplay.log"

# A copy of the script whose submenu file is missing stops before the first menu, with a
# message, instead of showing the error window again and again.
copy="$E2E_TMP/copy"
mkdir -p "$copy"
cp "$script" "$REPO/examples/menue1-linux.dat" "$copy/"
new_workdir
(cd "$WK_DIR" && timeout 20 env WINKVOR="$WINKVOR" sh "$copy/beispiel.sh" </dev/null \
    >"$E2E_TMP/missing.log" 2>&1)
rc=$?
check "missing menue2-linux.dat: the script stops with status 1" 1 "$rc"
check_cmd "missing menue2-linux.dat: the script names the file" \
    grep -q "menu file $copy/menue2-linux.dat is missing" "$E2E_TMP/missing.log"
check "missing menue2-linux.dat: no menu was shown, so no winkvor.dat" missing "$(state_bytes)"

e2e_finish
