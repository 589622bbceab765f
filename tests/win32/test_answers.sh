#!/usr/bin/env bash
# beispiel.bat tested without a person under Wine's cmd: WinKvor.com takes each answer from a
# file (WINKVOR_ANSWERS), shows no window, and every call leaves a line in the trace
# (WINKVOR_TRACE), read back here; the label reaches "for /f" through --print-label.
#
#   bash tests/win32/test_answers.sh WinKvor.com REPO [BUILD_PREFIX]
set -u
com="$1" repo="$2" build_prefix="${3:-}"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
wine_init "$com" "$repo" "$build_prefix"
command -v jq >/dev/null || { fail "jq is there"; e2e_finish; }

new_workdir
cp "$REPO"/examples/beispiel.bat "$REPO"/examples/menue1.dat "$REPO"/examples/menue2.dat "$WK_DIR/"
sed -i 's/$/\r/' "$WK_DIR/beispiel.bat"
cp "$WINKVOR" "$WK_DIR/WinKvor.com"
# Main menu: the submenu, whose time-out leads back; Esc shows the main menu again; the submenu
# once more and its "> Zurück <" (10); then "> ENDE <" (key 9).
printf '%s\r\n' "# beispiel.bat" 1 timeout esc 1 10 'keys: 9' >"$WK_DIR/answers.txt"
export WINKVOR='WinKvor.com' WINKVOR_ANSWERS=answers.txt WINKVOR_TRACE=trace.jsonl

windows_seen() { [[ -n "$(xdotool search --onlyvisible --name 'Programm - Manager' 2>/dev/null)" ]]; }
wine_batch "$WK_DIR" beispiel.bat
seen=no
for ((i = 0; i < 600; i++)); do
    wb_exited && break
    windows_seen && seen=yes
    sleep 0.1
done
wb_wait_exit 60
# cmd /c hands on the errorlevel of the last call: "> ENDE <" (10).
check "beispiel.bat ends by itself" 10 "$WB_RC"
check "no window was shown" no "$seen"
check "six calls traced" 6 "$(wc -l <"$WK_DIR/trace.jsonl")"
check "exit codes: submenu, time-out, Esc, submenu, Zurück, ENDE" "1 1001 0 1 10 10" \
    "$(jq -r .exit_code "$WK_DIR/trace.jsonl" | tr '\n' ' ' | sed 's/ $//')"
check "answer lines" "2 3 4 5 6 7" \
    "$(jq -r .answer_line "$WK_DIR/trace.jsonl" | tr '\n' ' ' | sed 's/ $//')"
check "labels as shown" \
    "> Untermenü Systeminformationen <|null|null|> Untermenü Systeminformationen <|> Zurück <|> ENDE <" \
    "$(jq -r .label "$WK_DIR/trace.jsonl" | tr '\n' '|' | sed 's/|$//')"
check "program, encoding, menu files" \
    "WinKvor.com dos menue1.dat|WinKvor.com dos menue2.dat" \
    "$(jq -r '"\(.program) \(.encoding) \(.menu_file | split("\\") | last)"' "$WK_DIR/trace.jsonl" |
        sed -n '1p;2p' | tr '\n' '|' | sed 's/|$//')"
check "the submenu's time-out was asked of a call that has one" "30 p" \
    "$(jq -r 'select(.answer == "timeout") | .parameters[1:] | join(" ")' "$WK_DIR/trace.jsonl")"
check "winkvor.dat holds the last choice" "$(state_hex 10 0 1)" "$(state_bytes "$WK_DIR")"

# No answer left: 255 at once, and the line in cmd's output.
printf '@echo off\r\nWinKvor.com menue1.dat\r\necho level=%%errorlevel%%\r\n' >"$WK_DIR/once.bat"
wine_batch "$WK_DIR" once.bat
wb_wait_exit 30
check "no answer left: errorlevel 255" "level=255" "$(wb_out)"
check "no answer left: one line names file and line" \
    'WinKvor: Antwortdatei "answers.txt", Zeile 8: keine Antwort mehr übrig' \
    "$(from_oem "$WB_META/err")"

# --print-label in "for /f": the label, without "&" and padding. (Not "label.bat": cmd takes
# "label" for its command that names a drive.)
printf '%s\r\n' 'keys: 9' >"$WK_DIR/answers.txt"
rm -f "$WK_DIR/answers.txt.taken"
printf '@echo off\r\nfor /f "delims=" %%%%L in (%s) do echo label=[%%%%L]\r\n' \
    "'WinKvor.com --print-label menue1.dat'" >"$WK_DIR/show_label.bat"
wine_batch "$WK_DIR" show_label.bat
wb_wait_exit 30
check "for /f gets the label" "label=[> ENDE <]" "$(wb_out)"

e2e_finish
