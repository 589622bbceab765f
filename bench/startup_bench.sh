#!/usr/bin/env bash
# Start-up benchmark of WinKvor against an empty Qt window of the same size (bench/empty_window.cpp,
# built here with the same compiler and Qt) and zenity (a small GTK list dialog) on one private
# Xvfb with openbox, measured in the same run:
#   - time from starting the program to its window being mapped (WinKvor on
#     examples/menue1.dat, the empty window, zenity --list with three rows),
#   - peak memory (VmHWM of the process, read just before it is closed),
#   - for WinKvor, the time from a key press ("1", sent by xdotool) to the process having exited.
#     xdotool needs tens of milliseconds just to start, so each run also times a key press that
#     does nothing (Shift alone) as the baseline; the key figure is the difference.
# Prints the medians and the ratios of WinKvor to the empty window and to zenity. Goals: time to
# window at most 1.25 times the empty window's and at most 0.35 times zenity's, peak memory at
# most 31 MB and below zenity's, key to exit below 20 ms.
#
#   bench/startup_bench.sh [/path/to/WinKvor] [RUNS]     (defaults: build/default, 15 runs)
#
# The runs alternate between the three programs, after one unmeasured warm-up run of each. The
# window is found by polling xdotool every 5 ms, the same way for both programs.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/default/src/WinKvor}"
runs="${2:-15}"
menu="$root/examples/menue1.dat"

# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_init "$binary" "$root"
command -v zenity >/dev/null || {
    echo "zenity is missing (scripts/setup.sh installs it)" >&2
    exit 1
}

now_ns() { date +%s%N; }

# wait_mapped PID: polls until the process has a visible window; 1 after 30 s or when it died.
wait_mapped() {
    local deadline=$(($(now_ns) + 30000000000))
    until xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; do
        kill -0 "$1" 2>/dev/null || return 1
        (($(now_ns) < deadline)) || return 1
        sleep 0.005
    done
}

peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status" 2>/dev/null; }

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

work="$E2E_TMP/bench"
mkdir -p "$work"
cd "$work" || exit 1

empty="$work/empty_window"
# shellcheck disable=SC2046 # pkg-config prints separate words
if ! c++ -std=c++20 -O2 -fPIC -o "$empty" "$root/bench/empty_window.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets) 2>"$work/empty.err"; then
    echo "the empty Qt window does not build:" >&2
    cat "$work/empty.err" >&2
    exit 1
fi

# One run of each: appends microseconds to window, kB and (WinKvor) key to exit to the files.
winkvor_run() {
    local t0 t1 t2 t3 tb0 tb1 pid wid kb rc
    rm -f winkvor.dat
    t0=$(now_ns)
    "$WINKVOR" "$menu" 2>>"$work/winkvor.err" &
    pid=$!
    if ! wait_mapped "$pid"; then
        echo "WinKvor showed no window" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    t1=$(now_ns)
    wid="$(xdotool search --onlyvisible --pid "$pid" | head -n1)"
    timeout 5 xdotool windowactivate --sync "$wid" >/dev/null 2>&1
    sleep 0.3 # let it settle, so the key press meets an idle program
    kb=$(peak_kb "$pid")
    tb0=$(now_ns)
    xdotool key --delay 0 shift
    tb1=$(now_ns)
    t2=$(now_ns)
    xdotool key --delay 0 1
    wait "$pid"
    rc=$?
    t3=$(now_ns)
    if ((rc != 2)); then
        echo "WinKvor exit code $rc after key 1, expected 2" >&2
        return 1
    fi
    [[ "${1:-}" == warmup ]] && return 0
    echo $(((t1 - t0) / 1000)) >>"$work/winkvor.window_us"
    echo "$kb" >>"$work/winkvor.kb"
    echo $(((t3 - t2) / 1000)) >>"$work/winkvor.key_raw_us"
    echo $(((tb1 - tb0) / 1000)) >>"$work/xdotool.key_us"
    echo $(((t3 - t2 - (tb1 - tb0)) / 1000)) >>"$work/winkvor.key_us"
}

# baseline_run NAME [warmup] -- COMMAND...: time to the command's first window and its peak
# memory, kept under NAME unless it is the warm-up.
baseline_run() {
    local name=$1 mode=$2 t0 t1 pid kb
    shift 3
    t0=$(now_ns)
    "$@" >/dev/null 2>>"$work/$name.err" &
    pid=$!
    if ! wait_mapped "$pid"; then
        echo "$name showed no window" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    t1=$(now_ns)
    sleep 0.3
    kb=$(peak_kb "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null
    [[ "$mode" == warmup ]] && return 0
    echo $(((t1 - t0) / 1000)) >>"$work/$name.window_us"
    echo "$kb" >>"$work/$name.kb"
}

empty_run() { baseline_run empty "${1:-measure}" -- "$empty"; }
zenity_run() {
    baseline_run zenity "${1:-measure}" -- zenity --list --column=Nr --column=Programm 1 a 2 b 3 c
}

empty_run warmup || exit 1
zenity_run warmup || exit 1
for ((i = 1; i <= runs; i++)); do
    winkvor_run || exit 1
    empty_run || exit 1
    zenity_run || exit 1
done

w_window=$(median <"$work/winkvor.window_us")
e_window=$(median <"$work/empty.window_us")
e_kb=$(median <"$work/empty.kb")
z_window=$(median <"$work/zenity.window_us")
w_kb=$(median <"$work/winkvor.kb")
z_kb=$(median <"$work/zenity.kb")
w_key=$(median <"$work/winkvor.key_us")
w_key_raw=$(median <"$work/winkvor.key_raw_us")
x_key_base=$(median <"$work/xdotool.key_us")

verdict() { if awk "BEGIN {exit !($1)}"; then echo met; else echo MISSED; fi; }

echo "runs: $runs each (medians; raw figures in microseconds and kB)"
echo "winkvor window us: $(tr '\n' ' ' <"$work/winkvor.window_us")"
echo "empty   window us: $(tr '\n' ' ' <"$work/empty.window_us")"
echo "zenity  window us: $(tr '\n' ' ' <"$work/zenity.window_us")"
echo "winkvor key->exit us: $(tr '\n' ' ' <"$work/winkvor.key_raw_us")"
echo "xdotool no-op key us: $(tr '\n' ' ' <"$work/xdotool.key_us")"
awk -v w="$w_window" -v e="$e_window" -v z="$z_window" -v wk="$w_kb" -v ek="$e_kb" \
    -v zk="$z_kb" -v k="$w_key" -v kr="$w_key_raw" -v kb="$x_key_base" 'BEGIN {
    printf "time to window:  WinKvor %.1f ms, empty Qt window %.1f ms, zenity %.1f ms\n",
        w / 1000, e / 1000, z / 1000
    printf "  ratio to the empty Qt window %.3f (goal <= 1.25), to zenity %.3f (goal <= 0.35)\n",
        w / e, w / z
    printf "peak memory:     WinKvor %d kB (goal <= 31744 kB), empty Qt window %d kB, zenity %d kB, ratio to zenity %.3f (goal < 1)\n",
        wk, ek, zk, wk / zk
    printf "key to exit:     WinKvor %.1f ms net (goal < 20 ms): %.1f ms with xdotool, %.1f ms xdotool alone\n",
        k / 1000, kr / 1000, kb / 1000
}'
echo "goals: window to empty Qt $(verdict "$w_window / $e_window <= 1.25")," \
    "window to zenity $(verdict "$w_window / $z_window <= 0.35")," \
    "memory $(verdict "$w_kb <= 31744 && $w_kb < $z_kb"), key to exit $(verdict "$w_key < 20000")"
