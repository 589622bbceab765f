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

e2e_finish
