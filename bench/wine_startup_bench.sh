#!/usr/bin/env bash
# Start-up of WinKvor.exe under Wine against a bare Win32 window, measured in the same run on one
# private Xvfb with a running wineserver and no window manager: the time from starting the
# program to the X server's MapNotify of its window. The bare window (bench/bare_window_win32.cpp:
# register a class, create, show) is built here with the same compiler and flags as the program. A
# second baseline is the same window that also loads the common controls (comctl32 6 through
# WinKvor's manifest, and InitCommonControlsEx), which WinKvor's tab control and tooltip need: it
# shows how much of the difference is the loading of that DLL under Wine. One unmeasured warm-up
# run of each, then the runs alternate; prints the medians and the ratios. Goal: WinKvor / bare
# window <= 1.3.
#
# The map event is read by a small X client on the root window (bench/map_listener.c), which costs nothing while it waits. An
# earlier version polled with xdotool every 5 ms: each poll started a process that searched the
# whole window tree, which slowed every start by a similar amount and so added a constant to both
# sides; its bare window took 190-300 ms instead of about 120, and its ratios came out too small.
#
#   bench/wine_startup_bench.sh [/path/to/WinKvor.exe] [RUNS]
#       (defaults: build/windows/src/WinKvor.exe, 9 runs; the windows preset builds it)
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/windows/src/WinKvor.exe}"
runs="${2:-9}"
menu="$root/examples/menue1.dat"

# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/win32/lib.sh
source "$root/tests/win32/lib.sh"
wine_init "$binary" "$root" "$root/build/windows/wineprefix" >/dev/null

bare="$E2E_TMP/bare_window.exe"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -mwindows -static -s \
    "$root/bench/bare_window_win32.cpp" -o "$bare" || exit 1
bare_cc="$E2E_TMP/bare_window_cc.exe"
printf '1 24 "%s"\n' "$root/src/win32/WinKvor.exe.manifest" >"$E2E_TMP/manifest.rc"
x86_64-w64-mingw32-windres "$E2E_TMP/manifest.rc" -O coff -o "$E2E_TMP/manifest.o" || exit 1
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -mwindows -static -s -DWITH_COMMON_CONTROLS \
    "$root/bench/bare_window_win32.cpp" "$E2E_TMP/manifest.o" -lcomctl32 -o "$bare_cc" || exit 1

now_ns() { date +%s%N; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Without a window manager a program's top-level window is a child of the root window, and its
# mapping is reported there. Wine maps only the shown window: the help window and the tooltip
# stay unmapped.
kill "$E2E_WM_PID" 2>/dev/null
wait "$E2E_WM_PID" 2>/dev/null
listener="$E2E_TMP/map_listener"
cc -O2 "$root/bench/map_listener.c" -lX11 -o "$listener" || exit 1
"$listener" </dev/null >"$E2E_TMP/listener.out" &
E2E_STARTED_PIDS+=($!)
wait_until 10 grep -q ready "$E2E_TMP/listener.out" || exit 1

# timed_start TITLE PROGRAM ARGS...: microseconds from the start to the map event of its window;
# the program is ended afterwards, and its window is gone before the next start.
timed_start() {
    local title="$1" t0 t1 pid deadline
    shift
    local seen
    seen=$(wc -l <"$E2E_TMP/listener.out")
    t0=$(now_ns)
    wine "$@" </dev/null >"$E2E_TMP/program.out" 2>&1 &
    pid=$!
    deadline=$((t0 + 30000000000))
    until (($(wc -l <"$E2E_TMP/listener.out") > seen)); do
        if (($(now_ns) > deadline)) || ! kill -0 "$pid" 2>/dev/null; then
            echo "no window: $*" >&2
            sed 's/^/  /' "$E2E_TMP/program.out" >&2
            return 1
        fi
        sleep 0.02
    done
    t1=$(sed -n "$((seen + 1))p" "$E2E_TMP/listener.out")
    wait_until 10 xdotool search --onlyvisible --name "$title" >/dev/null
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    wait_until 5 not xdotool search --onlyvisible --name "$title"
    echo $(((t1 - t0) / 1000))
}

work="$E2E_TMP/bench"
mkdir -p "$work"
cd "$work" || exit 1
cp "$menu" menu.dat

timed_start '^Bare window$' "$bare" >/dev/null
timed_start '^Bare window$' "$bare_cc" >/dev/null
timed_start '^Programm - Manager $' "$WINKVOR" menu.dat >/dev/null
: >bare.us
: >bare_cc.us
: >winkvor.us
for ((i = 0; i < runs; i++)); do
    rm -f winkvor.dat
    timed_start '^Bare window$' "$bare" >>bare.us || exit 1
    timed_start '^Bare window$' "$bare_cc" >>bare_cc.us || exit 1
    timed_start '^Programm - Manager $' "$WINKVOR" menu.dat >>winkvor.us || exit 1
done

bare_median=$(median <bare.us)
bare_cc_median=$(median <bare_cc.us)
winkvor_median=$(median <winkvor.us)
size=$(stat -c %s "$WINKVOR")
echo "runs: $runs (after one warm-up run each), Wine $(wine --version)"
echo "bare Win32 window:  median $((bare_median / 1000)) ms  ($(tr '\n' ' ' <bare.us)us)"
echo "bare + comctl32 6:  median $((bare_cc_median / 1000)) ms  ($(tr '\n' ' ' <bare_cc.us)us)"
echo "WinKvor.exe:        median $((winkvor_median / 1000)) ms  ($(tr '\n' ' ' <winkvor.us)us)"
awk -v w="$winkvor_median" -v b="$bare_median" -v c="$bare_cc_median" 'BEGIN {
    printf "time to window, WinKvor / bare window: %.2f (goal <= 1.3)\n", w / b
    printf "time to window, bare + comctl32 6 / bare window: %.2f\n", c / b
    printf "time to window, WinKvor / bare + comctl32 6: %.2f\n", w / c }'
echo "WinKvor.exe size: $size bytes (goal <= 1048576)"
