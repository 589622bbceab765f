#!/usr/bin/env bash
# Bad starts: without parameters (error 01) and with a missing menu file (error 02) the window
# opens in error mode, where choices, Enter and Esc do nothing, Alt+F4 closes with 0 and
# winkvor.dat is not written; the wide error button opens the help. Without a display the
# program says so in one line and exits with 255.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# name | arguments | the one line on stderr that names the cause
cases=(
    "no parameters||WinKvor: Fehler 01: Es wurde keine Menüdatei angegeben."
    "missing menu file|does-not-exist.dat|WinKvor: Fehler 02: Die Menüdatei \"does-not-exist.dat\" existiert nicht."
    "missing menu file with a time-out and p|does-not-exist.dat 30 p|WinKvor: Fehler 02: Die Menüdatei \"does-not-exist.dat\" existiert nicht."
    "a directory as menu file|.|WinKvor: Fehler 02: Die Menüdatei \".\" ist ein Verzeichnis."
)
for row in "${cases[@]}"; do
    IFS='|' read -r name args message <<<"$row"
    for stored in none kept; do
        new_workdir
        [[ "$stored" == kept ]] && put_state 42 3 0 1 2 3
        before="$(state_bytes)"
        # shellcheck disable=SC2086 # arguments are separate words
        if ! wk_start $args; then
            fail "$name ($stored state file): no window"
            continue
        fi
        wk_key 0 5 Return KP_Enter Escape
        click_button 1
        check_cmd "$name ($stored state file): digits, Enter, Esc, clicks do not end it" \
            wk_still_running 1
        x_key alt+F4
        wk_wait_exit 10
        check "$name ($stored state file): Alt+F4 closes with 0" 0 "$WK_RC"
        check "$name ($stored state file): winkvor.dat untouched" "$before" "$(state_bytes)"
        check "$name ($stored state file): stderr names the cause" "$message" \
            "$(cat "$WK_META/stderr")"
    done
done

# The wide error button opens the help window, also far right of where "?" usually is.
new_workdir
if wk_start; then
    wk_click 400 "$BOTTOM_Y"
    check_cmd "the wide error button opens the help" wait_until 5 help_open
    wk_focus "$(help_window)"
    x_key Escape
    check_cmd "Esc closes the help in error mode" wait_until 5 help_closed
    check_cmd "and the main window stays" wk_still_running 0.5
    wk_key alt+F4
    wk_wait_exit 10
    check "error mode after help: Alt+F4 closes with 0" 0 "$WK_RC"
else
    fail "wide error button: no window"
fi

# Without a display: exit 255 and one line on stderr, never a crash or a hang.
no_display() {
    local menu="$E2E_TMP/menu.dat" out="$E2E_TMP/nodisplay.err" rc
    write_menu "$menu" "#Gruppe" "Eins"
    (cd "$E2E_TMP" && timeout 20 env "$@" "$WINKVOR" "$menu" 2>"$out" >/dev/null)
    rc=$?
    NO_DISPLAY_RC=$rc
    NO_DISPLAY_LINES=$(wc -l <"$out")
    NO_DISPLAY_TEXT=$(head -c 300 "$out")
}
# name | env arguments
cases=(
    "DISPLAY unset|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
    "DISPLAY names no server|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987"
    "xcb forced and no DISPLAY|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name envargs <<<"$row"
    # shellcheck disable=SC2086 # env arguments are separate words
    no_display $envargs
    check "$name: exit code 255" 255 "$NO_DISPLAY_RC"
    check "$name: one line on stderr ($NO_DISPLAY_TEXT)" 1 "$NO_DISPLAY_LINES"
done

real_winkvor="$WINKVOR"
menu_one="$E2E_TMP/one.dat"
write_menu "$menu_one" "#Gruppe" "Eins" "Zwei"
# A session without a runtime directory of its own (cron, su, ssh): the toolkit's complaint
# stays off the caller's stderr. name | environment
cases=(
    "XDG_RUNTIME_DIR unset|-u XDG_RUNTIME_DIR"
    "XDG_RUNTIME_DIR with wrong permissions|XDG_RUNTIME_DIR=/tmp"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name envargs <<<"$row"
    new_workdir
    WINKVOR=/usr/bin/env
    # shellcheck disable=SC2086 # environment arguments are separate words
    wk_start $envargs "$real_winkvor" "$menu_one"
    started=$?
    WINKVOR="$real_winkvor"
    if ((started == 0)); then
        wk_key 1
        wk_wait_exit 10
        check "$name: the window opens and 1 chooses button 2" 2 "$WK_RC"
        check "$name: nothing on stderr" "" "$(cat "$WK_META/stderr")"
    else
        fail "$name: the window opens"
    fi
done

# The X server goes away under an open menu (a logout, a crashed server): Qt then ends the
# process with exit(1), which a script would take for button 1. It must end with 255.
lost_server() {
    local menu="$E2E_TMP/lost.dat" dfile="$E2E_TMP/lost.display" xpid wpid deadline
    write_menu "$menu" "#Gruppe" "Eins"
    Xvfb -displayfd 6 -screen 0 800x600x24 -nolisten tcp -noreset 6>"$dfile" >/dev/null 2>&1 &
    xpid=$!
    if ! wait_until 15 test -s "$dfile"; then
        kill "$xpid" 2>/dev/null
        LOST_RC="no Xvfb"
        return
    fi
    (cd "$E2E_TMP" && DISPLAY=":$(head -n1 "$dfile")" exec "$WINKVOR" "$menu" 2>"$E2E_TMP/lost.err") &
    wpid=$!
    wait_until 15 bash -c "DISPLAY=:$(head -n1 "$dfile") xdotool search --name '^Programm - Manager \$' >/dev/null 2>&1"
    kill "$xpid"
    wait "$xpid" 2>/dev/null
    deadline=$(($(date +%s) + 20))
    while kill -0 "$wpid" 2>/dev/null && (($(date +%s) < deadline)); do sleep 0.1; done
    if kill -0 "$wpid" 2>/dev/null; then
        kill -9 "$wpid"
        LOST_RC="still running"
    else
        wait "$wpid"
        LOST_RC=$?
    fi
}
lost_server
check "X server lost under an open menu: exit code 255" 255 "$LOST_RC"
check "X server lost under an open menu: one line on stderr says so" \
    "WinKvor: Das Fenster kann nicht angezeigt werden: the connection to the display was lost" \
    "$(cat "$E2E_TMP/lost.err")"

e2e_finish
