#!/usr/bin/env bash
# What the terminal sends that nobody typed chooses nothing: a terminal's answer (tmux answers a
# version request with a DCS string), a real paste (tmux's paste-buffer, bracketed when the menu
# asks for it), sequences that arrive slowly in pieces, broken ones. After each, 3 must still
# choose 4 at once. Bracketed paste is on only while the menu runs: off at its end and while it
# is stopped by Ctrl+Z, on again when it goes on.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

menu="$E2E_TMP/menu.dat"
write_menu "$menu" "#Werkzeuge" "Editor" "Rechner" "" "&Beenden" "Fuenf" "Sechs"

# check_nothing_then_3 NAME: the menu is still running, and 3 then chooses 4.
check_nothing_then_3() {
    check_cmd "$1: chooses nothing" tt_still_running
    tt_keys 3
    tt_wait_exit 5
    check "$1: then 3 chooses 4" 4 "$TT_RC"
}

# --- a terminal's answer to a request made before the menu started ---------------------------
tt_new_dir
TT_BEFORE="printf '\\033[>0q'" tt_start "" "$menu"
check_nothing_then_3 "tmux's DCS answer to a version request"

# --- a real paste --------------------------------------------------------------------------------
words() { tmx set-buffer -b words "echo hello 3 und 5"$'\n'; }
tt_new_dir
tt_start "" "$menu"
words
tmx paste-buffer -p -b words
check_nothing_then_3 "a bracketed paste of 'echo hello 3 und 5'"

# The same text not bracketed is typed: its 3 chooses.
tt_new_dir
tt_start "" "$menu"
words
tmx paste-buffer -b words
tt_wait_exit 5
check "the same text pasted unbracketed is typed: 3 chooses 4" 4 "$TT_RC"

# --- bytes as a terminal or a slow link sends them: "PAUSE HEX" pieces ----------------------------
pieces_cases=(
    "DCS answer of a setting request|0 1b503124 0 72306d1b5c"
    "CSI, then Ctrl+Right after 80 ms|0 1b5b 0.08 313b3543"
    "SS3, then Ctrl+Right after 120 ms|0 1b4f 0.12 3543"
    "mouse report split in its middle|0 1b5b3c303b3730 0.09 3b3137 0.07 4d"
    "DCS string in pieces 100 ms apart|0 1b50 0.1 3e7c746d7578 0.1 20332e33 0.1 1b5c"
    "NUL inside a CSI|0 1b5b313b003543"
    "8-bit CSI|0 9b313b3543"
    "CSI as U+009B in UTF-8|0 c29b313b3543"
    "bracketed paste in pieces 60-120 ms apart|0 1b5b3230307e 0.06 6563686f20 0.12 33 0.09 0d35 0.1 1b5b3230317e"
)
for c in "${pieces_cases[@]}"; do
    name="${c%%|*}"
    read -ra parts <<<"${c#*|}"
    tt_new_dir
    tt_start "" "$menu"
    for ((i = 0; i < ${#parts[@]}; i += 2)); do
        [[ "${parts[i]}" == 0 ]] || sleep "${parts[i]}"
        # shellcheck disable=SC2046 # one argument per byte
        tt_keys -H $(sed 's/../& /g' <<<"${parts[i + 1]}")
    done
    check_nothing_then_3 "$name"
done

# --- bracketed paste only while the menu runs -------------------------------------------------
# The pane echoes what it is sent once the menu has given the terminal back: a paste marker
# that shows up there means bracketed paste was left on. The menu runs as a job of a shell with
# job control (set -m), which waits while it is stopped and then continues it (fg).
pasted_plain() { tt_has 'qxz' && ! tt_has '200~'; }
tt_new_dir
cat >"$TT_DIR/run.sh" <<SCRIPT
set -m
cd $(printf '%q' "$TT_DIR")
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 TERM=tmux-256color $(printf '%q' "$WINKVOR") $(printf '%q' "$menu") 2>stderr
touch stopped
while [[ ! -e go-on ]]; do sleep 0.1; done
fg %1
echo \$? >rc
exec sleep 1000
SCRIPT
tt_new_session "bash $TT_DIR/run.sh"
wait_until 5 tt_has Errorlevel
tt_keys C-z
wait_until 5 test -e "$TT_DIR/stopped"
tmx set-buffer -b probe "qxz"
tmx paste-buffer -p -b probe
check_cmd "stopped by Ctrl+Z: bracketed paste is off" wait_until 3 pasted_plain
touch "$TT_DIR/go-on"
wait_until 5 eval 'tt_has Errorlevel && ! tt_has qxz'
words
tmx paste-buffer -p -b words
check_nothing_then_3 "going on after the stop: bracketed paste is on again"
tmx paste-buffer -p -b probe
check_cmd "after the end: bracketed paste is off" wait_until 3 pasted_plain

tt_finish
