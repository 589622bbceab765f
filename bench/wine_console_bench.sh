#!/usr/bin/env bash
# The console menu under Wine against a console program of Wine's own, in the same console: Wine's
# cmd in a tmux pane of 80 x 25, each program typed at the prompt as a user would. Measured is
# the time from the Enter that starts it to the pane showing all of it: for WinKvor.com the
# menu's last line ("Esc Ende"), for the baseline its output. Wine 8.0 ships no choice.exe (nor
# more.exe or timeout.exe), so the baseline is hostname.exe: the start of a console program and
# one line on the screen, the least a program at the prompt can cost. The runs alternate after
# one unmeasured warm-up of each; prints the medians and the ratio. Goal: at most 1.3.
#
#   bash bench/wine_console_bench.sh [BUILD_DIR] [RUNS]
#
# Wine 8.0, 2 cores, load average about 1 (11 runs): hostname.exe median 108 ms, WinKvor.com
# --terminal 117 ms, ratio 1.08. Before the window's DLLs were delay-loaded, a start of
# WinKvor.com loaded user32, gdi32 and comctl32, and with them Wine's display driver: the same
# bench then gave 2.17 (at a load of about 5), and WK_BENCH_VERSION=1 showed that --version
# alone cost as much as the whole menu.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
runs="${2:-9}"
com="$build/src/WinKvor.com"

# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/win32/lib.sh
source "$root/tests/win32/lib.sh"
[[ -x "$com" ]] || {
    echo "no $com: build the windows preset first" >&2
    exit 1
}
wine_init "$com" "$root" "$build/wineprefix" >/dev/null
socket="wkconsolebench-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null; wine_cleanup' EXIT

work="$E2E_TMP/bench"
mkdir -p "$work"
cp "$com" "$root/examples/menue1.dat" "$work/"
cat >"$work/run.sh" <<SH
cd $(printf '%q' "$work")
exec wine cmd /k 'prompt WK\$G'
SH
tmx new-session -d -x 80 -y 25 "bash $work/run.sh"
screen() { tmx capture-pane -p; }
shows() { screen | grep -qF -- "$1"; }
at_prompt() { [[ "$(screen | sed '/^ *$/d' | tail -n 1)" == "WK>" ]]; }
wait_until 60 at_prompt || {
    echo "cmd shows no prompt" >&2
    exit 1
}
now_ns() { date +%s%N; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# timed COMMAND MARK KEY: milliseconds from Enter to MARK on the screen; KEY then ends the program
# and the prompt comes back before the next start.
timed() {
    local t0 t1
    tmx send-keys -l "cls" && tmx send-keys Enter
    wait_until 10 at_prompt
    tmx send-keys -l "$1"
    t0=$(now_ns)
    tmx send-keys Enter
    until shows "$2"; do
        if (($(now_ns) - t0 > 30000000000)); then
            echo "not shown: $1" >&2
            return 1
        fi
    done
    t1=$(now_ns)
    [[ -z "$3" ]] || tmx send-keys "$3"
    wait_until 10 at_prompt
    echo $(((t1 - t0) / 1000000))
}

menu() { timed "WinKvor.com --terminal menue1.dat" "Esc Ende" Escape; }
baseline() { timed "hostname.exe" "$(hostname | tr "[:lower:]" "[:upper:]")" ""; }
version() { timed "WinKvor.com --version" "WinKvor 2" ""; }
if [[ -n "${WK_BENCH_VERSION:-}" ]]; then
    for ((i = 0; i < runs; i++)); do version; done | median
    exit
fi
menu >/dev/null || exit 1
baseline >/dev/null || exit 1
: >"$work/menu.ms"
: >"$work/baseline.ms"
for ((i = 0; i < runs; i++)); do
    menu >>"$work/menu.ms" || exit 1
    baseline >>"$work/baseline.ms" || exit 1
done
m=$(median <"$work/menu.ms")
c=$(median <"$work/baseline.ms")
echo "runs: $runs"
echo "hostname.exe median: $c ms ($(tr '\n' ' ' <"$work/baseline.ms"))"
echo "WinKvor.com --terminal median: $m ms ($(tr '\n' ' ' <"$work/menu.ms"))"
awk -v m="$m" -v c="$c" 'BEGIN { printf "ratio WinKvor.com / hostname.exe: %.2f (goal <= 1.3)\n", m / c }'
