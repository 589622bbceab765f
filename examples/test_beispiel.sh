#!/bin/sh
# A test of beispiel.sh that needs no person, no display and no terminal: WinKvor takes what
# the user does from an answer file (WINKVOR_ANSWERS), one line a call, and notes every call
# in a trace (WINKVOR_TRACE, one line of JSON each). Run it as "sh test_beispiel.sh"; WinKvor
# is taken from $WINKVOR if set, else from the PATH, as beispiel.sh takes it. Exit status 0
# when beispiel.sh did what the answers ask for.

here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

cat >answers.txt <<'EOF'
# main menu: the submenu
1
# submenu: key 0 is its first button (uname), then the time-out leads back
keys: 0
timeout
# main menu: Esc shows it again; page 02 and key 9 are its "> ENDE <" (button 20)
esc
keys: PgDn 9
EOF

# One empty line for the "pause" after uname.
printf '\n' | WINKVOR_ANSWERS="$work/answers.txt" WINKVOR_TRACE="$work/trace.jsonl" \
    sh "$here/beispiel.sh" >out.txt 2>err.txt
status=$?

failed=0
expect() {
    if [ "$2" = "$3" ]; then
        echo "ok - $1"
    else
        echo "not ok - $1: expected '$2', got '$3'"
        failed=1
    fi
}
# The values of one field of the trace, one call a line ("null" where it has none).
field() {
    sed -nE "s/.*\"$1\":(\"[^\"]*\"|[^,}]*).*/\\1/p" trace.jsonl | tr -d '"'
}

expect "beispiel.sh ends with 0" 0 "$status"
expect "nothing on stderr" "" "$(cat err.txt)"
expect "one call for each answer" "2 4 5 7 8" "$(field answer_line | tr '\n' ' ' | sed 's/ $//')"
expect "exit codes: submenu, uname, time-out, Esc, ENDE" "1 1 1001 0 20" \
    "$(field exit_code | tr '\n' ' ' | sed 's/ $//')"
expect "the labels chosen" \
    "> Untermenü Systeminformationen <|> Kernel und Rechner (uname) <|null|null|> ENDE <" \
    "$(field label | tr '\n' '|' | sed 's/|$//')"
expect "uname ran once" 1 "$(grep -c "$(uname -s)" out.txt)"
expect "winkvor.dat holds the last choice" 20 \
    "$(od -An -tu4 -N4 winkvor.dat | tr -d ' ')"
exit "$failed"
