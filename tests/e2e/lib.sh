# shellcheck shell=bash disable=SC2034,SC2119,SC2120
# Shared helpers of the end-to-end tests, sourced by every tests/e2e/test_*.sh.
#
# Each test script gets its own X server (Xvfb) with openbox as window manager, starts the real
# WinKvor binary in scratch directories, drives it with real key presses and clicks (xdotool,
# XTEST) and checks what a calling script would see: the exit code and the bytes of winkvor.dat.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"                      # $1 = WinKvor binary, $2 = repository root
#   wk_start "$MENU" && wk_key 3 && wk_wait_exit
#   check "digit 3 chooses position 4" 4 "$WK_RC"
#   e2e_finish
#
# Every wait polls with a deadline, so a program that hangs makes a check fail instead of the
# whole run. Set E2E_KEEP=1 to keep the scratch directory for a look afterwards.

set -u

E2E_PASSED=0
E2E_FAILED=0
E2E_TMP=""
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_STARTED_PIDS=()
WK_SEQ=0
WK_DIR=""
WK_META=""
WK_PID=""
WK_WID=""
WK_RC=""

# Screen geometry of the private X server; the main window is centred on it.
E2E_SCREEN_W=1024
E2E_SCREEN_H=768

# --- reporting ---------------------------------------------------------------------------------

e2e_log() { printf '# %s\n' "$*"; }

pass() {
    E2E_PASSED=$((E2E_PASSED + 1))
    printf 'ok - %s\n' "$1"
}

fail() {
    E2E_FAILED=$((E2E_FAILED + 1))
    printf 'not ok - %s\n' "$1"
    shift
    local line
    for line in "$@"; do printf '#   %s\n' "$line"; done
}

# check NAME EXPECTED ACTUAL: string equality.
check() {
    if [[ "$2" == "$3" ]]; then
        pass "$1"
    else
        fail "$1" "expected: '$2'" "actual:   '$3'"
    fi
}

# check_cmd NAME COMMAND...: the command succeeds.
check_cmd() {
    local name="$1"
    shift
    if "$@"; then
        pass "$name"
    else
        fail "$name" "command failed: $*"
    fi
}

# check_range NAME LOW HIGH ACTUAL: LOW <= ACTUAL <= HIGH, whole numbers.
check_range() {
    if [[ "$4" =~ ^-?[0-9]+$ ]] && (($2 <= $4 && $4 <= $3)); then
        pass "$1"
    else
        fail "$1" "expected: $2..$3" "actual:   '$4'"
    fi
}

e2e_finish() {
    printf '%d passed, %d failed\n' "$E2E_PASSED" "$E2E_FAILED"
    if ((E2E_PASSED + E2E_FAILED == 0)); then
        echo "# no check ran"
        exit 1
    fi
    ((E2E_FAILED == 0)) || exit 1
    exit 0
}

# --- waiting -----------------------------------------------------------------------------------

now_ms() { date +%s%3N; }

# wait_until SECONDS COMMAND...: polls every 50 ms until the command succeeds; 1 on time-out.
wait_until() {
    local deadline=$(($(now_ms) + ${1%.*} * 1000))
    shift
    while ! "$@"; do
        (($(now_ms) < deadline)) || return 1
        sleep 0.05
    done
    return 0
}

# --- X server and window manager ---------------------------------------------------------------

e2e_need_tools() {
    local tool missing=()
    for tool in Xvfb openbox xdotool xprop xwininfo import convert od; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    if ((${#missing[@]})); then
        echo "not ok - tools present"
        echo "#   missing: ${missing[*]} (scripts/setup.sh installs them)"
        echo "0 passed, 1 failed"
        exit 1
    fi
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# e2e_init WINKVOR REPO: checks the arguments, starts Xvfb and openbox, arms the cleanup.
e2e_init() {
    if (($# < 2)) || [[ ! -x "$1" ]] || [[ ! -d "$2" ]]; then
        echo "usage: bash $0 /path/to/WinKvor /path/to/repo (binary missing: '${1:-}')" >&2
        echo "not ok - WinKvor binary present"
        echo "0 passed, 1 failed"
        exit 1
    fi
    WINKVOR="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    REPO="$(cd "$2" && pwd)"
    E2E_DIR="$REPO/tests/e2e"
    e2e_need_tools
    E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/winkvor-e2e.XXXXXX")"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM

    # The program must meet a real X server, whatever the caller's environment says.
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
    export QT_QPA_PLATFORM=xcb

    Xvfb -displayfd 5 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -nolisten tcp -noreset \
        5>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    if ! wait_until 15 test -s "$E2E_TMP/display"; then
        echo "not ok - Xvfb starts"
        sed 's/^/#   /' "$E2E_TMP/xvfb.log"
        exit 1
    fi
    DISPLAY=":$(head -n1 "$E2E_TMP/display")"
    export DISPLAY

    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    if ! wait_until 15 wm_ready; then
        echo "not ok - openbox starts on $DISPLAY"
        sed 's/^/#   /' "$E2E_TMP/openbox.log"
        exit 1
    fi
    e2e_log "X server $DISPLAY, WinKvor $WINKVOR"
}

e2e_cleanup() {
    local pid
    for pid in "${E2E_STARTED_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    [[ -n "$E2E_WM_PID" ]] && kill "$E2E_WM_PID" 2>/dev/null
    [[ -n "$E2E_XVFB_PID" ]] && kill "$E2E_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    if [[ -n "$E2E_TMP" ]]; then
        if [[ "${E2E_KEEP:-0}" == 1 ]]; then
            echo "# kept $E2E_TMP"
        else
            rm -rf "$E2E_TMP"
        fi
    fi
}

# --- menu and state files ----------------------------------------------------------------------

# write_menu FILE LINE...: one line per argument, CR LF line ends as on Windows.
write_menu() {
    local file="$1"
    shift
    printf '%s\r\n' "$@" >"$file"
}

# A menu of 20 groups with ten labelled buttons each: "#Gruppe 7", "Programm 7.3", ...
standard_menu() {
    local file="$1" g k lines=()
    for ((g = 1; g <= 20; g++)); do
        lines+=("#Gruppe $g")
        for ((k = 1; k <= 10; k++)); do lines+=("Programm $g.$k"); done
    done
    write_menu "$file" "${lines[@]}"
}

# le32 N: the four little-endian bytes of a 32-bit number as printf escapes.
le32() {
    local n=$(($1 & 0xFFFFFFFF))
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((n & 255)) $(((n >> 8) & 255)) \
        $(((n >> 16) & 255)) $(((n >> 24) & 255))
}

# state_hex LAST STYLE ONTOP [R1 R2 R3]: the 12 record bytes as od prints them, "0f 00 .. 00".
state_hex() {
    local n=$(($1 & 0xFFFFFFFF)) s=$(($2 & 0xFFFFFFFF))
    printf '%02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x' \
        $((n & 255)) $(((n >> 8) & 255)) $(((n >> 16) & 255)) $(((n >> 24) & 255)) \
        $((s & 255)) $(((s >> 8) & 255)) $(((s >> 16) & 255)) $(((s >> 24) & 255)) \
        "$3" "${4:-0}" "${5:-0}" "${6:-0}"
}

# put_state LAST STYLE ONTOP [R1 R2 R3]: writes winkvor.dat into $WK_DIR.
put_state() {
    local hex byte out=""
    hex="$(state_hex "$@")"
    for byte in $hex; do out+="\\x$byte"; done
    # shellcheck disable=SC2059 # the format is the escaped bytes
    printf "$out" >"$WK_DIR/winkvor.dat"
}

# state_bytes [DIR]: the bytes of winkvor.dat in hex ("0f 00 ..."), or "missing".
state_bytes() {
    local file="${1:-$WK_DIR}/winkvor.dat"
    if [[ -f "$file" ]]; then
        od -An -tx1 -v "$file" | tr -s ' \n' '  ' | sed 's/^ *//; s/ *$//'
    else
        echo missing
    fi
}

# --- the documented examples ------------------------------------------------------------------

# readme_block LANG: the README's code block fenced as ```LANG, as it stands.
readme_block() {
    awk -v fence='```'"$1" '$0 == fence { on = 1; next } on && $0 == "```" { exit } on' \
        "$REPO/README.md"
}

# man_example N: the N-th example (1 = sh, 2 = cmd) of WinKvor(1)'s EXAMPLES, unescaped.
man_example() {
    awk -v n="$1" '/^\.SH EXAMPLES/ { ex = 1 } ex && /^\.nf/ { k++; on = (k == n); next }
        /^\.fi/ { on = 0 } on' "$REPO/docs/WinKvor.1" | sed 's/\\-/-/g; s/\\e/\\/g'
}

# --- the program under test --------------------------------------------------------------------

# new_workdir: a fresh, empty working directory for the next start (where winkvor.dat lives).
new_workdir() { WK_DIR="$(mktemp -d "$E2E_TMP/work.XXXXXX")"; }

wk_exited() { [[ -s "$WK_META/rc" ]]; }
wk_running() { ! wk_exited; }

# find_window PID REGEX: the visible window of the process whose title matches.
find_window() {
    xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1
}

main_window_shown() {
    WK_WID="$(find_window "$WK_PID" '^Programm - Manager $')"
    [[ -n "$WK_WID" ]] || wk_exited
}

# wk_launch ARG...: starts WinKvor in $WK_DIR (a fresh one if unset) in the background and
# returns at once; WK_PID is its process id. The exit code lands in $WK_META/rc.
wk_launch() {
    [[ -n "$WK_DIR" ]] || new_workdir
    WK_SEQ=$((WK_SEQ + 1))
    WK_META="$E2E_TMP/proc.$WK_SEQ"
    WK_WID=""
    WK_RC=""
    mkdir -p "$WK_META"
    (
        cd "$WK_DIR" || exit 1
        "$WINKVOR" "$@" >"$WK_META/stdout" 2>"$WK_META/stderr" &
        echo $! >"$WK_META/pid"
        wait $!
        echo $? >"$WK_META/rc"
    ) &
    wait_until 5 test -s "$WK_META/pid" || return 1
    WK_PID="$(cat "$WK_META/pid")"
    E2E_STARTED_PIDS+=("$WK_PID")
}

# wk_start ARG...: wk_launch, then waits for the main window and gives it the focus.
# Fails (and says why) when no window appears.
wk_start() {
    wk_launch "$@" || return 1
    if ! wait_until 20 main_window_shown || [[ -z "$WK_WID" ]]; then
        e2e_log "no main window for: WinKvor $* (exit code: $(cat "$WK_META/rc" 2>/dev/null))"
        sed 's/^/#   stderr: /' "$WK_META/stderr"
        wk_kill
        return 1
    fi
    wk_focus
}

# wk_focus [WID]: activates the window and waits until it has the input focus.
wk_focus() {
    local wid="${1:-$WK_WID}"
    timeout 5 xdotool windowactivate --sync "$wid" >/dev/null 2>&1 ||
        timeout 5 xdotool windowfocus --sync "$wid" >/dev/null 2>&1
    wait_until 10 has_focus "$wid"
}

has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }

# x_key KEY...: real key presses (XTEST) to whatever has the focus, e.g. an open pop-up menu.
x_key() { xdotool key --delay 40 "$@"; }

# wk_key KEY...: key presses to the main window (xdotool key names: Next, shift+Next, 3, ...).
wk_key() {
    wk_focus || e2e_log "main window has no focus before: $*"
    x_key "$@"
}

# wk_click X Y [BUTTON] [WID]: a real click at client coordinates of the window.
wk_click() {
    local wid="${4:-$WK_WID}"
    xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}"
}

# wk_move X Y [WID]: moves the pointer to client coordinates of the window.
wk_move() { xdotool mousemove --window "${3:-$WK_WID}" "$1" "$2"; }

# wk_wait_exit [SECONDS]: waits for the process to end; WK_RC is its exit code, or "running"
# when it did not end in time (it is then killed so the next case starts clean).
wk_wait_exit() {
    if wait_until "${1:-10}" wk_exited; then
        WK_RC="$(cat "$WK_META/rc")"
    else
        WK_RC=running
        wk_kill
    fi
}

# wk_still_running SECONDS: true when the process is still there after the time (for checks
# that something did NOT end the program; a fixed wait is the only way to see that).
wk_still_running() {
    ! wait_until "$1" wk_exited
}

# wk_kill: ends a process left over by a failed case.
wk_kill() {
    [[ -n "$WK_PID" ]] || return 0
    kill "$WK_PID" 2>/dev/null
    wait_until 5 wk_exited || kill -9 "$WK_PID" 2>/dev/null
    wait_until 5 wk_exited
}

# wk_run_keys ARGS -- KEY...: fresh working directory, start, keys, wait; WK_RC is the exit code.
wk_run_keys() {
    local args=()
    while (($#)) && [[ "$1" != "--" ]]; do
        args+=("$1")
        shift
    done
    (($#)) && shift
    new_workdir
    if ! wk_start "${args[@]}"; then
        WK_RC="no window"
        return 1
    fi
    (($#)) && wk_key "$@"
    wk_wait_exit 10
}

# --- window geometry and looks -----------------------------------------------------------------

# window_origin WID: absolute "X Y" of the window's client area on the screen.
# check_key_cases MENU "name|keys|expected exit code" ...: one run of WinKvor per row.
check_key_cases() {
    local menu="$1" row name keys expected
    shift
    for row in "$@"; do
        IFS='|' read -r name keys expected <<<"$row"
        # shellcheck disable=SC2086 # keys are separate words
        wk_run_keys "$menu" -- $keys
        check "$name" "$expected" "$WK_RC"
    done
}

window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        END {print x, y}'
}

# window_size WID: "WIDTHxHEIGHT" of the client area.
window_size() {
    xwininfo -id "$1" | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w "x" h}'
}

# net_wm_state WID: the atoms of _NET_WM_STATE, or empty.
net_wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= //p'; }

is_above() { net_wm_state "$1" | grep -q '_NET_WM_STATE_ABOVE'; }

# other_windows PID WID...: visible windows of the process other than the given ones (an open
# pop-up menu, the help window, a tooltip).
other_windows() {
    local pid="$1" w k known
    shift
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        known=0
        for k in "$@"; do [[ "$w" == "$k" ]] && known=1; done
        ((known)) || echo "$w"
    done
}

# popup_window: the open pop-up menu of the running program, if any (an override-redirect
# window of the process).
popup_window() {
    local w
    for w in $(other_windows "$WK_PID" "$WK_WID"); do
        if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

popup_open() { [[ -n "$(popup_window)" ]]; }
popup_closed() { ! popup_open; }

help_window() { find_window "$WK_PID" '^Programm - Manager - (Hilfe|Help)$'; }
help_open() { [[ -n "$(help_window)" ]]; }
help_closed() { ! help_open; }

# snap WID FILE: a PNG of the window as it is on screen. Fails for a window that is gone
# (import would otherwise wait for a click to pick one).
snap() {
    xwininfo -id "$1" >/dev/null 2>&1 || return 1
    timeout 10 import -silent -window "$1" "$2" 2>/dev/null
}

# ink FILE X Y W H: the colours of a region of the picture, one "R,G,B" a line.
ink() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -alpha off -depth 8 -unique-colors txt:- 2>/dev/null |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*,[0-9]*,[0-9]*\).*/\1/p'
}
# has_ink NAME COLOUR FILE X Y W H: the region holds text drawn in COLOUR ("R,G,B").
has_ink() {
    local name="$1" colour="$2"
    shift 2
    check_cmd "$name: text in $colour" grep -qx "$colour" <(ink "$@")
}

# pixel FILE X Y: the colour at a pixel as "R,G,B" (0..255).
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null
}

# same_region FILE1 FILE2 X Y W H: the two images are identical inside the rectangle.
same_region() {
    local a="$E2E_TMP/crop-a.png" b="$E2E_TMP/crop-b.png" diff
    convert "$1" -crop "${5}x${6}+${3}+${4}" +repage "$a" || return 1
    convert "$2" -crop "${5}x${6}+${3}+${4}" +repage "$b" || return 1
    diff="$(compare -metric AE "$a" "$b" null: 2>&1)"
    [[ "$diff" == 0 ]]
}

# --- where things are in the main window (client coordinates, from the window tables) ----------

# button_xy K: the centre of the button of position K (1..10) on the page; the buttons lie in
# the tab control, whose origin is 8,8 in the window.
button_xy() {
    local row=$((($1 - 1) % 5))
    if (($1 > 5)); then
        echo "$((8 + 344 + 136)) $((8 + 72 + 48 * row + 12))"
    else
        echo "$((8 + 24 + 136)) $((8 + 72 + 48 * row + 12))"
    fi
}

# number_label_xy K: a point inside the number label of position K, clear of its digit.
number_label_xy() {
    local row=$((($1 - 1) % 5))
    if (($1 > 5)); then
        echo "$((8 + 328 + 2)) $((8 + 72 + 48 * row + 2))"
    else
        echo "$((8 + 8 + 2)) $((8 + 72 + 48 * row + 2))"
    fi
}

# The bottom row: centres of its buttons, and a point of the status bar no button covers.
BOTTOM_Y=$((328 + 8))
HELP_X=19
MENU_X=44
ESC_X=80
PREV_X=296
NEXT_X=344
PANEL_XY="520 $((328 + 8))"
# The status field (Label2): 576, 328, 57 x 17.
STATUS_RECT="576 328 57 17"

# click_button K: clicks the button of position K on the current page.
click_button() {
    local x y
    read -r x y <<<"$(button_xy "$1")"
    wk_click "$x" "$y"
}

not() { ! "$@"; }

# settle WID FILE: snaps the window until two snaps in a row are the same (painting done), at
# most 3 s; FILE holds the last snap.
settle() {
    local prev="$E2E_TMP/settle-prev.png" tries
    snap "$1" "$prev" || return 1
    for ((tries = 0; tries < 30; tries++)); do
        sleep 0.1
        snap "$1" "$2" || return 1
        [[ "$(compare -metric AE "$prev" "$2" null: 2>&1)" == 0 ]] && return 0
        cp "$2" "$prev"
    done
    return 1
}

# region_becomes REF X Y W H: snaps the main window until the rectangle looks as in REF (3 s).
region_matches_now() {
    snap "$WK_WID" "$E2E_TMP/now.png" && same_region "$1" "$E2E_TMP/now.png" "$2" "$3" "$4" "$5"
}
region_becomes() { wait_until 3 region_matches_now "$@"; }

# tab_xy N: the centre of tab "0N" of the main window. The 20 tabs lie in one row from the
# tab control's left edge (x 8) and are equally wide ("01".."20"); the width is measured on
# screen, from where the strip ends in the row y 14 (the background right of it is plain).
tab_xy() {
    local shot="$E2E_TMP/tabs.png" end width
    snap "$WK_WID" "$shot"
    end="$(convert "$shot" -crop 640x1+0+14 +repage -depth 8 txt:- |
        awk -F'[ ,:]+' 'NR > 1 { colour[$1] = $NF } END {
            for (x = 637; x > 8 && colour[x] == colour[638]; x--) {}
            print x }')"
    width=$(((end + 1 - 8) / 20))
    echo "$((8 + width * ($1 - 1) + width / 2)) 18"
}
