#!/usr/bin/env bash
# The installed package as a new user meets it: WinKvor and kvorcheck on the PATH, the man
# pages and the examples in their places, --version, and one real choice in the window on the
# installed example menu. Run by CI after "apt-get install ./winkvor_*.deb":
#   bash tests/e2e/installed_choice.sh /usr/bin/WinKvor REPO
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

prefix="$(dirname "$(dirname "$WINKVOR")")"
examples="$prefix/share/doc/winkvor/examples"

version="$("$WINKVOR" --version 2>&1)"
check "WinKvor --version exits with 0" 0 "$?"
check "WinKvor --version names the program" "WinKvor " "${version:0:8}"
check "WinKvor is on the PATH" "$WINKVOR" "$(command -v WinKvor)"
check_cmd "kvorcheck is installed beside it" test -x "$prefix/bin/kvorcheck"
check_cmd "man page WinKvor(1), compressed" gzip -t "$prefix/share/man/man1/WinKvor.1.gz"
check_cmd "man page kvorcheck(1), compressed" gzip -t "$prefix/share/man/man1/kvorcheck.1.gz"
check_cmd "copyright file" grep -q "^License: Expat" "$prefix/share/doc/winkvor/copyright"
check_cmd "Debian changelog" gzip -t "$prefix/share/doc/winkvor/changelog.Debian.gz"
for f in beispiel.sh menue1-linux.dat menue2-linux.dat beispiel.bat menue1.dat menue2.dat \
    example.sh menu1-linux.dat menu2-linux.dat example.bat menu1.dat menu2.dat; do
    check_cmd "example $f installed" test -f "$examples/$f"
done
for f in menue1-linux.dat menue2-linux.dat menu1-linux.dat menu2-linux.dat; do
    "$prefix/bin/kvorcheck" "$examples/$f" >/dev/null
    check "kvorcheck finds nothing to say about the example $f" 0 "$?"
done

# Digit 2 on the first page of the Linux example chooses its third button, "Dateien in /".
new_workdir
if wk_start "$examples/menue1-linux.dat"; then
    wk_key 2
    wk_wait_exit 10
    check "a choice in the installed WinKvor gives its number" 3 "$WK_RC"
    check "winkvor.dat holds it" "$(state_hex 3 0 1)" "$(state_bytes)"
else
    fail "the installed WinKvor shows no window"
fi

e2e_finish
