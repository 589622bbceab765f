#!/bin/sh
# The nested example menu of the help page "Example", made for a POSIX
# shell on Linux: menu1-linux.dat is the main menu, menu2-linux.dat the
# submenu (example.bat has its own menu files with the Windows commands;
# beispiel.sh is the same menu in German). WinKvor is taken from $WINKVOR
# if set, else from the PATH; the menu files are the ones next to this
# script.
#
# The exit status is tested from the highest number down, as
# "if errorlevel N" does in the batch file. A POSIX shell sees the status
# modulo 256, so the time-out code 1001 arrives as 233. A choice is 1..200
# and closing is 0; a status above 200 means WinKvor did not run as a menu
# (255: no display), so the script stops with a message instead of showing
# the menu again for ever. The one exception is 233 from the submenu, its
# time-out. The shell's own 126 (cannot execute) and 127 (not found, or the
# loader could not load the libraries) stop it too; these menus have no
# buttons 126 and 127. A missing program and a missing menu file are caught
# before the first menu.
#
# WinKvor keeps winkvor.dat (last choice, colour style) in the current
# directory. Where that is no directory of the user's own (under /usr or
# /opt, as the installed examples in /usr/share/doc/winkvor/examples are,
# or one the user cannot write), the script works in
# ${XDG_STATE_HOME:-$HOME/.local/state}/winkvor instead.

winkvor=${WINKVOR:-WinKvor}
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)

if ! command -v "$winkvor" >/dev/null 2>&1; then
    echo "example.sh: $winkvor not found (set WINKVOR or extend PATH)" >&2
    exit 1
fi

# Without its menu file WinKvor would show its error window, and closing it
# would start the menu again: a missing file is said once here instead.
for menu in "$here/menu1-linux.dat" "$here/menu2-linux.dat"; do
    if [ ! -f "$menu" ] || [ ! -r "$menu" ]; then
        echo "example.sh: menu file $menu is missing or not readable" >&2
        exit 1
    fi
done

case $(pwd) in
    /usr | /usr/* | /opt | /opt/*) own_dir=false ;;
    *) if [ -w . ]; then own_dir=true; else own_dir=false; fi ;;
esac
if [ "$own_dir" = false ]; then
    state_dir=${XDG_STATE_HOME:-$HOME/.local/state}/winkvor
    if ! mkdir -p "$state_dir" || ! cd "$state_dir"; then
        echo "example.sh: cannot work in $state_dir for winkvor.dat" >&2
        exit 1
    fi
fi

pause() {
    printf 'Press Enter to continue . . . '
    read -r _
}

cls() {
    printf '\033[H\033[2J'
}

did_not_run() {
    [ "$1" -gt 200 ] || [ "$1" -eq 126 ] || [ "$1" -eq 127 ]
}

stop() {
    echo "example.sh: $winkvor ended with status $1, stopping" >&2
    exit 1
}

main_menu() {
    while :; do
        "$winkvor" "$here/menu1-linux.dat"
        rc=$?
        if did_not_run "$rc"; then stop "$rc"
        elif [ "$rc" -ge 20 ]; then return
        elif [ "$rc" -ge 11 ]; then continue
        elif [ "$rc" -ge 10 ]; then return
        elif [ "$rc" -ge 4 ]; then continue
        elif [ "$rc" -ge 3 ]; then ls -l / | more
        elif [ "$rc" -ge 2 ]; then find / -maxdepth 2 2>/dev/null | more
        elif [ "$rc" -ge 1 ]; then submenu; continue
        else continue
        fi
        pause
        cls
    done
}

# Back to the main menu on its last button (10) and on the time-out.
submenu() {
    while :; do
        "$winkvor" "$here/menu2-linux.dat" 30 p
        rc=$?
        if [ "$rc" -eq 233 ]; then return
        elif did_not_run "$rc"; then stop "$rc"
        elif [ "$rc" -ge 10 ]; then return
        elif [ "$rc" -ge 4 ]; then continue
        elif [ "$rc" -ge 3 ]; then env
        elif [ "$rc" -ge 2 ]; then df -h /
        elif [ "$rc" -ge 1 ]; then uname -a
        else continue
        fi
        pause
        cls
    done
}

main_menu
