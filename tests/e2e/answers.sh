#!/usr/bin/env bash
# Scripts tested without a person: WINKVOR_ANSWERS drives the README's shell loop, the trace
# (WINKVOR_TRACE) is read back field by field, two processes share one answer file for 200
# calls, an exhausted or wrong answer file ends with 255 and names the line, and --print-label
# gives the label to $(...). No display and no terminal: the answers need neither.
#   answers.sh WINKVOR REPO
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
WINKVOR="$(realpath "$1")"
REPO="$(realpath "$2")"
E2E_TMP="$(mktemp -d)"
trap '[[ -n "${E2E_KEEP:-}" ]] || rm -rf "$E2E_TMP"' EXIT
command -v jq >/dev/null || { echo "not ok - jq is missing"; exit 1; }

bin="$E2E_TMP/bin"
mkdir -p "$bin"
ln -s "$WINKVOR" "$bin/WinKvor"
export PATH="$bin:/usr/bin:/bin"
unset DISPLAY WAYLAND_DISPLAY WINKVOR_ANSWERS WINKVOR_TRACE
export LC_ALL=C.UTF-8

# A fresh folder with the README's menu file; runs without a controlling terminal (setsid).
fresh() {
    new_workdir
    cd "$WK_DIR" || exit 1
    write_menu menu.dat "#Werkzeuge" Editor Rechner "" "&Beenden" "#Netz" Browser Mail
}
field() { jq -r "$1" <<<"$2"; }

# The loop as the README has it, run twice on one answer file: "1" starts the editor and
# shows the menu again, Alt+B is "&Beenden" and ends the loop; the second run takes the two
# answers left, Esc (the menu again) and 4 (Beenden).
fresh
readme_block sh >loop.sh
printf '%s\n' "# the issue's four answers" 1 'keys: Alt+B' esc 4 >answers.txt
printf '#!/bin/sh\necho edited >>"%s/editor.log"\n' "$WK_DIR" >"$bin/editor"
chmod +x "$bin/editor"
for run in 1 2; do
    WINKVOR_ANSWERS=answers.txt WINKVOR_TRACE=trace.jsonl EDITOR=editor \
        setsid -w sh loop.sh </dev/null >"out$run" 2>"err$run"
    check "README loop, run $run: ends with 0 at Beenden" 0 "$?"
    check "README loop, run $run: nothing on stderr" "" "$(cat "err$run")"
done
check "the editor ran once, for answer 1" edited "$(cat editor.log)"
check "the four answers were taken, one a call" 4 "$(wc -l <trace.jsonl)"
check "the last answer saved Beenden" "$(state_hex 4 0 1)" "$(state_bytes "$WK_DIR")"
folder=$(pwd)
# line | exit code | button | label | page shown at the start | preselected
expected=(
    "2|1|1|Editor|1|1"
    "3|4|4|Beenden|1|1"
    "4|0|null|null|1|4"
    "5|4|4|Beenden|1|1"
)
n=0
while IFS= read -r line; do
    IFS='|' read -r answer_line exit_code button label page preselected <<<"${expected[n]}"
    n=$((n + 1))
    check "trace $n: one JSON object" object "$(field type "$line")"
    check "trace $n: program" WinKvor "$(field .program "$line")"
    check "trace $n: parameters" '["menu.dat","60","p"]' "$(jq -c .parameters <<<"$line")"
    check "trace $n: folder" "$folder" "$(field .folder "$line")"
    check "trace $n: menu file and encoding" "menu.dat ascii" "$(field '"\(.menu_file) \(.encoding)"' "$line")"
    check "trace $n: no error" "0 null" "$(field '"\(.error_code) \(.error_cause)"' "$line")"
    check "trace $n: start page and preselection" "$page $preselected" "$(field '"\(.start_page) \(.preselected)"' "$line")"
    check "trace $n: answered from the file" "answer file answers.txt $answer_line" \
        "$(field '"\(.answer_from) \(.answer_file) \(.answer_line)"' "$line")"
    check "trace $n: exit code, button, label" "$exit_code $button $label" \
        "$(field '"\(.exit_code) \(.button) \(.label)"' "$line")"
    if [[ "$button" != null ]]; then
        check "trace $n: page title" Werkzeuge "$(field .page_title "$line")"
    fi
    check_cmd "trace $n: the time is UTC with milliseconds" \
        grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z$' \
        <<<"$(field .time "$line")"
done <trace.jsonl

# Once every answer is taken: 255 at once, one line naming the file and the line after the last.
WINKVOR_ANSWERS=answers.txt WINKVOR_TRACE=trace.jsonl WinKvor menu.dat </dev/null >out 2>err
check "no answer left: 255" 255 "$?"
check "no answer left: one line names the file and the line" \
    'WinKvor: Antwortdatei "answers.txt", Zeile 6: keine Antwort mehr übrig' "$(cat err)"
check "no answer left: traced" "255 6 keine Antwort mehr übrig" \
    "$(tail -n 1 trace.jsonl | jq -r '"\(.exit_code) \(.answer_line) \(.answer_problem)"')"
check "no answer left: winkvor.dat untouched" "$(state_hex 4 0 1)" "$(state_bytes "$WK_DIR")"

# Two processes, 100 calls each, on one file of the answers 1..200: every answer once.
fresh
standard_menu menu.dat
seq 1 200 >answers.txt
caller() {
    local i
    for ((i = 0; i < 100; i++)); do
        WINKVOR_ANSWERS=answers.txt WINKVOR_TRACE=trace.jsonl WinKvor menu.dat </dev/null
        echo $?
    done >"codes$1" 2>"err$1"
}
caller 1 &
caller 2 &
wait
sort -n codes1 codes2 >codes
check "two processes: every answer 1..200 taken exactly once" "$(seq 1 200)" "$(cat codes)"
check "two processes: nothing on stderr" "" "$(cat err1 err2)"
check "two processes: 200 whole trace lines" 200 "$(jq -c . trace.jsonl | wc -l)"
check "two processes: each line's button is its answer" 0 \
    "$(jq -r 'select(.button != (.answer | tonumber) or .exit_code != .button)' trace.jsonl | wc -l)"
check "two processes: the position names the last line" "line 200" "$(head -n 1 answers.txt.taken)"

# Answers that are not answers: 255 and the line, nothing saved, nothing guessed.
fresh
# answer line | parameters | the line on stderr ends with
cases=(
    "keys: Entr|menu.dat|\"Entr\" ist keine Taste (Tasten: Enter Esc PgUp PgDn Home End Up Down Left Right F1 Space, ein Zeichen, Alt+Zeichen, Alt+F4)"
    "keys: PgDn|menu.dat|die Tasten verlassen das Menü nicht"
    "timeout|menu.dat|der Aufruf hat keine Zeitgrenze"
    "3|missing.dat|im Fehlermodus (Fehler 02) wählt keine Schaltfläche etwas; esc schließt das Menü"
    "201|menu.dat|201 ist keine Schaltfläche (1 bis 200)"
)
for row in "${cases[@]}"; do
    IFS='|' read -r answer params said <<<"$row"
    rm -f answers.txt* winkvor.dat
    printf '#\n%s\n' "$answer" >answers.txt
    WINKVOR_ANSWERS=answers.txt WinKvor $params </dev/null >out 2>err
    check "\"$answer\": 255" 255 "$?"
    check "\"$answer\": the line names file, line and cause" \
        "WinKvor: Antwortdatei \"answers.txt\", Zeile 2: $said" "$(tail -n 1 err)"
    check "\"$answer\": nothing saved" missing "$(state_bytes "$WK_DIR")"
done
WINKVOR_ANSWERS=nowhere.txt WinKvor menu.dat </dev/null >out 2>err
check "a missing answer file: 255" 255 "$?"
check "a missing answer file: named, never the real menu" \
    'WinKvor: Antwortdatei "nowhere.txt", Zeile 1: die Datei existiert nicht' "$(cat err)"

# The error window: the same stderr line as a person would see, and esc closes it with 0.
printf 'esc\n' >answers.txt
WINKVOR_ANSWERS=answers.txt WinKvor missing.dat </dev/null >out 2>err
check "error window, esc: 0" 0 "$?"
check "error window, esc: its stderr line" \
    'WinKvor: Fehler 02: Die Menüdatei "missing.dat" existiert nicht.' "$(cat err)"

# The time-out, and the preselection through winkvor.dat.
printf 'timeout\nkeys: Down Enter\n' >answers.txt
WINKVOR_ANSWERS=answers.txt WinKvor menu.dat 30 p </dev/null
check "timeout: 1001 (233 in sh)" 233 "$?"
check "timeout: saved" "$(state_hex 1001 0 1)" "$(state_bytes "$WK_DIR")"
WINKVOR_ANSWERS=answers.txt WinKvor menu.dat 30 p </dev/null
check "after the time-out the preselection is button 1, Down makes it 2" 2 "$?"

# --print-label in $(...): the label as shown for a choice, nothing for none; the code stays.
printf '%s\n' 'keys: Alt+b' esc 4 >answers.txt
label=$(WINKVOR_ANSWERS=answers.txt WinKvor --print-label menu.dat)
check "--print-label: exit code unchanged" 4 "$?"
check "--print-label: label without & and padding" Beenden "$label"
label=$(WINKVOR_ANSWERS=answers.txt WinKvor --print-label menu.dat p)
check "--print-label, closed: 0 and nothing" "0 []" "$? [$label]"
label=$(WINKVOR_ANSWERS=answers.txt WinKvor menu.dat)
check "without --print-label: stdout stays empty" "4 []" "$? [$label]"

# WinKvor-window, called directly, answers the same way and needs no display either.
printf '12\n' >answers.txt
label=$(WINKVOR_ANSWERS=answers.txt WINKVOR_TRACE=window.jsonl \
    "$(dirname "$WINKVOR")/WinKvor-window" --print-label menu.dat </dev/null)
check "WinKvor-window: the answer's button and label" "12 Mail" "$? $label"
check "WinKvor-window: traced under its own name" WinKvor-window "$(jq -r .program window.jsonl)"

# A trace that cannot be written costs one line on stderr, never the choice.
printf '7\n' >answers.txt
WINKVOR_ANSWERS=answers.txt WINKVOR_TRACE=no/such/folder/t.jsonl WinKvor menu.dat </dev/null 2>err
check "unwritable trace: the choice stands" 7 "$?"
check "unwritable trace: one line" \
    'WinKvor: Die Spur kann nicht in "no/such/folder/t.jsonl" geschrieben werden: der Ordner existiert nicht' \
    "$(cat err)"

# The README's own test block, as it stands, with its loop in menu-loop.sh.
fresh
readme_block sh >menu-loop.sh
awk 'f == 1 && $0 == "```" { exit } f == 1 { print } $0 == "```sh" { n++; if (n == 2) f = 1 }' \
    "$REPO/README.md" >readme-test.sh
setsid -w sh readme-test.sh </dev/null >out 2>err
check "README test block: runs without a word on stderr" "0 " "$? $(cat err)"
check "README test block: its output" "$(printf '3\n1\t1\tEditor\n2\t0\t\n3\t4\tBeenden')" "$(cat out)"

echo "# $E2E_PASSED passed, $E2E_FAILED failed"
((E2E_FAILED == 0))
