#!/usr/bin/env bash
# The console menu of WinKvor.com as a user at Wine's cmd prompt sees it: cmd in a tmux pane of
# 80 x 25 (Wine's console on a terminal), keys by send-keys, the screen by capture-pane. The
# exit code at the prompt, the state file, the time-out, Esc and Ctrl+C, and the console's text
# as it was before the menu.
#
#   bash tests/win32/test_console_menu.sh WINKVOR.COM REPO [BUILD_PREFIX [RESIZE_CONSOLE.EXE]]
set -u
exe="$1" repo="$2" build_prefix="${3:-}" resize_program="${4:-}"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
wine_init "$exe" "$repo" "$build_prefix"
socket="wkconsolemenu-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null; wine_cleanup' EXIT

new_workdir
write_menu "$WK_DIR/m.dat" "#Werkzeuge" "Editor" "&Rechner" "Drei" "#Zweite Seite" "A" "B"
com="$(unix_to_wine "$WINKVOR")"
cat >"$WK_DIR/run.sh" <<SH
cd $(printf '%q' "$WK_DIR")
exec wine cmd
SH
tmx new-session -d -x 80 -y 25 "bash $WK_DIR/run.sh"
screen() { tmx capture-pane -p; }
shows() { screen | grep -qF -- "$1"; }
send_line() { tmx send-keys -l -- "$1" && tmx send-keys Enter; }
# run_menu ARGS: starts the console menu and waits until its first page is drawn.
run_menu() {
    send_line "\"$com\" $1"
    wait_until 30 shows "Errorlevel" && return
    fail "the console menu starts with: $1" "$(screen)"
    return 1
}
# exit_code TAG: once the menu has gone, asks cmd for %errorlevel% and reads it from the screen.
menu_gone() { ! shows "Errorlevel"; }
exit_code() {
    wait_until 20 menu_gone || return
    send_line "echo $1=%errorlevel%"
    wait_until 20 shows "$1=" || return
    screen | grep -o "^$1=[0-9]*" | tail -n 1 | cut -d= -f2
}

if ! wait_until 60 shows ">"; then
    fail "cmd shows its prompt in the pane" "$(screen)"
    e2e_finish
fi
send_line "echo vorher-sichtbar"
wait_until 10 shows "vorher-sichtbar"

# A digit chooses: the number at the prompt, the state file written.
if run_menu "--terminal m.dat"; then
    check_cmd "the first page's title is on the screen" grep -qF "Werkzeuge" <<<"$(screen)"
    check_cmd "a button's caption is on the screen" grep -qF "Rechner" <<<"$(screen)"
    tmx send-keys 2
    check "digit 2 gives 3 at the prompt" 3 "$(exit_code a)"
    check "the state file holds 3" "$(state_hex 3 0 1 | cut -c1-11)" "$(state_bytes | cut -c1-11)"
    check_cmd "the text from before the menu is back" grep -qF "vorher-sichtbar" <<<"$(screen)"
    check "no menu text stays on the screen" "" "$(screen | grep -F 'Rechner')"
fi

# Keys: Page Down, Down, Enter choose the second button of page 2.
if run_menu "--terminal m.dat"; then
    tmx send-keys PageDown
    wait_until 10 shows "Zweite Seite"
    tmx send-keys Down Enter
    check "Page Down, Down, Enter give 12" 12 "$(exit_code b)"
fi

# "p": the stored choice is preselected, Enter takes it again.
if run_menu "--terminal m.dat 60 p"; then
    tmx send-keys Enter
    check "with p, Enter chooses the stored 12" 12 "$(exit_code c)"
fi

# Esc leaves without a choice.
if run_menu "--terminal m.dat"; then
    tmx send-keys Escape
    check "Esc gives 0" 0 "$(exit_code d)"
fi

# A size change redraws the whole menu for the new size: below the minimum the request to
# enlarge, and the menu again at the old size, none of it shifted or wrapped. Wine's console on a
# terminal does not pass a resized pane on, so resize_console changes the console's size as a
# resized console window does, each time once the test creates its marker.
row_of() { screen | grep -nF -- "$1" | head -n 1 | cut -d: -f1; }
resize="$(unix_to_wine "${resize_program:-none}")"
if [[ -n "$resize_program" ]]; then
    send_line "start /b \"\" \"$resize\" small 60 20 & start /b \"\" \"$resize\" large 80 25"
fi
if [[ -n "$resize_program" ]] && run_menu "--terminal m.dat"; then
    touch "$WK_DIR/small"
    check_cmd "60 x 20: the request to enlarge" wait_until 10 shows "vergrößern"
    # (the pane beyond the console's 60 x 20 keeps what Wine drew there before)
    check "60 x 20: no menu row is left over" "" "$(screen | head -n 20 | cut -c1-60 | grep -F 'Errorlevel')"
    touch "$WK_DIR/large"
    check_cmd "80 x 25 again: the menu" wait_until 10 shows "Errorlevel"
    check "80 x 25 again: the tabs in the first row" 1 "$(row_of "[01]")"
    check "80 x 25 again: the page title once" 1 "$(screen | grep -cF Werkzeuge)"
    check "80 x 25 again: no request to enlarge is left over" "" "$(screen | grep -F vergrößern)"
    tmx send-keys 2
    check "after the size changes, 2 gives 3" 3 "$(exit_code r)"
fi

# The time-out.
if run_menu "--terminal m.dat 2"; then
    check "the time-out gives 1001" 1001 "$(exit_code e)"
fi

# Ctrl+C ends with 255, saves nothing, and gives the console back. Wine's cmd ends itself on
# Ctrl+C (with choice.exe as well), so here the menu runs straight from a shell in a pane of its
# own; Wine's console there starts empty, so what must come back is a working shell line.
before="$(state_bytes)"
bash_pane() { tmx capture-pane -p -t ctrlc; }
bash_pane_shows() { bash_pane | grep -qF -- "$1"; }
tmx new-window -d -n ctrlc "bash --norc"
sleep 1
tmx send-keys -t ctrlc -l -- "cd $(printf '%q' "$WK_DIR"); wine $(printf '%q' "$WINKVOR") --terminal m.dat; echo rc=\$?"
tmx send-keys -t ctrlc Enter
if wait_until 30 bash_pane_shows "Werkzeuge"; then
    tmx send-keys -t ctrlc C-c
    if wait_until 20 bash_pane_shows "rc="; then
        check "Ctrl+C gives 255" "rc=255" "$(bash_pane | grep -o 'rc=[0-9]*' | tail -n 1)"
        check "Ctrl+C saves nothing" "$before" "$(state_bytes)"
        check "no menu text stays on the screen" "" "$(bash_pane | grep -F 'Rechner')"
        tmx send-keys -t ctrlc -l "echo typed-back" && tmx send-keys -t ctrlc Enter
        check_cmd "the shell reads and echoes keys again" wait_until 10 bash_pane_shows "typed-back"
    else
        fail "Ctrl+C ends the menu" "$(bash_pane)"
    fi
else
    fail "the console menu starts from a shell" "$(bash_pane)"
fi
# Where no window can be created (Wine without an X display), WinKvor.com has its console:
# the menu is shown there, not one line and 255.
nodisplay_pane() { tmx capture-pane -p -t nodisplay; }
nodisplay_shows() { nodisplay_pane | grep -qF -- "$1"; }
tmx new-window -d -n nodisplay "cd $(printf '%q' "$WK_DIR") && env -u DISPLAY wine $(printf '%q' "$WINKVOR") m.dat; echo rc=\$?; exec sleep 1000"
if wait_until 30 nodisplay_shows "Werkzeuge"; then
    tmx send-keys -t nodisplay 1
    check_cmd "no X display: the console menu chooses" wait_until 20 nodisplay_shows "rc="
    check "no X display: 1 gives 2" "rc=2" "$(nodisplay_pane | grep -o 'rc=[0-9]*' | tail -n 1)"
else
    fail "no X display: WinKvor.com shows the console menu" "$(nodisplay_pane)"
fi
if [[ -n "${E2E_SHOTS:-}" ]]; then
    screen >"$E2E_SHOTS/console_menu_after.txt"
fi
e2e_finish
