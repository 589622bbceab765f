#!/usr/bin/env bash
# Start-up of WinKvor.exe under Wine against a bare Win32 window, measured in the same run on one
# private Xvfb with a running wineserver and no window manager: the time from starting the
# program to the X server's MapNotify of its window. The baselines (bench/bare_window_win32.cpp)
# are built here with the same compiler and flags as the program:
#   - bare window: register a class, create, show;
#   - bare + comctl32 6: the same, also loading the common controls as WinKvor does (comctl32 6
#     through WinKvor's manifest, InitCommonControlsEx): what that DLL costs under Wine;
#   - bare + controls: the main window's tab control, 20 tabs and 30 labels and buttons in plain
#     Win32, each created once with its place, text and font: what WinKvor's child windows cost
#     under Wine by themselves. Every one of them is a named control for a screen reader.
# One unmeasured warm-up run of each, then the runs alternate; prints the medians and the ratios.
# Goal: WinKvor / bare window <= 1.3.
#
# The map event is read by a small X client on the root window (bench/map_listener.c), which
# costs nothing while it waits. An earlier version polled with xdotool every 5 ms: each poll
# started a process that searched the whole window tree, which slowed every start by a similar
# amount and so added a constant to both sides; its ratios came out too small.
#
# Where the time goes (Wine 8.0, 2 cores, load 0.7-1.0; medians of 11 runs, ms since the start,
# WinKvor.exe and bare + comctl32 6 alternating; taken with a build that wrote a timestamp at
# each stage, not kept). "Requests" are the main thread's requests to the wineserver up to the
# return of ShowWindow, counted with WINEDEBUG=+server,+relay. Before: the Win32 backend as of
# 4c4e073, where the median ratio was 1.47-1.57.
#
#   stage                                        WinKvor   bare + comctl32 6
#   main() / WinMain (loader, user32, X11 driver,  219        219
#     comctl32 6 + uxtheme from the manifest)
#   watchdog thread, classes, program icon         222        219
#   main window created (CreateWindowEx)           248        244
#   tab control created                            253
#   caption, client size, dialog frame, font       254
#   20 tabs                                        260
#   menu file and state read, page shown           261
#   placed (size, position, on top: one move)     263
#   X map of the main window                       265        248
#   ShowWindow returns                             283        268
#   first paint complete                           308
#   requests up to ShowWindow's return            4630       4164   (4c4e073: 7336)
#
# What went: the 30 labels and speed buttons have no window until the first paint. Their
# container (the form or the tab control) draws them in the same pixels, and right after the
# first paint each gets its window: the name a screen reader reads, the place of its tooltip and
# of the mouse (a press that comes before goes to the button's new window). A child window costs
# 10-14 requests to create, about 20 to erase when shown and 4-8 to paint. Also gone: the size,
# stay-on-top and position of the hidden form in three moves (about 40 requests each; now one);
# the raise of the first child window; the icon sent twice (the form's class carries the
# program's icon); and the pointer position the styled tab control asked for after each inserted
# tab (the tabs go in while it has no visual style). What is left is the tab control (about 100
# requests to create, 12 per tab), the frame change, and Wine's own before main().
#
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

# baseline OUT FLAGS...: bench/bare_window_win32.cpp built as the program is built.
baseline() {
    local out="$1"
    shift
    x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -mwindows -static -s -I"$root/src" \
        "$root/bench/bare_window_win32.cpp" "$@" -o "$out"
}
printf '1 24 "%s"\n' "$root/src/win32/WinKvor.exe.manifest" >"$E2E_TMP/manifest.rc"
x86_64-w64-mingw32-windres "$E2E_TMP/manifest.rc" -O coff -o "$E2E_TMP/manifest.o" || exit 1
bare="$E2E_TMP/bare_window.exe"
bare_cc="$E2E_TMP/bare_window_cc.exe"
bare_ctl="$E2E_TMP/bare_window_controls.exe"
baseline "$bare" || exit 1
baseline "$bare_cc" -DWITH_COMMON_CONTROLS "$E2E_TMP/manifest.o" -lcomctl32 || exit 1
baseline "$bare_ctl" -DWITH_CONTROLS "$E2E_TMP/manifest.o" -lcomctl32 || exit 1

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
timed_start '^Bare window$' "$bare_ctl" >/dev/null
timed_start '^Programm - Manager $' "$WINKVOR" menu.dat >/dev/null
: >bare.us
: >bare_cc.us
: >bare_ctl.us
: >winkvor.us
for ((i = 0; i < runs; i++)); do
    rm -f winkvor.dat
    timed_start '^Bare window$' "$bare" >>bare.us || exit 1
    timed_start '^Bare window$' "$bare_cc" >>bare_cc.us || exit 1
    timed_start '^Bare window$' "$bare_ctl" >>bare_ctl.us || exit 1
    timed_start '^Programm - Manager $' "$WINKVOR" menu.dat >>winkvor.us || exit 1
done

bare_median=$(median <bare.us)
bare_cc_median=$(median <bare_cc.us)
bare_ctl_median=$(median <bare_ctl.us)
winkvor_median=$(median <winkvor.us)
size=$(stat -c %s "$WINKVOR")
echo "runs: $runs (after one warm-up run each), Wine $(wine --version)," \
    "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare Win32 window:  median $((bare_median / 1000)) ms  ($(tr '\n' ' ' <bare.us)us)"
echo "bare + comctl32 6:  median $((bare_cc_median / 1000)) ms  ($(tr '\n' ' ' <bare_cc.us)us)"
echo "bare + controls:    median $((bare_ctl_median / 1000)) ms  ($(tr '\n' ' ' <bare_ctl.us)us)"
echo "WinKvor.exe:        median $((winkvor_median / 1000)) ms  ($(tr '\n' ' ' <winkvor.us)us)"
awk -v w="$winkvor_median" -v b="$bare_median" -v c="$bare_cc_median" -v k="$bare_ctl_median" '
    BEGIN {
        printf "time to window, WinKvor / bare window: %.2f (goal <= 1.3)\n", w / b
        printf "time to window, bare + comctl32 6 / bare window: %.2f\n", c / b
        printf "time to window, bare + controls / bare window: %.2f\n", k / b
        printf "time to window, WinKvor / bare + controls: %.2f\n", w / k }'
echo "WinKvor.exe size: $size bytes (goal <= 1048576)"
