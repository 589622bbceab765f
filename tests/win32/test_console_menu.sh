#!/usr/bin/env bash
# The console menu of WinKvor.com as a user at Wine's cmd prompt sees it: cmd in a tmux pane of
# 80 x 25 (Wine's console on a terminal), keys by send-keys, the screen by capture-pane. The
# exit code at the prompt, the state file, the help's pages in German and English, the
# time-out, Esc and Ctrl+C, and the console's text as it was before the menu.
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

# The help in the console, every page as a user reads it, in German and in English, and the
# error screen's help (screenshots/console-help-de-N.txt, console-help-en-N.txt,
# console-help-de-error.txt): a page's first screen and, while "▼" says that its text goes on,
# the screen after each PgDn.
shots="${E2E_SHOTS:-$E2E_TMP}"
mkdir -p "$shots"
# still_changed_from BEFORE: the screen is no longer BEFORE and has held still for 0.1 s.
still_changed_from() {
    local now
    now="$(screen)"
    [[ "$now" != "$1" ]] || return 1
    sleep 0.1
    [[ "$(screen)" == "$now" ]]
}
# capture_page FILE: the open page's screens into FILE, "--- PgDn ---" between them.
capture_page() {
    local shown
    shown="$(screen)"
    printf '%s\n' "$shown" >"$1"
    while [[ "$(sed -n 20p <<<"$shown")" == *"▼" ]]; do
        tmx send-keys PageDown
        if ! wait_until 10 still_changed_from "$shown"; then
            fail "PgDn scrolls on: $1" "$shown"
            return
        fi
        shown="$(screen)"
        printf -- '--- PgDn ---\n%s\n' "$shown" >>"$1"
    done
}
# walk_help TAG CAPTION...: from the open help's first page through all six, each captured.
walk_help() {
    local tag="$1" page=0 caption
    shift
    for caption in "$@"; do
        ((page > 0)) && tmx send-keys Right
        if wait_until 10 shows "[$caption]" && sleep 0.1; then
            pass "help $tag $page: [$caption]"
            capture_page "$shots/console-help-$tag-$page.txt"
        else
            fail "help $tag: page $page, [$caption]" "$(screen)"
        fi
        page=$((page + 1))
    done
}
if run_menu "--terminal m.dat"; then
    tmx send-keys F1
    walk_help de Info Navigation Kompatibilität Programmierung Beispiel Fehlercodes
    tmx send-keys Escape
    wait_until 10 shows "Errorlevel"
    tmx send-keys Escape
    check "help de: Esc, Esc gives 0" 0 "$(exit_code hde)"
fi
send_line "\"$com\" --terminal"
if wait_until 30 shows "Fehler 01"; then
    screen >"$shots/console-error-de.txt"
    tmx send-keys F1
    check_cmd "error screen: F1 opens the help on Fehlercodes" wait_until 10 shows "[Fehlercodes]"
    sleep 0.1
    capture_page "$shots/console-help-de-error.txt"
    tmx send-keys Escape
    wait_until 10 shows "Fehler 01"
    tmx send-keys Escape
    check "error screen: Esc, Esc gives 0" 0 "$(exit_code herr)"
else
    fail "the console menu shows error 01" "$(screen)"
fi
send_line "set LANGUAGE=en"
send_line "set LANG=en_US.UTF-8"
if run_menu "--terminal m.dat"; then
    tmx send-keys F1
    walk_help en Info Navigation Compatibility Programming Example "Error codes"
    tmx send-keys Escape
    wait_until 10 shows "Errorlevel"
    tmx send-keys Escape
    check "help en: Esc, Esc gives 0" 0 "$(exit_code hen)"
fi
send_line "set LANGUAGE="
send_line "set LANG=C.UTF-8"

# Each capture's text as the text has it, in E2E_TMP/text: NAME.lines, the lines of the text
# area on every screen (without the two cells before it, the scroll marks and trailing blanks),
# and NAME.prose, those lines as one line for a sentence that wraps.
texts="$E2E_TMP/text"
mkdir -p "$texts"
for file in "$shots"/console-help-*.txt; do
    name="${file##*/}"
    awk '/^--- PgDn ---$/ { row = 0; next } { row++ } row >= 4 && row <= 20' "$file" |
        sed -E 's/^  //; s/ *[▲▼]$//; s/ +$//' >"$texts/${name%.txt}.lines"
    tr '\n' ' ' <"$texts/${name%.txt}.lines" | tr -s ' ' >"$texts/${name%.txt}.prose"
done

# What the pages say: each the console's (Esc, WinKvor.com) and Windows' (errorlevel, batch
# file), nothing of another platform or view. PAGES is a glob of page numbers ("error": the
# error screen's help); has: yes or no.
while IFS='|' read -r tag pages has text; do
    if [[ "$has" == yes ]]; then
        check_cmd "help $tag $pages: $text" grep -qF -- "$text" "$texts/console-help-$tag-$pages.prose"
    else
        # shellcheck disable=SC2206 # PAGES is a glob
        files=("$texts"/console-help-"$tag"-$pages.lines)
        found="$(grep -lF -- "$text" "${files[@]}")"
        check "help $tag $pages: no page says $text" "" "${found//"$texts/"/}"
    fi
done <<'TEXTS'
de|0|yes|Das Programm (WinKvor.com) ist ein einfacher Programm-Manager
de|0|yes|Das Beenden mit Esc liefert keinen Errorlevel (Errorlevel 0).
de|1|yes|Eine Schaltfläche anklicken startet das Programm dahinter; die Registernummern
de|2|yes|Das Programm ist aufwärtskompatibel zur DOS-Version Kvor.exe.
de|3|yes|Die Batch-Datei verzweigt anhand des Errorlevels
de|3|yes|Der Aufruf: WinKvor.com Menüdatei [Sekunden] [p]
de|4|yes|WinKvor menue2.dat 30 p
de|5|yes|Esc schließt die Fehleranzeige (Errorlevel 0); Alt+F4 schlösse die Konsole selbst
de|error|yes|Esc schließt die Fehleranzeige (Errorlevel 0); Alt+F4 schlösse die Konsole selbst
de|[0-5]|no|man WinKvor
de|[0-5]|no|"$?"
de|[0-5]|no|Exit-Code
de|[0-5]|no|Terminal
de|[0-5]|no|beispiel.sh
de|[0-5]|no|/usr/share
de|[0-5]|no|Schließfeld
de|[0-4]|no|Alt+F4
en|0|yes|The program (WinKvor.com) is a simple program manager
en|0|yes|It is called from a batch file, which branches on the errorlevel.
en|0|yes|Closing it with Esc chooses nothing (errorlevel 0).
en|1|yes|clicking a button starts the program behind it, and the tab numbers
en|2|yes|The program is upward compatible with Kvor.exe
en|3|yes|The batch file branches on the errorlevel
en|3|yes|Usage: WinKvor.com MENUFILE [SECONDS] [p]
en|4|yes|"%WINKVOR%" "%~dp0menu2.dat" 30 p
en|5|yes|To help you write the batch file
en|5|yes|Esc closes the error screen (errorlevel 0); Alt+F4 would close the console itself
en|[0-5]|no|man WinKvor
en|[0-5]|no|$?
en|[0-5]|no|exit code
en|[0-5]|no|shell script
en|[0-5]|no|terminal
en|[0-5]|no|example.sh
en|[0-5]|no|/usr/share
en|[0-35]|no|close box
en|[0-4]|no|Alt+F4
en|[0-5]|no|Schaltfläche
TEXTS
check "help de: the title" "Programm - Manager - Hilfe" \
    "$(head -n 1 "$shots/console-help-de-0.txt" | sed 's/^ *//')"
check "help en: the title" "Programm - Manager - Help" \
    "$(head -n 1 "$shots/console-help-en-0.txt" | sed 's/^ *//')"

# The key table and the errorlevel table line up: on every row the meaning starts in the same
# column.
meaning_column() {
    local line before
    line="$(grep -F -m 1 -- "$2" "$texts/console-help-$1.lines")" || return
    before="${line%%"$2"*}"
    echo "${#before}"
}
while IFS='|' read -r tag page meanings; do
    columns=""
    IFS=',' read -r -a list <<<"$meanings"
    for meaning in "${list[@]}"; do
        columns+=" ${meaning}@$(meaning_column "$tag-$page" "$meaning")"
    done
    check "help $tag $page: the table's meanings start in one column" \
        "$(printf ' %s@22' "${list[@]}")" "$columns"
done <<'TABLES'
de|1|nächste Seite,vorige Seite,erste Seite,letzte Seite,Auswahl bewegen,ausgewählte Schaltfläche wählen,Schaltfläche mit dieser Nummer wählen,ohne Auswahl beenden,diese Hilfe,das kleine Menü
de|3|Esc und ähnliches,die Nummer der Schaltfläche,Ende nach Ablauf der Zeit,WinKvor konnte nicht laufen,cmd hat WinKvor nicht gefunden
en|1|next page,previous page,first page,last page,move the highlight,choose the highlighted button,choose the button with that digit,close without a choice,this help,the small menu
en|3|Esc and the like,the number of the button,the time ran out,WinKvor could not run,cmd could not find WinKvor
TABLES

# The Example page shows the files installed beside the programs, line for line: each line of
# a file it shows is a line of that file in examples/ (a wrapped line would not be). The German
# page keeps the old help's calls "WinKvor menue1.dat", where the installed file calls
# "%WINKVOR%" "%~dp0menue1.dat" to find WinKvor.com beside itself.
installed_lines() {
    local file="$repo/examples/$1"
    if iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1; then
        cat "$file"
    else
        iconv -f CP850 -t UTF-8 "$file"
    fi | tr -d '\r' | sed -E 's/ +$//'
}
# shown_lines TAG NAME: the lines of the file NAME on the Example page, from its dashed head to
# the next dashed line.
shown_lines() {
    awk -v head=" $2 " '/^------/ { inside = index($0, head) > 0; next } inside' \
        "$texts/console-help-$1-4.lines"
}
while IFS='|' read -r tag name; do
    installed="$(installed_lines "$name")"
    if [[ "$tag" == de ]]; then
        installed+=$'\n'"$(sed -E 's/^"%WINKVOR%" "%~dp0([^"]*)"/WinKvor \1/' <<<"$installed")"
    fi
    shown="$(shown_lines "$tag" "$name")"
    check_range "help $tag 4: $name is shown" 5 1000 "$(grep -c . <<<"$shown")"
    check "help $tag 4: every line of $name is a line of examples/$name" "" \
        "$(grep -vxF -f <(printf '%s\n' "$installed") <<<"$shown")"
done <<'FILES'
de|beispiel.bat
de|menue1.dat
de|menue2.dat
en|example.bat
en|menu1.dat
en|menu2.dat
FILES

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
    # (the status row below the 20 rows is still on the pane from before)
    if wait_until 10 eval 'shows Errorlevel && ! shows vergrößern'; then
        pass "80 x 25 again: the menu"
    else
        fail "80 x 25 again: the menu" "$(screen)"
    fi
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
