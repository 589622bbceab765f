#!/usr/bin/env bash
# Takes the screenshots of WinKvor.exe (the Win32 window) under Wine in docs/, beside the Qt
# ones, on a private Xvfb with openbox:
#   win32-main-style0.png  the example menu (examples/menue1.dat) in the default style,
#   win32-popup.png        the same window with its pop-up menu open (right-click),
#   win32-help.png         the help window, first page.
#
#   docs/make_screenshots_windows.sh [/path/to/WinKvor.exe]   (default: build/windows/src/...)
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/windows/src/WinKvor.exe}"
out="$root/docs"

# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/win32/lib.sh
source "$root/tests/win32/lib.sh"
wine_init "$binary" "$root" "$root/build/windows/wineprefix"

new_workdir # no winkvor.dat: first start, style 0
cp "$root/examples/menue1.dat" "$WK_DIR/"
(cd "$WK_DIR" && wine "$WINKVOR" menue1.dat >/dev/null 2>&1) &
wine_window 30 || exit 1
wk_move 600 20 # pointer on the tab strip: no button preview in the status field
settle "$WK_WID" "$out/win32-main-style0.png"

# The pop-up menu is a window of its own: the shot takes the screen around the main window.
wk_click 300 55 3
sleep 1
read -r x y <<<"$(window_origin "$WK_WID")"
import -silent -window root -crop "660x400+$((x - 9))+$((y - 30))" +repage "$out/win32-popup.png"
x_key Escape
sleep 0.5

wine_keys F1
help_shown() { [[ -n "$(xdotool search --onlyvisible --name '^Programm - Manager - Hilfe$')" ]]; }
wait_until 10 help_shown || exit 1
help_wid="$(xdotool search --onlyvisible --name '^Programm - Manager - Hilfe$' | head -n1)"
settle "$help_wid" "$out/win32-help.png"
wk_focus "$help_wid"
x_key Escape
wait_until 5 not help_shown
wine_keys Escape
wait_until 10 wine_main_gone
ls -l "$out"/win32-*.png
