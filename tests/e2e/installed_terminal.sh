#!/usr/bin/env bash
# The terminal package installed alone, as on a server ("apt-get install --no-install-recommends
# ./winkvor_*.deb"): WinKvor, kvorcheck, the man pages and the examples in their places, no
# window program, and the menu on the terminal even with a display set, from the installed
# example menu; without a terminal one line names the window package. Run by CI:
#   bash tests/e2e/installed_terminal.sh /usr/bin/WinKvor REPO
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

prefix="$(dirname "$(dirname "$WINKVOR")")"
docs="$prefix/share/doc/winkvor"
examples="$docs/examples"

check "WinKvor is on the PATH" "$WINKVOR" "$(command -v WinKvor)"
check_cmd "kvorcheck is installed beside it" test -x "$prefix/bin/kvorcheck"
check_cmd "man page WinKvor(1), compressed" gzip -t "$prefix/share/man/man1/WinKvor.1.gz"
check_cmd "man page kvorcheck(1), compressed" gzip -t "$prefix/share/man/man1/kvorcheck.1.gz"
check_cmd "copyright file" grep -q "^License: Expat" "$docs/copyright"
check_cmd "Debian changelog" gzip -t "$docs/changelog.Debian.gz"
check_cmd "no window program" test ! -e "$prefix/libexec/winkvor/WinKvor-window"
check_cmd "the example script is executable" test -x "$examples/beispiel.sh"
check_cmd "the English example script is executable" test -x "$examples/example.sh"
for c in WinKvor kvorcheck; do
    check_cmd "bash completion for $c" test -f "$prefix/share/bash-completion/completions/$c"
done
for f in menue1-linux.dat menue2-linux.dat beispiel.bat menue1.dat menue2.dat \
    menu1-linux.dat menu2-linux.dat example.bat menu1.dat menu2.dat; do
    check_cmd "example $f installed" test -f "$examples/$f"
done
# What the terminal menu loads: the C library and ncursesw, nothing of a toolkit.
libs="$(ldd "$WINKVOR" | awk '{print $1}' | tr '\n' ' ')"
check_cmd "WinKvor loads no Qt, X or C++ runtime library ($libs)" \
    not grep -qE 'Qt|libX|xcb|libstdc\+\+' <<<"$libs"

# The installed example's main menu with a display set: on the terminal; 9 is "> ENDE <" (10).
tt_new_dir
tt_start "DISPLAY=:97" "$examples/menue1-linux.dat"
check_cmd "display set, no window package: the installed menu is on the terminal" \
    tt_has "Einfache Kommandos (1)"
tt_keys 9
tt_wait_exit 5
check "9 in the terminal gives 10" 10 "$TT_RC"
check "winkvor.dat holds it" "$(state_hex 10 0 1)" "$(tt_state)"

new_workdir
(cd "$WK_DIR" && setsid -w env DISPLAY=:97 timeout 10 "$WINKVOR" "$examples/menue1-linux.dat" \
    </dev/null >/dev/null 2>"$WK_DIR/err")
check "display set, no window package, no terminal: 255" 255 "$?"
check_cmd "the line names the package winkvor-window" grep -q "Paket winkvor-window" "$WK_DIR/err"

tt_finish
