#!/usr/bin/env bash
# Takes the screenshots in docs/ from the real program on a private Xvfb with openbox:
#   main-style0.png  the Linux example menu (examples/menue1-linux.dat) in the default style,
#   help.png         the help window, first page,
#   main-style3.png  the example menu after three "Toggle Style" (the yellow style).
#
#   docs/make_screenshots.sh [/path/to/WinKvor]      (default: build/default/src/WinKvor)
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/default/src/WinKvor}"
out="$root/docs"

# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_init "$binary" "$root"

new_workdir # no winkvor.dat: first start, style 0
wk_start "$root/examples/menue1-linux.dat" || exit 1
wk_move 600 20 # pointer on the tab strip: no button preview in the status field
settle "$WK_WID" "$out/main-style0.png"

wk_key F1
wait_until 5 help_open || exit 1
settle "$(help_window)" "$out/help.png"
wk_focus "$(help_window)"
x_key Escape
wait_until 5 help_closed || exit 1

for _ in 1 2 3; do
    wk_focus
    wk_click 300 55 3
    wait_until 5 popup_open || exit 1
    x_key Down Return
    wait_until 5 popup_closed || exit 1
done
wk_move 600 20
settle "$WK_WID" "$out/main-style3.png"

wk_key Escape
wk_wait_exit 10
ls -l "$out"/main-style0.png "$out"/help.png "$out"/main-style3.png
