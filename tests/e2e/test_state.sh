#!/usr/bin/env bash
# winkvor.dat across runs: what a choice and a close write, what a start reads back, and the
# preselection with "p" (last number 15 -> tab "02", position 5).
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# prepare SETUP: "none", "put LAST STYLE ONTOP [R1 R2 R3]", "bytes HEX..." (raw file content)
# or "dir" (winkvor.dat is a directory: it can be neither read nor written).
prepare() {
    local kind rest hex out=""
    read -r kind rest <<<"$1"
    case "$kind" in
    none) ;;
    put)
        # shellcheck disable=SC2086 # the numbers are separate words
        put_state $rest
        ;;
    bytes)
        for hex in $rest; do out+="\\x$hex"; done
        # shellcheck disable=SC2059 # the format is the escaped bytes
        printf "$out" >"$WK_DIR/winkvor.dat"
        ;;
    dir) mkdir "$WK_DIR/winkvor.dat" ;;
    esac
}

# name | setup | arguments after the menu file | keys | exit code | winkvor.dat afterwards
# ("dir" = still the directory; state_hex gives the 12 bytes).
cases=(
    "first start writes the choice and the defaults|none||Next 6|17|$(state_hex 17 0 1)"
    "Esc writes last number 0|none||Next Escape|0|$(state_hex 0 0 1)"
    "a choice keeps style, on top and reserved bytes|put 9 3 0 170 187 204||2|3|$(state_hex 3 3 0 170 187 204)"
    "on top byte 2 is written back unchanged|put 9 1 2||Return|1|$(state_hex 1 1 2)"
    "p preselects last number 15|put 15 0 0|p|Return|15|$(state_hex 15 0 0)"
    "p preselection then Down|put 15 0 0|p|Down Return|16|$(state_hex 16 0 0)"
    "p preselects the page|put 15 0 0|p|0|11|$(state_hex 11 0 0)"
    "P works as p|put 15 0 0|P|Return|15|$(state_hex 15 0 0)"
    "p as third parameter after a time-out|put 15 0 0|30 p|Return|15|$(state_hex 15 0 0)"
    "without p nothing is preselected|put 15 0 0||Return|1|$(state_hex 1 0 0)"
    "last number 200 preselects the last button|put 200 0 0|p|Return|200|$(state_hex 200 0 0)"
    "last number 0 gives selection 1|put 0 0 0|p|Return|1|$(state_hex 1 0 0)"
    "last number 250 keeps the first page|put 250 0 0|p|Return|10|$(state_hex 10 0 0)"
    "last number 1001 preselects nothing|put 1001 0 0|p|Return|1|$(state_hex 1 0 0)"
    "a 5 byte file gives the defaults|bytes 0f 00 00 00 03|p|Return|1|$(state_hex 1 0 1)"
    "a 20 byte file is cut to one record|bytes 0f 00 00 00 02 00 00 00 00 00 00 00 ff ff ff ff ff ff ff ff|p|Return|15|$(state_hex 15 2 0)"
    "an unwritable state file does not change the exit code|dir||4|5|dir"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name setup args keys expected_rc expected_state <<<"$row"
    new_workdir
    prepare "$setup"
    # shellcheck disable=SC2086 # arguments and keys are separate words
    if wk_start "$menu" $args; then
        wk_key $keys
        wk_wait_exit 10
    else
        WK_RC="no window"
    fi
    check "$name: exit code" "$expected_rc" "$WK_RC"
    if [[ "$expected_state" == dir ]]; then
        check_cmd "$name: winkvor.dat untouched" test -d "$WK_DIR/winkvor.dat"
    else
        check "$name: winkvor.dat" "$expected_state" "$(state_bytes)"
    fi
done

e2e_finish
