#!/usr/bin/env bash
# WinKvor installed without its window program (the terminal package alone) on a machine with a
# display: the menu comes up on the terminal when there is one; without a terminal one line
# names the package to install and the exit code is 255. A copy of WinKvor in a directory of
# its own has no WinKvor-window beside it nor in ../libexec/winkvor. The display's name need
# not answer: the decision falls before any connection.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

alone="$E2E_TMP/alone/bin"
mkdir -p "$alone"
cp "$WINKVOR" "$alone/WinKvor"
WINKVOR="$alone/WinKvor"
menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# name | environment
cases=(
    "X display|DISPLAY=:97"
    "Wayland display|WAYLAND_DISPLAY=wayland-97"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name envs <<<"$row"
    tt_new_dir
    tt_start "$envs" "$menu"
    check_cmd "$name, no window program: the menu is on the terminal" tt_has "Programm 1.4"
    tt_keys 3
    tt_wait_exit 5
    check "$name, no window program: digit 3 in the terminal chooses 4" 4 "$TT_RC"
    check "$name, no window program: winkvor.dat holds it" "$(state_hex 4 0 1)" "$(tt_state)"
    check_cmd "$name, no window program: nothing on stderr" test ! -s "$TT_DIR/stderr"
done

# No controlling terminal (setsid), stdin from /dev/null.
# name | environment | line on stderr
cases=(
    "display, no window program, no terminal|DISPLAY=:97|WinKvor: Das Menü kann nicht angezeigt werden: das Fensterprogramm fehlt (Paket winkvor-window installieren) und es gibt kein Terminal"
    "no display, no terminal|DISPLAY=|WinKvor: Das Menü kann nicht angezeigt werden: keine Anzeige (DISPLAY, WAYLAND_DISPLAY) und kein Terminal (über SSH \"ssh -t\" verwenden)"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name envs line <<<"$row"
    new_workdir
    (cd "$WK_DIR" && setsid -w env -u WAYLAND_DISPLAY "$envs" timeout 10 "$WINKVOR" "$menu" \
        </dev/null >"$WK_DIR/out" 2>"$WK_DIR/err")
    check "$name: 255" 255 "$?"
    check "$name: one line on stderr" "$line" "$(cat "$WK_DIR/err")"
    check "$name: nothing on stdout" "" "$(cat "$WK_DIR/out")"
    check "$name: no winkvor.dat" missing "$(state_bytes)"
done

# A terminal that cannot show the menu: the line says that the window program is missing too.
tt_new_dir
tt_start "DISPLAY=:97 TERM=dumb" "$menu"
tt_wait_exit 5
check "display, no window program, TERM=dumb: 255" 255 "$TT_RC"
check_cmd "display, no window program, TERM=dumb: the line names the package" \
    grep -q "weder im Fenster (Paket winkvor-window nicht installiert) noch im Terminal" \
    "$TT_DIR/stderr"

tt_finish
