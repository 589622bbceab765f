#!/usr/bin/env bash
# Accelerators in button labels: "&Word" is chosen by typing w or W, with or without Alt, only
# on its own page, and before the digit keys; "&&" is a plain "&".
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
write_menu "$menu" \
    "#Gruppe &Eins" \
    "Alpha" \
    "&Word" \
    "Fish && Chips" \
    "&5 Fuenf" \
    "Beta" \
    "#Zwei" \
    "&Xylophon" \
    "Gamma &word"

# name | keys | exit code
cases=(
    "w chooses &Word|w|2"
    "W chooses &Word|shift+w|2"
    "Alt+w chooses &Word|alt+w|2"
    "Alt+W chooses &Word|alt+shift+w|2"
    "&5 wins over the digit 5|5|4"
    "an accelerator of another page does nothing|x Return|1"
    "the accelerator of the shown page counts|Next x|11"
    "on page 2, w chooses that page's &word|Next w|12"
    "&& is no accelerator|c Return|1"
    "a letter without & does nothing|a b Return|1"
    "the group name's & is no button accelerator|e Return|1"
)
check_key_cases "$menu" "${cases[@]}"

# The "&" takes no room: the text of every label of a page starts at the same place, with an
# accelerator, with "&&" and without either.
aligned="$E2E_TMP/aligned.dat"
write_menu "$aligned" "#Bündig" "Eins" "&Elf" "E&lf" "Elf && Eins" "&Elf && &Eins"
# text_left FILE K: the x of the leftmost dark pixel of the letters inside the button of position
# K, above the line where an underline is drawn.
text_left() {
    local x y
    read -r x y <<<"$(button_xy "$2")"
    convert "$1" -crop "261x7+$((x - 130))+$((y - 4))" +repage -colorspace gray \
        -threshold 50% -negate -trim -format '%X' info: 2>/dev/null | tr -d '+'
}
new_workdir
if wk_start "$aligned"; then
    wk_move 600 20
    settle "$WK_WID" "$E2E_TMP/aligned.png"
    left="$(text_left "$E2E_TMP/aligned.png" 1)"
    for k in 2 3 4 5; do
        check "\"&\" in label $k: its text starts where label 1's does" "$left" \
            "$(text_left "$E2E_TMP/aligned.png" "$k")"
    done
    wk_key Escape
    wk_wait_exit 10
else
    fail "the menu with aligned labels shows"
fi

e2e_finish
