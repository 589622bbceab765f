#!/usr/bin/env bash
# What the terminal front end shows: the main menu at 80 x 24, the help, the pop-up menu, the
# mouse, resizing, colours and their absence, UTF-8 and DOS labels.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# click COL ROW (0-based): a press and a release of the left button, as xterm reports them.
mouse() {
    local x y
    x=$(printf "\\$(printf %03o $(($2 + 33)))")
    y=$(printf "\\$(printf %03o $(($3 + 33)))")
    tt_literal $'\e[M'"$1$x$y"
}
click() { mouse ' ' "$@" && mouse '#' "$@"; }
right_click() { mouse '"' "$@" && mouse '#' "$@"; }
row_is() { [[ "$(tt_row "$1")" == *"$2"* ]]; }

# --- the main menu at 80 x 24 --------------------------------------------------------------
tt_new_dir
tt_start "" "$menu" 30
check "page numbers, the first marked" "[01] 02  03" "$(tt_row 0 | cut -c1-11)"
check "the page title, centred" "Gruppe 1" "$(tt_row 2 | sed 's/^ *//; s/ *$//')"
check "position 1 highlighted, position 6 beside it" \
    ">0< Programm 1.1                         5  Programm 1.6" "$(tt_row 5 | sed 's/ *$//')"
check "the status: number and time-out marker" " Errorlevel" "$(tt_row 22 | cut -c1-11)"
check_cmd "the status field ends the row" tt_status_ends " 1 *"
tt_keys Down NPage
check_cmd "Down and PgDn: page 02, position 2, status 12" wait_until 3 tt_status_ends " 12 *"
check "page 02 marked" " 01 [02] 03" "$(tt_row 0 | cut -c1-11)"
check "the highlight follows" ">1< Programm 2.2" "$(tt_row 7 | cut -c1-16)"

# --- the help ------------------------------------------------------------------------------
tt_keys F1
check_cmd "F1 opens the help on Info" tt_wait_text "[Info]"
check_cmd "the help text" tt_has "Das Programm (WinKvor)"
tt_keys Right Right
check_cmd "Right turns to Kompatibilität" tt_wait_text "[Kompatibilität]"
tt_keys Right
check_cmd "the next page, Programmierung, scrolls" tt_wait_text "▼"
tt_keys NPage
check_cmd "PgDn scrolls down" tt_wait_text "▲"
tt_keys Escape
check_cmd "Esc returns to the menu" tt_wait_text "Errorlevel"
check_cmd "with the status as it was" tt_status_ends " 12 *"
check "and the highlight" ">1< Programm 2.2" "$(tt_row 7 | cut -c1-16)"
tt_literal '?'
check_cmd "? opens the help on the page left last" tt_wait_text "[Programmierung]"
tt_keys Enter
check_cmd "Enter closes the help" tt_wait_text "Errorlevel"
# Every page as the terminal shows it (build/default/screenshots/terminal-help-*.txt): the key
# table lined up at its column, the shell script's example, Esc as the error screen's way out.
shots="${E2E_SHOTS:-$E2E_TMP}"
mkdir -p "$shots"
tt_keys F1 Left Left Left
while IFS='|' read -r page caption line; do
    ((page > 0)) && tt_keys Right
    check_cmd "help page $page: [$caption]" tt_wait_text "[$caption]"
    check_cmd "help page $page: $line" tt_has "$line"
    check_cmd "help page $page: nothing of DOS or old Windows" not tt_has "Windows 3.11"
    tt_screen >"$shots/terminal-help-$page.txt"
done <<'PAGES'
0|Info|Das Beenden mit Esc wählt nichts (Exit-Code 0).
1|Navigation|Pos1                  erste Seite
2|Kompatibilität|- Eine Menüdatei darf in UTF-8 geschrieben sein
3|Programmierung|Das Shell-Skript verzweigt anhand des Exit-Codes
4|Beispiel|------------------------------ beispiel.sh -------------------------------
5|Fehlercodes|02..Menüdatei konnte nicht gelesen werden.
PAGES
check_cmd "the error codes page names no Alt+F4" not tt_has "Alt+F4"
tt_keys Escape
check_cmd "Esc closes the help again" tt_wait_text "Errorlevel"

# --- the pop-up menu -----------------------------------------------------------------------
colour_of_title() { tt_screen_colours | sed -n 3p | grep -o '48;5;[0-9]*' | head -n1; }
style0="$(colour_of_title)"
tt_keys F2
check_cmd "F2 opens the pop-up" tt_wait_text "Toggle Style"
check_cmd "Immer im Vordergrund says it means nothing here" tt_has "Immer im Vordergrund (nur im Fenster)"
# item_selected TEXT: the pop-up item is drawn in reverse video.
item_selected() { tt_screen_colours | grep -F "$1" | grep -qF $'\e[7m'; }
check_cmd "no item highlighted at first" eval '! item_selected Toggle && ! item_selected Immer'
tt_keys Down
check_cmd "Down highlights Toggle Style" wait_until 2 item_selected "Toggle Style"
tt_keys Down
check_cmd "Down again: Immer im Vordergrund" wait_until 2 item_selected "Immer"
tt_keys Escape
check_cmd "Esc closes the pop-up" wait_until 2 eval '! tt_has "Toggle Style"'
tt_keys F2 Up
check_cmd "from none, Up highlights Immer im Vordergrund" wait_until 2 item_selected "Immer"
tt_keys Enter
check_cmd "Enter on it closes the pop-up" wait_until 2 eval '! tt_has "Toggle Style"'
tt_keys F2 Down Enter
check_cmd "Toggle Style changes the panel colour" wait_until 2 eval '[[ "$(colour_of_title)" != "$style0" ]]'
tt_keys Escape
tt_wait_exit 5
check "Esc ends with 0" 0 "$TT_RC"
check "style 1 is stored, Immer im Vordergrund as it was" "$(state_hex 0 1 1)" "$(tt_state)"

# --- the mouse -----------------------------------------------------------------------------
tt_new_dir
tt_start "" "$menu"
click 9 0
check_cmd "a click on page number 03 turns to it" wait_until 3 row_is 2 "Gruppe 3"
# A pointer that moves over position 8 (row 9, right column) shows it as the window does;
# moved away, the selection (position 1) shows again.
mouse 'C' 50 9
check_cmd "pointing at position 8: its marker and number 28 in the status" \
    wait_until 3 eval 'row_is 9 ">7<" && tt_status_ends " 28"'
mouse 'C' 70 18
check_cmd "pointer moved off the buttons: the selection again" \
    wait_until 3 eval 'row_is 5 ">0<" && tt_status_ends " 21"'
right_click 10 9
check_cmd "a right click opens the pop-up" tt_wait_text "Toggle Style"
click 70 15
check_cmd "a click beside it closes it" wait_until 2 eval '! tt_has "Toggle Style"'
click 50 7
tt_wait_exit 5
check "a click on position 7 of page 03 chooses 27" 27 "$TT_RC"

# --- resizing ------------------------------------------------------------------------------
tt_new_dir
tt_start "" "$menu"
tt_keys Down Down
tmx resize-window -x 60 -y 20
check_cmd "below 80 x 24: the request to enlarge" tt_wait_text "Bitte das Terminal vergrößern"
tmx resize-window -x 100 -y 30
check_cmd "larger again: the menu, centred" tt_wait_text "Errorlevel"
check "the selection is kept, the block centred" "          >2< Programm 1.3" \
    "$(tt_row 12 | cut -c1-26)"
tt_keys Enter
tt_wait_exit 5
check "and Enter chooses it" 3 "$TT_RC"

# --- colours and their absence -------------------------------------------------------------
uses_colour() { tt_screen_colours | grep -qE $'\e\\[[0-9;]*(4[0-7]|48;5;[0-9]+)m'; }
tt_new_dir
tt_start "" "$menu"
check_cmd "tmux-256color: the styles' colours" uses_colour
tt_keys Escape
for row in "TERM=vt100|TERM=vt100" "NO_COLOR|NO_COLOR=1"; do
    IFS='|' read -r name envs <<<"$row"
    tt_new_dir
    tt_start "$envs" "$menu"
    check_cmd "$name: the menu is drawn" tt_has "Programm 1.10"
    check_cmd "$name: no colour" not uses_colour
    check_cmd "$name: the highlight in reverse video" eval "tt_screen_colours | grep -qE $'\e\\[[0-9;]*7m>0<'"
    tt_keys 1
    tt_wait_exit 5
    check "$name: a choice" 2 "$TT_RC"
    check_cmd "$name: the terminal's modes come back" tt_modes_kept
done

# --- labels --------------------------------------------------------------------------------
tt_new_dir
utf8="$TT_DIR/utf8.dat"
write_menu "$utf8" "#Übersicht äöü ß" "Grüße € «x»" "&Öffnen"
tt_start "" "$utf8"
check_cmd "UTF-8: the title's umlauts" tt_has "Übersicht äöü ß"
check_cmd "UTF-8: the label's characters" tt_has "Grüße € «x»"
check_cmd "the accelerator underlined" eval "tt_screen_colours | grep -qF $'\e[4mÖ'"
tt_keys Escape
tt_new_dir
dos="$TT_DIR/dos.dat"
printf '#Men\x81\r\nGr\x84\xe1e\r\n' >"$dos"
tt_start "" "$dos"
check_cmd "DOS code page: ü in the title" tt_has "Menü"
check_cmd "DOS code page: ä and ß in a label" tt_has "Gräße"
tt_keys Escape
tt_new_dir
tt_start "LC_ALL=C" "$dos"
check_cmd "C locale: umlauts spelled out" tt_has "Graesse"
check_cmd "C locale: no byte above ASCII on the screen" eval '! tt_screen | grep -qP "[^\x00-\x7F]"'
tt_keys Escape

tt_finish
