#!/usr/bin/env bash
# WinKvor.com as a user meets it at Wine's cmd prompt in a tmux pane (Wine's console on a
# terminal), with a display for the window: "WinKvor" typed at the prompt finds WinKvor.com before
# WinKvor.exe in the same folder, the prompt waits for the choice and %errorlevel% is its number;
# a batch file loop calls it; the error line reads right at code page 437; Ctrl+C in its console
# while the window is open ends with 255 and saves nothing.
#
#   bash tests/win32/test_companion.sh WinKvor.com REPO [BUILD_PREFIX]
# shellcheck disable=SC2317 # functions called through wait_until
set -u
com="$1" repo="$2" build_prefix="${3:-}"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
wine_init "$com" "$repo" "$build_prefix"
socket="wkcompanion-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null; wine_cleanup' EXIT

# Both programs in one folder on the PATH, as the ZIP unpacks them.
bin="$E2E_TMP/bin"
mkdir -p "$bin"
cp "$WINKVOR" "$bin/WinKvor.com"
cp "$(dirname "$WINKVOR")/WinKvor.exe" "$bin/WinKvor.exe"

new_workdir
standard_menu "$WK_DIR/m.dat"
printf '@echo off\r\nset n=0\r\n:again\r\nWinKvor m.dat\r\necho choice=%%errorlevel%%\r\n' \
    >"$WK_DIR/loop.bat"
printf 'set /a n+=1\r\nif %%n%% lss 2 goto again\r\necho loop done\r\n' >>"$WK_DIR/loop.bat"
cat >"$WK_DIR/run.sh" <<SH
cd $(printf '%q' "$WK_DIR")
wine cmd /k 'prompt WK\$G & set PATH=$(unix_to_wine "$bin");%PATH%'
exec sleep 1000
SH
tmx new-session -d -x 120 -y 50 "bash $WK_DIR/run.sh"

screen() { tmx capture-pane -p -S -200 | tr -d '\r'; }
# The last line of the pane that holds text.
last_line() { screen | sed '/^ *$/d' | tail -n 1; }
at_prompt() { [[ "$(last_line)" == "WK>" ]]; }
# shows TEXT: the pane holds the text now (asked again at each look of wait_until).
shows() { screen | grep -qF -- "$1"; }
shows_line() { screen | grep -q "^$1"; }
# type TEXT: a command at the prompt, then Enter.
type_line() { tmx send-keys -t 0 -l "$1" && tmx send-keys -t 0 Enter; }
# errorlevel_shown MARK: "echo MARK=%errorlevel%" at the prompt; prints the number shown.
errorlevel_shown() {
    type_line "echo $1=%errorlevel%"
    wait_until 10 shows_line "$1="
    screen | sed -n "s/^$1=//p" | tail -n 1
}

if ! wait_until 60 at_prompt; then
    fail "cmd shows its prompt in the pane" "$(screen | tail -n 10)"
    e2e_finish
    exit
fi

# --- the prompt waits for the choice ------------------------------------------------------------
# Digit 3 chooses the fourth button of page 01.
type_line "WinKvor m.dat"
if wine_window 30; then
    sleep 1
    check "the prompt waits while the window is open" "WK>WinKvor m.dat" "$(last_line)"
    snap "$WK_WID" "${E2E_SHOTS:-$E2E_TMP}/companion-from-prompt.png"
    wine_keys 3
    wait_until 10 wine_main_gone
    wait_until 10 at_prompt
    check "%errorlevel% at the prompt is the choice" 4 "$(errorlevel_shown chosen)"
    check "the choice saved" "$(state_hex 4 0 1)" "$(state_bytes)"
else
    fail "WinKvor m.dat at the prompt shows the window" "$(screen | tail -n 10)"
fi

# The other ends reach the prompt as well: Esc gives 0, the time-out 1001.
# arguments | keys in the window ("-": none) | errorlevel
for case in "m.dat|Escape|0" "m.dat 1|-|1001"; do
    IFS='|' read -r args keys level <<<"$case"
    wait_until 10 at_prompt
    type_line "WinKvor $args"
    if ! wine_window 30; then
        fail "WinKvor $args shows the window" "$(screen | tail -n 10)"
        continue
    fi
    [[ "$keys" == - ]] || wine_keys "$keys"
    wait_until 10 wine_main_gone
    wait_until 10 at_prompt
    check "WinKvor $args: %errorlevel% at the prompt" "$level" "$(errorlevel_shown "end${level}")"
done

# --- "WinKvor" is WinKvor.com: --terminal shows its console menu --------------------------------
wait_until 10 at_prompt
type_line "WinKvor --terminal m.dat"
if wait_until 20 shows "Errorlevel"; then
    pass "WinKvor --terminal shows the console menu of WinKvor.com"
    tmx send-keys -t 0 Escape
    wait_until 10 at_prompt
    check "WinKvor --terminal, Esc: %errorlevel% 0" 0 "$(errorlevel_shown terminal)"
else
    fail "WinKvor --terminal shows the console menu of WinKvor.com" "$(screen | sed "/^ *$/d" | tail -n 30)"
fi

# WinKvor.exe, which a batch file waits for, names the console program instead.
printf '@echo off\r\nWinKvor.exe --terminal m.dat >exe-terminal.txt\r\necho exe=%%errorlevel%%\r\n' \
    >"$WK_DIR/exe-terminal.bat"
type_line "exe-terminal.bat"
wait_until 20 shows_line "exe="
check "WinKvor.exe --terminal ends with 255" 255 "$(screen | sed -n 's/^exe=//p' | tail -n 1)"
# A window program has no console: its redirected line comes in the OEM code page.
check_cmd "WinKvor.exe --terminal names WinKvor.com (OEM code page in a file)" grep -qF \
    'WinKvor.exe zeigt das Menü nur im Fenster; das Menü in der Konsole zeigt "WinKvor --terminal" (WinKvor.com).' \
    <(from_oem "$WK_DIR/exe-terminal.txt")

# A choice that cannot be saved (winkvor.dat is a folder): its line, written while the console
# menu covered the console, stands below the command once the console is back.
mkdir -p "$WK_DIR/unsaved/winkvor.dat"
wait_until 10 at_prompt
type_line "cd unsaved"
wait_until 10 at_prompt
type_line "WinKvor --terminal ..\\m.dat"
if wait_until 20 shows "Errorlevel"; then
    tmx send-keys -t 0 2
    wait_until 10 at_prompt
    check "an unsaved choice still gives its number" 3 "$(errorlevel_shown unsaved)"
    check "the line of the unsaved choice follows the command, after the menu" \
        'WK>WinKvor --terminal ..\m.dat|WinKvor: Die Wahl 3 konnte nicht in "winkvor.dat" gespeichert werden.' \
        "$(screen | grep -F -A1 'WK>WinKvor --terminal ..\m.dat' | tail -n 2 | sed 's/ *$//' |
            paste -sd'|')"
else
    fail "WinKvor --terminal in a folder whose winkvor.dat is a folder" "$(screen | tail -n 10)"
fi
type_line "cd .."

# --- a batch file loop calls WinKvor twice -------------------------------------------------------
type_line "loop.bat"
for key in 1 5; do
    if ! wine_window 30; then
        fail "loop.bat: the window shows for key $key" "$(screen | tail -n 10)"
        break
    fi
    wine_keys "$key"
    wait_until 10 wine_main_gone
done
wait_until 20 shows "loop done"
check "loop.bat got both choices" "choice=2 choice=6" "$(screen | grep '^choice=' | tr '\n' ' ' |
    sed 's/ $//')"

# --- the help and the error line at code page 437 -------------------------------------------
wait_until 10 at_prompt
type_line "chcp 437"
wait_until 10 shows "437"
type_line "WinKvor --help"
wait_until 10 at_prompt
check_cmd "WinKvor --help prints into the console, umlauts and all" \
    grep -qF "Aufruf: WinKvor MENÜDATEI [SEKUNDEN] [p]" <(screen)
check "WinKvor --help opens no window" "" "$(wine_main_shown && echo open)"
check "WinKvor --help ends with 0" 0 "$(errorlevel_shown help)"
type_line "WinKvor fehlt.dat"
if wine_window 30; then
    wine_keys alt+F4
    wait_until 10 wine_main_gone
    wait_until 10 at_prompt
    check_cmd "the error line's umlauts read right at code page 437" \
        grep -qF 'Die Menüdatei "fehlt.dat"' <(screen)
    check "no UTF-8 bytes shown as code page 437 characters" "" "$(screen | grep -F -e '├' -e 'Ã')"
    check "the error window closed with Alt+F4 gives 0" 0 "$(errorlevel_shown errorwindow)"
else
    fail "WinKvor fehlt.dat shows the error window" "$(screen | tail -n 10)"
fi

# --- Ctrl+C while the window is open: 255, nothing saved ----------------------------------------
# Wine's cmd ends itself on Ctrl+C while it waits for any program (ping as well), so WinKvor.com
# runs here in a pane of its own, started by Wine on the terminal: Wine's exit status is its code.
new_workdir
standard_menu "$WK_DIR/m.dat"
put_state 27 2 0
before="$(state_bytes)"
cat >"$WK_DIR/interrupted.sh" <<SH
cd $(printf '%q' "$WK_DIR")
wine $(printf '%q' "$bin/WinKvor.com") m.dat p
echo \$? >rc
exec sleep 1000
SH
tmx new-window -d -t 1 "bash $WK_DIR/interrupted.sh"
if wine_window 30; then
    tmx send-keys -t 1 C-c
    wait_until 10 test -s "$WK_DIR/rc"
    check "Ctrl+C in the console gives 255" 255 "$(cat "$WK_DIR/rc" 2>/dev/null)"
    check "Ctrl+C closes the window" "" "$(wait_until 5 wine_main_gone || echo open)"
    check "Ctrl+C saves nothing" "$before" "$(state_bytes)"
else
    fail "WinKvor.com m.dat p shows the window" "$(tmx capture-pane -p -t 1 | tail -n 10)"
fi
e2e_finish
