#!/usr/bin/env bash
# WinKvor.exe as its users run it: batch files in Wine's cmd, which waits for the program and
# branches on its errorlevel, driven with real keys and clicks (xdotool) in a private Xvfb.
#
#   bash tests/win32/test_batch.sh WinKvor.exe REPO hold_open.exe [BUILD_PREFIX]
# shellcheck disable=SC2317 # functions called through wait_until and check_cmd
set -u
exe="$1" repo="$2" build_prefix="${4:-}"
hold_open="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
wine_init "$exe" "$repo" "$build_prefix"

EXE_W="$(unix_to_wine "$WINKVOR")"

# A batch file that calls WinKvor with its arguments and reports the errorlevel and the branch
# that "if errorlevel" takes, tested from the highest number down.
write_branching_bat() {
    local file="$1/test.bat"
    shift
    {
        echo '@echo off'
        echo "\"$EXE_W\" $*"
        echo 'echo errorlevel=%ERRORLEVEL%'
        echo 'if errorlevel 1001 goto timeout'
        echo 'if errorlevel 200 goto last'
        echo 'if errorlevel 27 goto upper'
        echo 'if errorlevel 1 goto chosen'
        echo 'echo branch=none'
        echo 'goto end'
        echo ':timeout'
        echo 'echo branch=timeout'
        echo 'goto end'
        echo ':last'
        echo 'echo branch=200'
        echo 'goto end'
        echo ':upper'
        echo 'echo branch=27-199'
        echo 'goto end'
        echo ':chosen'
        echo 'echo branch=1-26'
        echo ':end'
    } | sed 's/$/\r/' >"$file"
}

# run_case NAME "ARGS" "ACTION" ERRORLEVEL BRANCH [STATE_BYTES]: one start of WinKvor from a batch
# file; ACTION is run once the window is there (keys: "keys 3", clicks: "click X Y").
run_case() {
    local name="$1" bat_args="$2" action="$3" level="$4" branch="$5" state="${6:-}"
    new_workdir
    standard_menu "$WK_DIR/menu.dat"
    # shellcheck disable=SC2086 # arguments are separate words
    write_branching_bat "$WK_DIR" $bat_args
    wine_batch "$WK_DIR" test.bat
    if ! wine_window 20; then
        fail "$name: the window appears" "$(wb_out)"
        wb_wait_exit 1
        return
    fi
    case "$action" in
    keys\ *)
        # shellcheck disable=SC2086 # keys are separate words
        wine_keys ${action#keys }
        ;;
    click\ *)
        # shellcheck disable=SC2086 # coordinates are separate words
        wk_click ${action#click }
        ;;
    wait) ;;
    esac
    wb_wait_exit 20
    check "$name: errorlevel in cmd" "errorlevel=$level" "$(wb_out | grep '^errorlevel=')"
    check "$name: branch taken" "branch=$branch" "$(wb_out | grep '^branch=')"
    if [[ -n "$state" ]]; then
        check "$name: winkvor.dat" "$state" "$(state_bytes)"
    fi
    wait_until 5 wine_main_gone
}

# --- errorlevels and branches, keys and clicks --------------------------------------------------

read -r b7x b7y <<<"$(button_xy 7)"
run_case "digit 3" "menu.dat" "keys 3" 4 1-26 "$(state_hex 4 0 1)"
run_case "two pages on, digit 6" "menu.dat" "keys Next Next 6" 27 27-199 "$(state_hex 27 0 1)"
run_case "End, digit 9" "menu.dat" "keys End 9" 200 200 "$(state_hex 200 0 1)"
run_case "arrows and Enter" "menu.dat" "keys Right Down Return" 7 1-26
run_case "click on button 7" "menu.dat" "click $b7x $b7y" 7 1-26 "$(state_hex 7 0 1)"
run_case "Esc" "menu.dat" "keys Escape" 0 none "$(state_hex 0 0 1)"
run_case "Alt+F4" "menu.dat" "keys alt+F4" 0 none "$(state_hex 0 0 1)"
run_case "time-out: 1001 arrives whole" "menu.dat 5" "wait" 1001 timeout "$(state_hex 1001 0 1)"

# An accelerator: typing w or Alt+W chooses "&Word" (position 2).
new_workdir
write_menu "$WK_DIR/menu.dat" "#Gruppe" "Eins" "&Word"
for keys in w alt+w; do
    rm -f "$WK_DIR/winkvor.dat"
    write_branching_bat "$WK_DIR" menu.dat
    wine_batch "$WK_DIR" test.bat
    if wine_window 20; then
        wine_keys "$keys"
    fi
    wb_wait_exit 20
    check "accelerator $keys: errorlevel" "errorlevel=2" "$(wb_out | grep '^errorlevel=')"
    wait_until 5 wine_main_gone
done

# The preselection: the last choice comes back with p, and Enter takes it again.
new_workdir
standard_menu "$WK_DIR/menu.dat"
put_state 15 3 0
write_branching_bat "$WK_DIR" menu.dat p
wine_batch "$WK_DIR" test.bat
wine_window 20 && wine_keys Return
wb_wait_exit 20
check "preselected 15, Enter: errorlevel" "errorlevel=15" "$(wb_out | grep '^errorlevel=')"
check "preselected 15: style and on-top kept" "$(state_hex 15 3 0)" "$(state_bytes)"
wait_until 5 wine_main_gone

# --- pop-up menu, help window, tabs ----------------------------------------------------------------

# start_plain: a fresh directory with the standard menu, the branching batch file started.
start_plain() {
    new_workdir
    standard_menu "$WK_DIR/menu.dat"
    write_branching_bat "$WK_DIR" menu.dat
    wine_batch "$WK_DIR" test.bat
    wine_window 20
}

menu_case() {
    local name="$1" open="$2" picks="$3" state="$4" above="$5"
    if ! start_plain; then
        fail "$name: the window appears" "$(wb_out)"
        return
    fi
    case "$open" in
    right-click) wk_click 300 55 3 ;;
    *) wine_keys "$open" ;;
    esac
    sleep 0.8 # the menu is an override-redirect window of Wine's
    # shellcheck disable=SC2086 # keys are separate words
    x_key $picks
    sleep 0.5
    if [[ "$above" == yes ]]; then
        check_cmd "$name: the window stays on top" is_above "$WK_WID"
    else
        check_cmd "$name: the window is no longer on top" not is_above "$WK_WID"
    fi
    wine_keys Escape
    wb_wait_exit 20
    check "$name: winkvor.dat" "$state" "$(state_bytes)"
    wait_until 5 wine_main_gone
}

menu_case "right-click, Immer im Vordergrund" right-click "Down Down Return" "$(state_hex 0 0 0)" no
menu_case "Shift+F10, Toggle Style" shift+F10 "Down Return" "$(state_hex 0 1 1)" yes
menu_case "Menu key, Toggle Style" Menu "Down Return" "$(state_hex 0 1 1)" yes

help_title() { xdotool search --onlyvisible --name '^Programm - Manager - Hilfe$' 2>/dev/null | head -n1; }
help_up() { [[ -n "$(help_title)" ]]; }
if start_plain; then
    wine_keys F1
    if wait_until 10 help_up; then
        wk_focus "$(help_title)"
        xdotool key --delay 60 ctrl+Tab ctrl+Next Return
        check_cmd "help: Enter presses OK after Ctrl+Tab and Ctrl+Page Down" wait_until 5 not help_up
        check_cmd "help: the main window stays" not wb_exited
        wine_keys F1
        wait_until 10 help_up && wk_focus "$(help_title)" && xdotool key Return
        check_cmd "help: Enter presses OK at the second opening too" wait_until 5 not help_up
    else
        fail "help: F1 opens the help window"
    fi
    wine_keys Escape
    wb_wait_exit 20
    check "help, then Esc: errorlevel" "errorlevel=0" "$(wb_out | grep '^errorlevel=')"
    wait_until 5 wine_main_gone
fi

if start_plain; then
    read -r tx ty <<<"$(tab_xy 7)"
    wk_click "$tx" "$ty"
    sleep 0.3
    wine_keys 0
    wb_wait_exit 20
    check "tab 07 clicked, digit 0: errorlevel" "errorlevel=61" "$(wb_out | grep '^errorlevel=')"
    wait_until 5 wine_main_gone
fi

# The status field's tooltip: a window of Wine's own, override-redirect, once the pointer rests.
tooltip_shown() {
    local w
    for w in $(xdotool search --onlyvisible --class '^winkvor\.exe$' 2>/dev/null); do
        [[ "$w" != "$WK_WID" ]] && xwininfo -id "$w" | grep -q 'Override Redirect State: yes' &&
            return 0
    done
    return 1
}
if start_plain; then
    read -r sx sy _ _ <<<"$STATUS_RECT"
    check_cmd "no tooltip before the pointer rests on the status field" not tooltip_shown
    wk_move $((sx + 20)) $((sy + 8))
    sleep 0.3
    wk_move $((sx + 25)) $((sy + 9))
    check_cmd "the status field shows its tooltip" wait_until 5 tooltip_shown
    wine_keys Escape
    wb_wait_exit 20
    wait_until 5 wine_main_gone
fi

# --- error mode ---------------------------------------------------------------------------------

error_case() {
    local name="$1" bat_args="$2"
    put_state 27 3 1 9 9 9
    local before
    before="$(state_bytes)"
    write_branching_bat "$WK_DIR" "$bat_args"
    wine_batch "$WK_DIR" test.bat
    if ! wine_window 20; then
        fail "$name: the window appears" "$(wb_out)"
        return
    fi
    wine_keys 3 Return Escape
    check_cmd "$name: digits, Enter and Esc do not end it" not wait_until 1 wb_exited
    wine_keys alt+F4
    wb_wait_exit 20
    check "$name: Alt+F4 gives errorlevel 0" "errorlevel=0" "$(wb_out | grep '^errorlevel=')"
    check "$name: winkvor.dat untouched" "$before" "$(state_bytes)"
    wait_until 5 wine_main_gone
}

new_workdir
error_case "missing menu file" "missing.dat"

new_workdir
standard_menu "$WK_DIR/menu.dat"
(cd "$WK_DIR" && wine "$hold_open" write menu.dat ready release >/dev/null 2>&1) &
if wait_until 20 test -f "$WK_DIR/ready"; then
    error_case "menu file held open for writing by another program" "menu.dat"
else
    fail "the helper holds the menu file open"
fi
touch "$WK_DIR/release"

# --- the example batch file ---------------------------------------------------------------------

# As unpacked from the ZIP: WinKvor.exe one folder above examples\, neither on the PATH, and cmd
# in another directory (which gets winkvor.dat). Main menu -> submenu ("> Untermenü
# Systeminformationen <", digit 0) -> "> Version Betriebssystem <" (digit 0, runs ver) -> submenu
# again -> "> Zurück <" (digit 9) -> main menu -> "> ENDE <" (digit 9).
new_workdir
unpacked="$WK_DIR/winkvor-windows-x64"
mkdir -p "$unpacked/examples"
cp "$repo/examples/beispiel.bat" "$repo/examples/menue1.dat" "$repo/examples/menue2.dat" \
    "$unpacked/examples/"
cp "$WINKVOR" "$unpacked/WinKvor.exe"
cp "$(dirname "$WINKVOR")/WinKvor.com" "$unpacked/WinKvor.com"
wine_batch "$WK_DIR" 'winkvor-windows-x64\examples\beispiel.bat'
steps=("main menu:0" "submenu:0" "submenu after ver:9" "main menu again:9")
for step in "${steps[@]}"; do
    name="${step%%:*}" key="${step##*:}"
    if ! wine_window 20; then
        fail "beispiel.bat: $name shows" "$(wb_out)"
        break
    fi
    snap "$WK_WID" "$E2E_TMP/beispiel.png"
    wine_keys "$key"
    wait_until 10 wine_main_gone
done
wb_wait_exit 20
check "beispiel.bat ends after > ENDE < (cmd ends with its errorlevel)" 10 "$WB_RC"
ver_lines="$(wb_out | grep -c 'Microsoft Windows [0-9]')"
check_range "beispiel.bat ran ver once (its output)" 1 3 "$ver_lines"
check "beispiel.bat took no other command (no dir, tree, vol or set output)" 0 \
    "$(wb_out | grep -ci 'Volume\|Directory of\|Verzeichnis\|PATH=')"
check "beispiel.bat: last choice 10 saved" "$(state_hex 10 0 1)" "$(state_bytes)"
check_cmd "beispiel.bat says how to end it" grep -q 'Beenden: im Menue "> ENDE <"' <(wb_out)

# Without one of its menu files beispiel.bat stops with one line before the first menu, instead
# of showing WinKvor's error again and again.
new_workdir
cp "$repo/examples/beispiel.bat" "$repo/examples/menue1.dat" "$WK_DIR/"
cp "$(dirname "$WINKVOR")/WinKvor.com" "$WK_DIR/WinKvor.com"
wine_batch "$WK_DIR" beispiel.bat
wb_wait_exit 20
check "beispiel.bat without menue2.dat ends with 1" 1 "$WB_RC"
check_cmd "beispiel.bat without menue2.dat says so" grep -q 'Eine Menuedatei fehlt' <(wb_out)
check "beispiel.bat without menue2.dat shows no menu (no winkvor.dat)" missing "$(state_bytes)"
wait_until 5 wine_main_gone

# The English example, unpacked the same way: its main menu, then "> END <" (digit 9).
new_workdir
unpacked="$WK_DIR/winkvor-windows-x64"
mkdir -p "$unpacked/examples"
cp "$repo/examples/example.bat" "$repo/examples/menu1.dat" "$repo/examples/menu2.dat" \
    "$unpacked/examples/"
cp "$(dirname "$WINKVOR")/WinKvor.com" "$unpacked/WinKvor.com"
wine_batch "$WK_DIR" 'winkvor-windows-x64\examples\example.bat'
if wine_window 20; then
    wine_keys 9
    wb_wait_exit 20
    check "example.bat ends after > END <" 10 "$WB_RC"
    check_cmd "example.bat says how to end it" grep -q 'To quit, choose "> END <"' <(wb_out)
else
    fail "example.bat: the main menu shows" "$(wb_out)"
fi
wait_until 5 wine_main_gone

# --- the README's batch file, as it stands -------------------------------------------------------

# With menu.dat missing it ends with one line; with WinKvor missing, on errorlevel 9009. Either
# way no window comes up, and cmd ends instead of running the loop for ever.
readme_block bat | sed 's/$/\r/' >"$E2E_TMP/readme.bat"
# name | WinKvor.exe beside it | menu.dat | what it says
cases=(
    "menu.dat missing|yes|no|menu.dat not found"
    "WinKvor missing|no|yes|"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name exe_there menu_there says <<<"$row"
    new_workdir
    cp "$E2E_TMP/readme.bat" "$WK_DIR/readme.bat"
    [[ "$exe_there" == yes ]] && cp "$WINKVOR" "$WK_DIR/WinKvor.exe"
    [[ "$menu_there" == yes ]] && standard_menu "$WK_DIR/menu.dat"
    wine_batch "$WK_DIR" readme.bat
    wb_wait_exit 20
    check "README batch file, $name: cmd ends" yes "$([[ "$WB_RC" != running ]] && echo yes)"
    check "README batch file, $name: no menu came up (no winkvor.dat)" missing "$(state_bytes)"
    [[ -z "$says" ]] || check_cmd "README batch file, $name: says \"$says\"" grep -qx "$says" \
        <(wb_out)
    wait_until 5 wine_main_gone
done

# With both, the menu comes up: Esc shows it again, digit 3 (Beenden, 4) ends the loop.
new_workdir
readme_block bat | sed 's/$/\r/' >"$WK_DIR/readme.bat"
cp "$WINKVOR" "$WK_DIR/WinKvor.exe"
standard_menu "$WK_DIR/menu.dat"
wine_batch "$WK_DIR" readme.bat
if wine_window 20; then
    wine_keys Escape
    wait_until 10 wine_main_gone
    if wine_window 20; then
        pass "README batch file: after Esc the menu comes up again"
        wine_keys 3
    else
        fail "README batch file: after Esc the menu comes up again" "$(wb_out)"
    fi
else
    fail "README batch file: the menu comes up" "$(wb_out)"
fi
wb_wait_exit 20
check "README batch file: Beenden ends cmd" yes "$([[ "$WB_RC" != running ]] && echo yes)"
check "README batch file: Beenden (4) saved" "$(state_hex 4 0 1)" "$(state_bytes)"

# --- scaling -------------------------------------------------------------------------------------

# Wine has one dpi for all monitors, from the prefix's LogPixels: at 144 dpi the window is laid
# out 1.5 times as large (642 x 351 at 96 dpi), and still wholly on the screen.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
new_workdir
standard_menu "$WK_DIR/menu.dat"
write_branching_bat "$WK_DIR" menu.dat
wine_batch "$WK_DIR" test.bat
if wine_window 20; then
    check "at 144 dpi the client area is 1.5 times as large" 963x527 "$(window_size "$WK_WID")"
    read -r x y <<<"$(window_origin "$WK_WID")"
    check_cmd "at 144 dpi the window lies on the screen" \
        test "$x" -ge 0 -a "$y" -ge 0 -a $((x + 963)) -le "$E2E_SCREEN_W" -a $((y + 527)) -le "$E2E_SCREEN_H"
    wine_keys 3
else
    fail "at 144 dpi the window appears" "$(wb_out)"
fi
wb_wait_exit 20
check "at 144 dpi: digit 3" "errorlevel=4" "$(wb_out | grep '^errorlevel=')"

e2e_finish
