#!/usr/bin/env bash
# The inactivity time-out: with TIMEOUT n the program ends after n seconds without input with
# exit code 1001 (233 in a POSIX shell) and last number 1001 in winkvor.dat; keys and mouse
# movement in either window restart the count; in error mode it ends the error window alike,
# writing nothing.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# ms_since T: milliseconds since the time T (from now_ms).
ms_since() { echo $(($(now_ms) - $1)); }

# Left alone, the program ends after the time-out.
new_workdir
put_state 7 2 0 9 9 9
if wk_start "$menu" 2; then
    shown=$(now_ms)
    wk_wait_exit 8
    check "time-out 2: exit code 1001 as 233" 233 "$WK_RC"
    check_range "time-out 2: ends 1.5 to 4 s after the window shows" 1500 4000 "$(ms_since "$shown")"
    check "time-out 2: last number 1001, the rest kept" "$(state_hex 1001 2 0 9 9 9)" "$(state_bytes)"
else
    fail "time-out 2: no window"
fi

# Input every second for 5 s keeps a 3 s time-out from running out; afterwards it runs out.
# keep_alive_ACTION is called once a second.
keep_alive_key() { x_key Down; }
keep_alive_mouse() { wk_move $((100 + 20 * $1)) 20; }
keep_alive_help_key() { x_key Tab; }

# name | action | open help first
cases=(
    "keys in the main window|key|no"
    "mouse movement in the main window|mouse|no"
    "keys in the help window|help_key|yes"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name action help <<<"$row"
    new_workdir
    if ! wk_start "$menu" 3; then
        fail "$name: no window"
        continue
    fi
    if [[ "$help" == yes ]]; then
        wk_key F1
        wait_until 5 help_open && wk_focus "$(help_window)"
    fi
    for i in 1 2 3 4 5 6; do
        sleep 1
        "keep_alive_$action" "$i"
    done
    last_input=$(now_ms)
    if wk_running; then
        pass "$name: still running after 6 s with a 3 s time-out"
    else
        fail "$name: still running after 6 s with a 3 s time-out" "exit code $(cat "$WK_META/rc")"
    fi
    wk_wait_exit 8
    check "$name: then the time-out ends it with 233" 233 "$WK_RC"
    check_range "$name: 2.5 to 5 s after the last input" 2500 5000 "$(ms_since "$last_input")"
    read -r -a bytes <<<"$(state_bytes)"
    check "$name: last number 1001" "e9 03 00 00" "${bytes[*]:0:4}"
done

# In error mode the time-out bounds the error window too, so an unattended script never waits
# for ever: it ends with 1001 and writes nothing.
new_workdir
if wk_start does-not-exist.dat 2; then
    shown=$(now_ms)
    wk_wait_exit 8
    check "error mode with time-out 2: exit code 1001 as 233" 233 "$WK_RC"
    check_range "error mode with time-out 2: ends 1.5 to 5 s after the window shows" 1500 5000 \
        "$(ms_since "$shown")"
    check "error mode: winkvor.dat not written" missing "$(state_bytes)"
else
    fail "error mode with time-out: no window"
fi

e2e_finish
