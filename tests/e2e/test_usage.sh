#!/usr/bin/env bash
# The command line's manners: --help, -h and --version answer on stdout with exit status 0
# before any window or toolkit starts (so also without a display, where the toolkit would end
# the program with 255), and "--" lets a menu file named like an option through to the
# window. Menu files as editors write them today (UTF-8, LF) show their buttons and umlauts.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# name | environment | arguments | text stdout starts with
cases=(
    "--help||--help|Aufruf: WinKvor MENÜDATEI [SEKUNDEN] [p]"
    "-h||-h|Aufruf: WinKvor MENÜDATEI [SEKUNDEN] [p]"
    "--version||--version|WinKvor "
    "--help before a menu file||--help menu.dat|Aufruf: WinKvor"
    "--help in English|LC_ALL= LANG=en_US.UTF-8|--help|Usage: WinKvor MENUFILE [SECONDS] [p]"
    "--help, LANGUAGE=en|LC_ALL= LANG=fr_FR.UTF-8 LANGUAGE=en|-h|Usage: WinKvor MENUFILE"
    "--help, LANG=C|LC_ALL= LANG=C LANGUAGE=en|--help|Aufruf: WinKvor MENÜDATEI"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name envs args expected <<<"$row"
    for display in xvfb none; do
        out="$E2E_TMP/usage.out" err="$E2E_TMP/usage.err"
        # shellcheck disable=SC2086 # environment and arguments are separate words
        if [[ "$display" == none ]]; then
            (cd "$E2E_TMP" && timeout 10 env -u DISPLAY $envs "$WINKVOR" $args >"$out" 2>"$err")
        else
            (cd "$E2E_TMP" && timeout 10 env $envs "$WINKVOR" $args >"$out" 2>"$err")
        fi
        rc=$?
        check "$name ($display): exit status 0" 0 "$rc"
        first="$(head -n1 "$out")"
        check "$name ($display): stdout" "$expected" "${first:0:${#expected}}"
        check "$name ($display): stderr stays empty" "" "$(cat "$err")"
    done
done
# The reader of stdout is gone before the text is written: 255, never SIGPIPE's 141.
rc_file="$E2E_TMP/gone.rc"
{
    sleep 0.5
    "$WINKVOR" --help 2>"$E2E_TMP/gone.err"
    echo $? >"$rc_file"
} | true
wait_until 5 test -s "$rc_file"
check "--help to a closed pipe: exit status 255" 255 "$(cat "$rc_file")"
check_cmd "--help to a closed pipe: one line on stderr says so" \
    grep -qx "WinKvor: Der Text konnte nicht ausgegeben werden." "$E2E_TMP/gone.err"
# In English the version's second line, and the help's ending as on this platform.
check "--version in English" "A menu program for batch files and shell scripts." \
    "$(LC_ALL='' LANG=en_US.UTF-8 "$WINKVOR" --version | sed -n 2p)"
check "--help in English ends with man" 'Help in the window: F1; more in "man WinKvor".' \
    "$(LC_ALL='' LANG=en_US.UTF-8 "$WINKVOR" --help | tail -n1)"

# Parameters WinKvor reads past get one line each on stderr before anything else; here nothing
# can show the menu (no display, no terminal), so its own line follows and it ends with 255.
(cd "$E2E_TMP" && setsid -w env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$WINKVOR" \
    --frobnicate p 30 x </dev/null >"$E2E_TMP/warn.out" 2>"$E2E_TMP/warn.err")
check "ignored parameters: 255 as before" 255 "$?"
check "ignored parameters: one line each, then the reason" \
    'WinKvor: "--frobnicate" ist keine Option und wird als Menüdatei gelesen; die Optionen nennt "WinKvor --help", und vor einer Menüdatei, deren Name mit "-" beginnt, steht "--".
WinKvor: Der dritte Parameter "30" ist nicht "p" und wird übergangen; die Sekunden stehen an zweiter Stelle, "p" dahinter.
WinKvor: Die Parameter nach dem dritten werden übergangen: "x"' \
    "$(head -n3 "$E2E_TMP/warn.err")"
check "ignored parameters in English" \
    'WinKvor: The second parameter "1.5" is neither a number of seconds nor "p"; it is ignored.' \
    "$(cd "$E2E_TMP" && LC_ALL= LANG=en_US.UTF-8 setsid -w env -u DISPLAY -u WAYLAND_DISPLAY \
        timeout 10 "$WINKVOR" m.dat 1.5 </dev/null 2>&1 >/dev/null | head -n1)"

# A menu file named "--help", after "--": the window shows it; digit 1 chooses position 2.
new_workdir
write_menu "$WK_DIR/--help" "#Hilfe heißt die Datei" "Eins" "Zwei"
if wk_start -- --help; then
    wk_key 1
    wk_wait_exit 10
    check "-- --help opens the menu file named --help; 1 chooses 2" 2 "$WK_RC"
else
    fail "-- --help: no window"
fi

# A UTF-8 file with LF line ends, as a Linux editor saves it, and the same menu with CR LF
# in the DOS code page: both show the same page.
utf8_menu="$E2E_TMP/utf8.dat"
dos_menu="$E2E_TMP/dos.dat"
printf '#Men\xc3\xbc f\xc3\xbcr B\xc3\xa4ume\nGr\xc3\xb6\xc3\x9fe \xe2\x82\xac\n\xc3\x9cbersicht\n' >"$utf8_menu"
printf '#Men\x81 f\x81r B\x84ume\r\nGr\x94\xe1e \x80\r\n\x9abersicht\r\n' >"$dos_menu"
shots=()
for menu in "$utf8_menu" "$dos_menu"; do
    new_workdir
    if wk_start "$menu"; then
        shot="$E2E_TMP/$(basename "$menu").png"
        settle "$WK_WID" "$shot" && shots+=("$shot")
        wk_key 1
        wk_wait_exit 10
        check "$(basename "$menu"): the second line is button 2" 2 "$WK_RC"
    else
        fail "$(basename "$menu"): no window"
    fi
done
if ((${#shots[@]} == 2)); then
    check_cmd "the UTF-8 LF file and the DOS CR LF file look the same" \
        same_region "${shots[0]}" "${shots[1]}" 8 8 625 313
    [[ -n "${E2E_SHOTS:-}" ]] && cp "${shots[0]}" "$E2E_SHOTS/utf8-menu.png"
fi

e2e_finish
