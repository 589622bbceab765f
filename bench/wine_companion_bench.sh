#!/usr/bin/env bash
# Start-up of WinKvor.com against WinKvor.exe alone, both called from a batch file under Wine, as
# a user's script calls them, measured in the same run on one private Xvfb with a running
# wineserver and no window manager: the time from "cmd /c" on the batch file to the X server's
# MapNotify of the window (read by bench/map_listener.c, as in wine_startup_bench.sh). WinKvor.com
# is the same program built for the console subsystem, so what it may cost is the console Wine
# sets up for a console program. One unmeasured warm-up run of each, then the runs alternate;
# prints the medians and the ratio. Goal: WinKvor.com / WinKvor.exe <= 1.15.
#
#   bash bench/wine_companion_bench.sh [BUILD_DIR] [RUNS]
#
# Wine 8.0, 2 cores shared with other builds (load average 4.6-6.7), two runs of the script:
#   15 runs: WinKvor.exe median 986 ms, WinKvor.com 941 ms, ratio 0.95
#    9 runs: WinKvor.exe median 1375 ms, WinKvor.com 1449 ms, ratio 1.05
# The spread of single runs (0.6-1.7 s) is the load's; the console costs nothing measurable
# beside cmd's own start.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
runs="${2:-9}"
exe="$build/src/WinKvor.exe"
com="$build/src/WinKvor.com"

# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/win32/lib.sh
source "$root/tests/win32/lib.sh"
[[ -x "$com" ]] || {
    echo "no $com: build the windows preset first" >&2
    exit 1
}
wine_init "$exe" "$root" "$build/wineprefix" >/dev/null

now_ns() { date +%s%N; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

kill "$E2E_WM_PID" 2>/dev/null
wait "$E2E_WM_PID" 2>/dev/null
listener="$E2E_TMP/map_listener"
cc -O2 "$root/bench/map_listener.c" -lX11 -o "$listener" || exit 1
"$listener" </dev/null >"$E2E_TMP/listener.out" &
E2E_STARTED_PIDS+=($!)
wait_until 10 grep -q ready "$E2E_TMP/listener.out" || exit 1

# Both programs in one folder, as the ZIP unpacks them; each batch file names its program. The
# time-out of one second ends the menu after its window is up, so cmd ends by itself.
work="$E2E_TMP/bench"
mkdir -p "$work"
cd "$work" || exit 1
cp "$exe" "$com" "$root/examples/menue1.dat" .
printf '@echo off\r\nWinKvor.exe menue1.dat 1\r\n' >exe.bat
printf '@echo off\r\nWinKvor.com menue1.dat 1\r\n' >com.bat

# timed_batch FILE.bat: microseconds from "cmd /c FILE.bat" to the map event of the window; the
# batch file has ended before the next start.
timed_batch() {
    local seen t0 t1 pid deadline
    seen=$(wc -l <"$E2E_TMP/listener.out")
    t0=$(now_ns)
    wine cmd /c "$1" </dev/null >"$E2E_TMP/program.out" 2>&1 &
    pid=$!
    deadline=$((t0 + 30000000000))
    until (($(wc -l <"$E2E_TMP/listener.out") > seen)); do
        if (($(now_ns) > deadline)) || ! kill -0 "$pid" 2>/dev/null; then
            echo "no window: $1" >&2
            sed 's/^/  /' "$E2E_TMP/program.out" >&2
            return 1
        fi
        sleep 0.02
    done
    t1=$(sed -n "$((seen + 1))p" "$E2E_TMP/listener.out")
    wait "$pid" 2>/dev/null
    wait_until 5 not xdotool search --onlyvisible --name '^Programm - Manager $'
    echo $(((t1 - t0) / 1000))
}

timed_batch exe.bat >/dev/null || exit 1
timed_batch com.bat >/dev/null || exit 1
: >exe.us
: >com.us
for ((i = 0; i < runs; i++)); do
    rm -f winkvor.dat
    timed_batch exe.bat >>exe.us || exit 1
    rm -f winkvor.dat
    timed_batch com.bat >>com.us || exit 1
done

exe_median=$(median <exe.us)
com_median=$(median <com.us)
echo "runs: $runs (after one warm-up run each), Wine $(wine --version)," \
    "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "batch file -> WinKvor.exe:  median $((exe_median / 1000)) ms  ($(tr '\n' ' ' <exe.us)us)"
echo "batch file -> WinKvor.com:  median $((com_median / 1000)) ms  ($(tr '\n' ' ' <com.us)us)"
awk -v c="$com_median" -v e="$exe_median" 'BEGIN {
    printf "time to window, WinKvor.com / WinKvor.exe: %.2f (goal <= 1.15)\n", c / e }'
