#!/usr/bin/env bash
# WinKvor.exe started at 100, 125, 150 and 200 % (96, 120, 144 and 192 dpi), the scaling changed
# between starts while Wine runs, as a user changes the setting: each start lays both windows out
# at the new scale, whole and inside their frames.
#
#   bash tests/win32/test_scaling.sh WinKvor.exe REPO [BUILD_PREFIX]
# shellcheck disable=SC2317 # functions called through wait_until
set -u
exe="$1" repo="$2" build_prefix="${3:-}"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
# A screen as large as a 200 % monitor's: the window at 192 dpi is 1284 x 702.
E2E_SCREEN_W=2560
E2E_SCREEN_H=1440
wine_init "$exe" "$repo" "$build_prefix"
SHOTS="${E2E_SHOTS:-$E2E_TMP}"

wine_help_shown() {
    HELP_WID="$(xdotool search --onlyvisible --name '^Programm - Manager - Hilfe$' 2>/dev/null | head -n1)"
    [[ -n "$HELP_WID" ]]
}

# The order goes up and down, so that every start follows a different change.
for dpi in 144 96 192 120 144; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    new_workdir
    standard_menu "$WK_DIR/menu.dat"
    (cd "$WK_DIR" && printf '@echo off\r\n"%s" menu.dat\r\necho errorlevel=%%ERRORLEVEL%%\r\n' \
        "$(unix_to_wine "$WINKVOR")" >test.bat)
    wine_batch "$WK_DIR" test.bat
    # Rounded as MulDiv rounds: 351 at 144 dpi is 527.
    main_size="$(((642 * dpi + 48) / 96))x$(((351 * dpi + 48) / 96))"
    help_size="$(((498 * dpi + 48) / 96))x$(((333 * dpi + 48) / 96))"
    if wine_window 30; then
        check "$dpi dpi: the main window's client area is $main_size" "$main_size" \
            "$(window_size "$WK_WID")"
        snap "$WK_WID" "$SHOTS/win32-main-$dpi.png"
        wine_keys F1
        if wait_until 10 wine_help_shown; then
            check "$dpi dpi: the help window's client area is $help_size" "$help_size" \
                "$(window_size "$HELP_WID")"
            snap "$HELP_WID" "$SHOTS/win32-help-$dpi.png"
            wk_focus "$HELP_WID"
            xdotool key Escape
            wait_until 10 eval '! wine_help_shown'
        else
            fail "$dpi dpi: the help window appears"
        fi
        wine_keys 3
    else
        fail "$dpi dpi: the window appears" "$(wb_out)"
    fi
    wb_wait_exit 20
    check "$dpi dpi: digit 3" "errorlevel=4" "$(wb_out | grep '^errorlevel=')"
    wait_until 5 wine_main_gone
done

# The five colour styles at 96 dpi, each from a stored style byte: the page title and the
# highlighted digit in the colour (black or white) that reads on their background.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
black=0,0,0 white=255,255,255
# style | text on the panel | on the highlight
styles=("0|$black|$white" "1|$black|$white" "2|$black|$black" "3|$black|$black" "4|$white|$black")
for row in "${styles[@]}"; do
    IFS='|' read -r style on_panel on_highlight <<<"$row"
    new_workdir
    put_state 1 "$style" 1
    cp "$repo/examples/menue1.dat" "$WK_DIR/menu.dat"
    (cd "$WK_DIR" && printf '@echo off\r\n"%s" menu.dat 60 p\r\n' "$(unix_to_wine "$WINKVOR")" \
        >test.bat)
    wine_batch "$WK_DIR" test.bat
    if wine_window 30; then
        xdotool mousemove --window "$WK_WID" 600 20
        shot="$SHOTS/win32-style$style.png"
        settle "$WK_WID" "$shot"
        has_ink "style $style: page title" "$on_panel" "$shot" $((8 + 8)) $((8 + 40)) 609 20
        has_ink "style $style: highlighted digit" "$on_highlight" "$shot" $((8 + 8)) $((8 + 72)) \
            17 25
        wine_keys Escape
    else
        fail "style $style: the window appears" "$(wb_out)"
    fi
    wb_wait_exit 20
    wait_until 5 wine_main_gone
done

# Every help page at 96 dpi in German and in English (LANGUAGE=en set by the batch file), for a
# look afterwards (win32-help-LANGUAGE-PAGE.png): the tables line up at the text area's tab stop
# and the pages speak of Windows. Each page differs from the one before, so the tab changed.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
any_help_shown() {
    HELP_WID="$(xdotool search --onlyvisible --name '^Programm - Manager - (Hilfe|Help)$' \
        2>/dev/null | head -n1)"
    [[ -n "$HELP_WID" ]]
}
for language in de en; do
    new_workdir
    standard_menu "$WK_DIR/menu.dat"
    setting=""
    [[ "$language" == en ]] && setting='set LANGUAGE=en\r\n'
    (cd "$WK_DIR" && printf "@echo off\r\n${setting}\"%s\" menu.dat\r\n" \
        "$(unix_to_wine "$WINKVOR")" >test.bat)
    wine_batch "$WK_DIR" test.bat
    if ! wine_window 30 || ! { wine_keys F1 && wait_until 10 any_help_shown; }; then
        fail "help pages in $language: the help window appears" "$(wb_out)"
        continue
    fi
    wk_focus "$HELP_WID"
    settle "$HELP_WID" "$SHOTS/win32-help-$language-0.png"
    for page in 1 2 3 4 5; do
        xdotool key ctrl+Next
        settle "$HELP_WID" "$SHOTS/win32-help-$language-$page.png"
        check_cmd "help in $language: Ctrl+Page Down selects tab $page" \
            not same_region "$SHOTS/win32-help-$language-$((page - 1)).png" \
            "$SHOTS/win32-help-$language-$page.png" 8 8 481 24
    done
    xdotool key Escape
    wait_until 10 eval '! any_help_shown'
    wine_keys Escape
    wb_wait_exit 20
    wait_until 5 wine_main_gone
done

e2e_finish
