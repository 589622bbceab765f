# shellcheck shell=bash disable=SC2034
# Shared helpers of the terminal tests (test_terminal_*.sh): WinKvor's terminal front end in a
# tmux pane of a given size, on a tmux server of the test's own, with real key strokes
# (send-keys) and the screen read back (capture-pane). No X server is involved.
#
#   source "$(dirname "$0")/terminal_lib.sh"
#   tt_init "$@"                      # $1 = WinKvor binary, $2 = repository root
#   tt_start "" m.dat && tt_keys 3 && tt_wait_exit
#   check "digit 3 chooses position 4" 4 "$TT_RC"
#   tt_finish
#
# Each run records `stty -g` of the pane before and after WinKvor, WinKvor's stdout and stderr,
# and its exit code. Every wait has a deadline.

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

TT_SOCKET=""
TT_DIR=""
TT_RC=""
TT_COLS=80
TT_ROWS=24

tt_cleanup() {
    [[ -n "$TT_SOCKET" ]] && tmux -L "$TT_SOCKET" kill-server 2>/dev/null
    [[ -n "${E2E_KEEP:-}" ]] || rm -rf "$E2E_TMP"
}

tt_init() {
    WINKVOR="$(realpath "$1")"
    REPO="$(realpath "$2")"
    E2E_TMP="$(mktemp -d)"
    TT_SOCKET="wkterm-$$"
    printf 'set -g status off\nset -g default-terminal tmux-256color\n' >"$E2E_TMP/tmux.conf"
    trap tt_cleanup EXIT
    command -v tmux >/dev/null || { echo "not ok - tmux is missing"; exit 1; }
}

tt_finish() {
    echo "# $E2E_PASSED passed, $E2E_FAILED failed"
    ((E2E_FAILED == 0))
}

TT_RUNS=0
tmx() { tmux -L "$TT_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

# tt_start "ENV ..." ARG...: a new pane of TT_COLS x TT_ROWS running WinKvor with the arguments
# in a fresh directory (TT_DIR; put files there first with tt_new_dir), without a display, in
# a UTF-8 locale and TERM=tmux-256color unless ENV says otherwise; TT_BEFORE, when set, is a
# command the pane runs just before WinKvor. Waits until the menu is drawn (the status bar's
# "Errorlevel") or WinKvor has ended.
tt_new_dir() { TT_DIR="$(mktemp -d "$E2E_TMP/run.XXXXXX")"; }
tt_start() {
    local envs="$1"
    shift
    [[ -n "$TT_DIR" ]] || tt_new_dir
    local args="" a
    for a in "$@"; do args+=" $(printf '%q' "$a")"; done
    cat >"$TT_DIR/run.sh" <<SCRIPT
cd $(printf '%q' "$TT_DIR")
stty -g >stty.before
${TT_BEFORE:-}
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 TERM=tmux-256color $envs $(printf '%q' "$WINKVOR")$args >stdout 2>stderr
echo \$? >rc.tmp
stty -g >stty.after
mv rc.tmp rc
exec sleep 1000
SCRIPT
    tt_new_session "bash $TT_DIR/run.sh"
    wait_until 5 tt_drawn_or_ended
}
# tt_new_session COMMAND: a pane of TT_COLS x TT_ROWS running the command, on a tmux server of
# its own: a server that is still going away cannot take the next session.
tt_new_session() {
    tmx kill-server 2>/dev/null
    TT_RUNS=$((TT_RUNS + 1))
    TT_SOCKET="wkterm-$$-$TT_RUNS"
    TT_RC=""
    tmx new-session -d -x "$TT_COLS" -y "$TT_ROWS" "$1"
}
tt_ended() { [[ -s "$TT_DIR/rc" ]]; }
tt_drawn_or_ended() { tt_ended || tt_screen | grep -q 'Errorlevel'; }

tt_screen() { tmx capture-pane -p; }
tt_screen_colours() { tmx capture-pane -p -e; }
# tt_row N: row N (0-based) of the pane.
tt_row() { tt_screen | sed -n "$(($1 + 1))p"; }
tt_has() { tt_screen | grep -qF -- "$1"; }
tt_wait_text() { wait_until "${2:-3}" tt_has "$1"; }
tt_keys() { tmx send-keys "$@"; }
tt_literal() { tmx send-keys -l "$1"; }

# tt_wait_exit [SECONDS]: TT_RC := WinKvor's exit code, or "timeout".
tt_wait_exit() {
    if wait_until "${1:-5}" tt_ended; then
        TT_RC="$(cat "$TT_DIR/rc")"
    else
        TT_RC="timeout"
    fi
}

# The terminal's modes after WinKvor are those before it.
tt_modes_kept() { [[ -s "$TT_DIR/stty.after" ]] && cmp -s "$TT_DIR/stty.before" "$TT_DIR/stty.after"; }
# The alternate screen is left and the cursor shown again.
tt_screen_given_back() {
    ! tt_has 'Errorlevel' && [[ "$(tmx display -p '#{alternate_on}#{cursor_flag}')" == "01" ]]
}
tt_state() { state_bytes "$TT_DIR"; }
tt_stdout_empty() { [[ ! -s "$TT_DIR/stdout" ]]; }

# The process id of the pane's running WinKvor.
tt_pid() { pgrep -P "$(tmx display -p '#{pane_pid}')" | head -n1; }
# WinKvor is still running half a second later.
tt_still_running() { sleep 0.5 && ! tt_ended; }
# The status bar (row 22 of an 80 x 24 pane) ends with the text.
tt_status_ends() { [[ "$(tt_row 22)" == *"$1" ]]; }
