#!/usr/bin/env bash
# Ctrl+Z and fg at many timings, in an interactive bash in tmux: the menu started from a script's
# subshell "( WinKvor ...; echo $? >rc )", where the shell takes the terminal back while the menu
# is still giving it back, and typed at the prompt. Each run stops the menu once or twice, fg
# after the given pause, then a key that must choose at once, and the exit code the script sees.
# shellcheck source=terminal_lib.sh
source "$(dirname "$0")/terminal_lib.sh"
tt_init "$@"

menu="$E2E_TMP/menu.dat"
write_menu "$menu" "#Werkzeuge" "Editor" "Rechner" "" "&Beenden"

# mode, stops, seconds between Ctrl+Z and fg
cases=(
    "script 1 0.05" "script 1 0.1" "script 1 0.2" "script 1 0.3" "script 1 0.5" "script 1 1"
    "script 1 2" "script 2 0.05" "script 2 0.3" "script 2 1"
    "prompt 1 0.05" "prompt 1 0.3" "prompt 1 1" "prompt 1 2" "prompt 2 0.05" "prompt 2 0.3"
)

shell() { tt_literal "$1" && tt_keys Enter; }
menu_back() { tt_has 'Errorlevel' && [[ "$(tmx display -p '#{alternate_on}')" == 1 ]]; }
prompt_back() { [[ "$(tmx display -p '#{alternate_on}')" == 0 ]] && tt_screen | grep -q '^\$ *$'; }

# A shell of its own for the runs; a run that went wrong leaves it to be replaced.
SHELL_UP=""
open_shell() {
    tt_new_dir
    tt_new_session "cd $(printf '%q' "$TT_DIR") && PS1='\$ ' exec env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 TERM=tmux-256color bash --norc --noprofile -i"
    wait_until 5 prompt_back && SHELL_UP=1
}
# What is left of a run that went wrong: what ps says of the menu, and then every process of the
# pane's session but the shell, killed by its id.
close_shell() {
    local leader pid
    leader="$(tmx display -p '#{pane_pid}' 2>/dev/null)"
    if [[ -n "$leader" ]]; then
        ps -o pid=,stat=,wchan:20=,args= -s "$leader" | sed 's/^/#   /'
        for pid in $(pgrep -s "$leader"); do
            [[ "$pid" == "$leader" ]] || kill -KILL "$pid" 2>/dev/null
        done
    fi
    tmx kill-server 2>/dev/null
    SHELL_UP=""
}

runs=0
failures=0
n=0
started=$(now_ms)
for c in "${cases[@]}"; do
    read -r mode stops pause <<<"$c"
    n=$((n + 1))
    [[ -n "$SHELL_UP" ]] || open_shell
    rm -f "$TT_DIR/rc"
    tmx clear-history
    shell "clear"
    if [[ "$mode" == script ]]; then
        shell "( $(printf '%q' "$WINKVOR") --terminal $(printf '%q' "$menu"); echo \$? >rc )"
    else
        shell "$(printf '%q' "$WINKVOR") --terminal $(printf '%q' "$menu")"
    fi
    ok=1
    wait_until 5 menu_back || ok=""
    for ((s = 0; s < stops && ok; s++)); do
        tt_keys C-z
        sleep "$pause"
        shell "fg"
        wait_until 5 menu_back || ok=""
    done
    if [[ -n "$ok" ]]; then
        tt_keys 3
        if [[ "$mode" == prompt ]]; then
            wait_until 5 prompt_back && shell 'echo $? >rc'
        fi
        wait_until 5 test -s "$TT_DIR/rc"
    fi
    rc="$(cat "$TT_DIR/rc" 2>/dev/null)"
    runs=$((runs + 1))
    check "$mode, Ctrl+Z and fg after ${pause}s, ${stops}x: the menu comes back, 3 chooses 4" \
        4 "${ok:+$rc}"
    if [[ -z "$ok" || "$rc" != 4 ]]; then
        failures=$((failures + 1))
        close_shell
    fi
done
echo "# Ctrl+Z/fg table: $runs runs, $failures failed, $(($(now_ms) - started)) ms"
close_shell >/dev/null
tt_finish
