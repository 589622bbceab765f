#!/usr/bin/env bash
# The terminal menu in English: chosen from LANG's text even where that locale is not
# installed, from LANGUAGE under C.UTF-8, and German where the locale is exactly C or POSIX
# whatever LANGUAGE says.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"
shots="${E2E_SHOTS:-$E2E_TMP}"
english="LC_ALL= LANG=en_US.UTF-8"
# Without that locale installed the terminal is not UTF-8, and the arrows are spelled out.
if locale -a 2>/dev/null | grep -qix 'en_US.utf-\?8'; then
    help_hints="← → page   ↑ ↓ PgUp PgDn Home End scroll   Esc Enter close"
else
    help_hints="<- -> page   ^ v PgUp PgDn Home End scroll   Esc Enter close"
fi

# --- every screen ---------------------------------------------------------------------------
tt_new_dir
tt_start "$english" "$menu"
check "the key hints" "0..9 Enter choose   arrows   PgUp PgDn page   F1 help   F2 menu   Esc close" \
    "$(tt_row 23 | sed 's/ *$//')"
check "the status" " Errorlevel" "$(tt_row 22 | cut -c1-11)"
tt_screen >"$shots/terminal-english-main.txt"
tt_keys F1
check_cmd "F1: the help's title" tt_wait_text "Programm - Manager - Help"
check "the help's key hints" "$help_hints" "$(tt_row 23 | sed 's/ *$//')"
tt_screen >"$shots/terminal-english-help.txt"
# → through the six pages: each caption and a line of its text, whole.
while IFS='|' read -r page caption line; do
    ((page > 0)) && tt_keys Right
    check_cmd "help page $page: [$caption]" tt_wait_text "[$caption]"
    check_cmd "help page $page: its text" tt_has "$line"
    tt_screen >"$shots/terminal-english-help-$page.txt"
done <<'PAGES'
0|Info|The program (WinKvor) is a simple program manager
1|Navigation|+ or PgDn             next page
2|Compatibility|- 20 program groups instead of 10.
3|Programming|Usage: WinKvor MENUFILE [SECONDS] [p]
4|Example|------------------------------ example.sh --------------------------------
5|Error codes|02..the menu file could not be read.
PAGES
tt_keys Escape
check_cmd "Esc: back in the menu" tt_wait_text "0..9 Enter choose"
tt_keys F2
check_cmd "F2: the pop-up's first item" tt_wait_text "  Toggle Style  "
check_cmd "its second item" tt_has "Always on Top (in the window only)"
check_cmd "no German word in the pop-up" not tt_has "Vordergrund"
tt_screen >"$shots/terminal-english-popup.txt"
tt_keys Escape
check_cmd "Esc closes the pop-up" wait_until 3 not tt_has "Toggle Style"
tt_keys Escape
tt_wait_exit
check "Esc closes without a choice" 0 "$TT_RC"

# --- too small, and the error screen --------------------------------------------------------
TT_COLS=60 TT_ROWS=20
tt_new_dir
tt_start "$english" "$menu"
check_cmd "a small terminal asks to be enlarged" wait_until 3 tt_has "Please make the terminal larger:"
check_cmd "and names the size" tt_has "at least 80 x 24 characters."
tt_keys Escape
tt_wait_exit
TT_COLS=80 TT_ROWS=24
tt_new_dir
tt_start "$english"
check_cmd "the error button" tt_has "Error 01: The program was started with missing or wrong"
check "the error screen's hints" "F1 help   Esc close" "$(tt_row 23 | sed 's/ *$//')"
tt_screen >"$shots/terminal-english-error.txt"
tt_keys Escape
tt_wait_exit
check "the error line on stderr" "WinKvor: Error 01: No menu file was given." "$(cat "$TT_DIR/stderr")"

# --- LANGUAGE counts under C.UTF-8 (Debian's default in containers, cron and SSH) ---------------
for envs in "LANGUAGE=en" "LC_ALL=C.utf8 LANGUAGE=en"; do
    tt_new_dir
    tt_start "$envs" "$menu"
    check_cmd "English with $envs" tt_has "F1 help"
    tt_keys Escape
    tt_wait_exit
done

# --- German stays where it is asked for or nothing is -------------------------------------------
for envs in "LC_ALL=C LANGUAGE=en" "LC_ALL=POSIX LANGUAGE=en" "LC_ALL= LANG=C LANGUAGE=en" "LC_ALL= LANG=de_DE.UTF-8" \
    "LC_ALL= LANG=fr_FR.UTF-8" "LC_ALL= LANG=en_US.UTF-8 LANGUAGE=de:en"; do
    tt_new_dir
    tt_start "$envs" "$menu"
    check_cmd "German with $envs" tt_has "F1 Hilfe"
    tt_keys Escape
    tt_wait_exit
done

tt_finish
