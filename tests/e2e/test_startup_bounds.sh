#!/usr/bin/env bash
# Start-up environments a calling script may meet, each bounded in time with the code it must
# give: a display that stopped answering, a display socket that never answers, too little
# memory, closed standard streams; a SIGINT at once after exec; the README's loop and
# beispiel.sh when WinKvor cannot run. Nothing may hang, and no run may end with a button
# number nobody chose. The slow rows (each waits for the 10 s start bound) run side by side.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"
helpers=()
cleanup_helpers() {
    local pid
    for pid in "${helpers[@]}"; do
        kill -CONT "$pid" 2>/dev/null
        kill "$pid" 2>/dev/null
    done
}
trap 'cleanup_helpers; e2e_cleanup' EXIT

# A display that accepted connections and then stopped: an Xvfb of its own, stopped.
stopped_display=""
Xvfb -displayfd 6 -screen 0 800x600x24 -nolisten tcp -noreset 6>"$E2E_TMP/stopped.display" \
    >/dev/null 2>&1 &
helpers+=($!)
if wait_until 15 test -s "$E2E_TMP/stopped.display"; then
    stopped_display=":$(head -n1 "$E2E_TMP/stopped.display")"
    kill -STOP "${helpers[-1]}"
fi

# A display socket that accepts and never says a word (a forwarding whose link died).
silent_number=""
for ((n = 600 + RANDOM % 200; n < 900; n++)); do
    [[ -e "/tmp/.X11-unix/X$n" ]] || { silent_number=$n; break; }
done
mkdir -p /tmp/.X11-unix
/usr/bin/python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(16); print("ready", flush=True)
held = []
while True:
    held.append(s.accept()[0])
' "/tmp/.X11-unix/X$silent_number" >"$E2E_TMP/silent.log" 2>&1 &
helpers+=($!)
wait_until 5 grep -q ready "$E2E_TMP/silent.log" || silent_number=""

# run_row NAME ENV_AND_ARGS...: WinKvor in a fresh directory, at most 40 s; writes the exit
# code, the milliseconds it took, the stderr lines and the state file's bytes to $E2E_TMP/row.NAME.
run_row() {
    local name="$1" dir out started rc
    shift
    dir="$(mktemp -d "$E2E_TMP/work.XXXXXX")"
    out="$E2E_TMP/row.$name"
    mkdir -p "$out"
    started=$(now_ms)
    (cd "$dir" && timeout -s KILL 40 "$@" >/dev/null 2>"$out/stderr")
    rc=$?
    echo $(($(now_ms) - started)) >"$out/ms"
    wc -l <"$out/stderr" >"$out/lines"
    state_bytes "$dir" >"$out/state"
    echo "$rc" >"$out/rc"
}

# check_row NAME CODE LOW_MS HIGH_MS LINES STATE: the row ended with CODE within LOW..HIGH ms,
# with LINES lines on stderr, and left winkvor.dat as STATE ("missing" or its bytes).
check_row() {
    local out="$E2E_TMP/row.$1"
    check "$1: exit code $2 ($(head -c 200 "$out/stderr"))" "$2" "$(cat "$out/rc")"
    check_range "$1: ends within its bound (ms)" "$3" "$4" "$(cat "$out/ms")"
    check "$1: lines on stderr" "$5" "$(cat "$out/lines")"
    check "$1: winkvor.dat" "$6" "$(cat "$out/state")"
}

# Too little address space for the toolkit's threads: 130000..140000 KiB hung in a paint.
low_memory="$E2E_TMP/low-memory.sh"
printf '#!/bin/sh\nulimit -v 135000 && exec "$@"\n' >"$low_memory"
chmod +x "$low_memory"

# Limits across the range where the toolkit fails in different places: a crash in a library,
# std::bad_alloc, a lost display connection, a paint that waits for ever, or a window that
# works. Each run shows a working window (the time-out ends it) or ends with 255 and one line.
memory_limits=(105000 115000 120000 126000 141000)
for limit in "${memory_limits[@]}"; do
    printf '#!/bin/sh\nulimit -v %s && exec "$@"\n' "$limit" >"$E2E_TMP/limit-$limit.sh"
    chmod +x "$E2E_TMP/limit-$limit.sh"
done

# name | how it runs (a command line)
rows=(
    "stopped display|env DISPLAY=$stopped_display $WINKVOR $menu"
    "stopped display with a time-out|env DISPLAY=$stopped_display $WINKVOR $menu 5"
    "silent display socket|env DISPLAY=:$silent_number $WINKVOR $menu 3"
    "too little memory|$low_memory $WINKVOR $menu"
    "too little memory with a time-out|$low_memory $WINKVOR $menu 3"
)
for limit in "${memory_limits[@]}"; do
    rows+=("memory limit $limit KiB|$E2E_TMP/limit-$limit.sh $WINKVOR $menu 3")
done
pids=()
for row in "${rows[@]}"; do
    IFS='|' read -r name command <<<"$row"
    # shellcheck disable=SC2086 # the command's words
    run_row "$name" $command &
    pids+=($!)
done

# Meanwhile, on the test's own display: a closed stderr with a missing menu file. The error
# line must not go into the X connection (which then takes descriptor 2): the error window
# opens every time and Alt+F4 closes it with 0.
real_winkvor="$WINKVOR"
cat >"$E2E_TMP/closed-streams.sh" <<EOF
#!/bin/sh
exec "$real_winkvor" "\$@" <&- >&- 2>&-
EOF
chmod +x "$E2E_TMP/closed-streams.sh"
WINKVOR="$E2E_TMP/closed-streams.sh"
opened=0
closed=0
for ((i = 1; i <= 12; i++)); do
    new_workdir
    if wk_start does-not-exist.dat; then
        opened=$((opened + 1))
        x_key alt+F4
        # On a loaded machine one window in twelve once did not end after Alt+F4. A window
        # that is still open gets a second Alt+F4, as a user would press it; a window that
        # ended with any code but 0 still fails, and the log says which code it was.
        if ! wait_until 5 wk_exited; then
            e2e_log "run $i: still open 5 s after Alt+F4; pressed again"
            wk_key alt+F4
        fi
        wk_wait_exit 10
        if [[ "$WK_RC" == 0 ]]; then
            closed=$((closed + 1))
        else
            e2e_log "run $i: exit code $WK_RC after Alt+F4, focus on $(xdotool getwindowfocus 2>/dev/null) (window $WK_WID)"
        fi
    fi
done
WINKVOR="$real_winkvor"
check "closed standard streams, missing menu file: the error window opens (of 12)" 12 "$opened"
check "closed standard streams, missing menu file: Alt+F4 closes it with 0 (of 12)" 12 "$closed"
check "closed standard streams: winkvor.dat untouched" missing "$(state_bytes)"

# SIGINT at once after exec: 255 from the program's first line on. Before that the dynamic
# loader is still at work and no program can catch it (130, as the README says).
new_workdir
/usr/bin/python3 "$E2E_DIR/interrupt_at_start.py" "$WINKVOR" "$menu" "$WK_DIR" \
    >"$E2E_TMP/interrupt.log" 2>&1
e2e_log "SIGINT right after exec, runs by outcome: $(sort "$E2E_TMP/interrupt.log" | uniq -c | tr -s ' \n' ' ')"
check "SIGINT right after exec: every run ends with 255 or the loader's 130" "" \
    "$(awk '$2 != 255 && $2 != 130' "$E2E_TMP/interrupt.log" | tr '\n' ' ')"
check "SIGINT right after exec: 31 runs" 31 "$(wc -l <"$E2E_TMP/interrupt.log")"
check "SIGINT once the program's own code runs: 255 every time (of 10)" 10 \
    "$(awk '$1 == "main" && $2 == 255' "$E2E_TMP/interrupt.log" | wc -l)"
check "SIGINT right after exec: winkvor.dat untouched" missing "$(state_bytes)"

# The README's sh loop and beispiel.sh when WinKvor cannot run: not on the PATH, or the loader
# cannot load its libraries (127). They stop at once instead of spinning.
readme_loop="$(awk '/^\*\*bash or sh\*\*/ {on = 1} on && /^```$/ {exit} on && f {print} on && /^```sh$/ {f = 1}' \
    "$REPO/README.md")"
check_cmd "the README has its sh loop" grep -q "command -v WinKvor" <<<"$readme_loop"
bin="$E2E_TMP/bin"
mkdir -p "$bin"
ln -sf "$WINKVOR" "$bin/WinKvor"
# name | PATH | address-space limit (KiB) | what stderr must hold
cases=(
    "WinKvor not on the PATH|/usr/bin:/bin|unlimited|WinKvor not found"
    "the loader cannot load WinKvor's libraries|$bin:/usr/bin:/bin|60000|"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name path limit said <<<"$row"
    new_workdir
    started=$(now_ms)
    (cd "$WK_DIR" && ulimit -v "$limit" && PATH="$path" timeout -s KILL 20 sh -c "$readme_loop" \
        </dev/null >/dev/null 2>"$E2E_TMP/loop.err")
    rc=$?
    check "README loop, $name: ends with 1" 1 "$rc"
    check_range "README loop, $name: at once (ms)" 0 5000 "$(($(now_ms) - started))"
    [[ -n "$said" ]] && check_cmd "README loop, $name: says so" grep -q "$said" "$E2E_TMP/loop.err"
done
new_workdir
(cd "$WK_DIR" && ulimit -v 60000 && WINKVOR="$WINKVOR" timeout -s KILL 20 \
    sh "$REPO/examples/beispiel.sh" </dev/null >"$E2E_TMP/beispiel.log" 2>&1)
check "beispiel.sh, the loader cannot load WinKvor's libraries: stops with 1" 1 "$?"
check_cmd "beispiel.sh, the loader cannot load WinKvor's libraries: names status 127" \
    grep -q "status 127" "$E2E_TMP/beispiel.log"

for pid in "${pids[@]}"; do wait "$pid"; done
if [[ -n "$stopped_display" ]]; then
    check_row "stopped display" 255 9500 15000 1 missing
    check_row "stopped display with a time-out" 255 9500 15000 1 missing
else
    fail "a stopped display: Xvfb starts"
fi
if [[ -n "$silent_number" ]]; then
    check_row "silent display socket" 255 9500 15000 1 missing
else
    fail "a silent display socket listens"
fi
# Where memory runs out decides: a paint that waits for ever (the start bound, 10 s) or
# std::bad_alloc at once; with a time-out shorter than the start bound, the time-out may end
# it first, saved as any time-out.
check_row "too little memory" 255 1000 15000 1 missing
names=("too little memory with a time-out")
for limit in "${memory_limits[@]}"; do names+=("memory limit $limit KiB"); done
for name in "${names[@]}"; do
    if [[ "$(cat "$E2E_TMP/row.$name/rc")" == 233 ]]; then
        check_row "$name" 233 3000 10000 0 "$(state_hex 1001 0 1)"
    else
        # A crash may come at once: no lower bound for the limits' rows.
        if [[ "$name" == "memory limit "* ]]; then
            check_row "$name" 255 0 15000 1 missing
        else
            check_row "$name" 255 1000 15000 1 missing
        fi
    fi
done

e2e_finish
