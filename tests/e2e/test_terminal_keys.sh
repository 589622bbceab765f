#!/usr/bin/env bash
# The terminal front end's keys: each row starts WinKvor in a tmux pane, types keys and checks
# the exit code and winkvor.dat as a calling script sees them; the terminal's modes come back.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"
accel="$E2E_TMP/accel.dat"
write_menu "$accel" "#Werkzeuge" "Editor" "&Rechner" "Fish && Chips" "&Übersicht"

# name | arguments | keys (send-keys words, "_" between them) | exit code | last number
cases=(
    "digit 0 chooses position 1|M|0|1|1"
    "digit 9 chooses position 10|M|9|10|10"
    "Enter chooses the selection|M|Enter|1|1"
    "keypad Enter chooses the selection|M|KPEnter|1|1"
    "Down moves the selection|M|Down_Down_Enter|3|3"
    "Up from 1 wraps to 10|M|Up_Enter|10|10"
    "Down from 10 wraps to 1|M|9|10|10"
    "Right moves to the second column|M|Down_Right_Enter|7|7"
    "Right in the second column stays|M|Right_Right_Enter|6|6"
    "Left from the second column|M|Right_Down_Left_Enter|2|2"
    "PgDn turns the page|M|NPage_3|14|14"
    "PgUp on page 01 stays|M|PPage_3|4|4"
    "End shows page 20|M|End_9|200|200"
    "Home shows page 01|M|End_Home_0|1|1"
    "plus and minus turn the page|M|+_+_-_Enter|11|11"
    "the selection stays when the page turns|M|Down_NPage_Enter|12|12"
    "an accelerator chooses its button|A|r|2|2"
    "an accelerator ignores case|A|R|2|2"
    "Alt with an accelerator chooses|A|M-r|2|2"
    "an umlaut accelerator|A|ü|4|4"
    "Esc closes without a choice|M|Escape|0|0"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name which keys want_rc want_last <<<"$row"
    file="$menu"
    [[ "$which" == A ]] && file="$accel"
    tt_new_dir
    tt_start "" "$file"
    IFS='_' read -r -a words <<<"$keys"
    for w in "${words[@]}"; do tt_keys "$w"; done
    tt_wait_exit 5
    check "$name: exit code" "$want_rc" "$TT_RC"
    check "$name: winkvor.dat" "$(state_hex "$want_last" 0 1)" "$(tt_state)"
    check_cmd "$name: the terminal's modes come back" tt_modes_kept
done

# After Esc the terminal is as it was: alternate screen left, cursor shown, stdout untouched.
tt_new_dir
tt_start "" "$menu"
tt_keys Escape
tt_wait_exit 5
check_cmd "the alternate screen is left and the cursor shown" tt_screen_given_back
check_cmd "nothing was written to stdout" tt_stdout_empty

# A caller that captures stdout gets the menu all the same: it is drawn on the terminal.
tt_new_dir
cat >"$TT_DIR/caller.sh" <<SCRIPT
x=\$($(printf '%q' "$WINKVOR") --terminal $(printf '%q' "$menu")); echo "rc=\$? out=[\$x]" >caller.out
SCRIPT
TT_WINKVOR_SAVED="$WINKVOR"
WINKVOR=/bin/sh
tt_start "" caller.sh
WINKVOR="$TT_WINKVOR_SAVED"
tt_keys 4
wait_until 5 test -s "$TT_DIR/caller.out"
check "x=\$(WinKvor --terminal ...) shows the menu and gets the code" "rc=5 out=[]" \
    "$(cat "$TT_DIR/caller.out" 2>/dev/null)"

tt_finish
