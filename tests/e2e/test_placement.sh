#!/usr/bin/env bash
# Where the windows open: the help window centred over the main window wherever that stands,
# no window partly off the screen (also at high scale factors), and a fixed size that the
# window manager cannot change (no resizing, no maximising).
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

menu="$E2E_TMP/menu.dat"
standard_menu "$menu"

# frame_rect WID: "X Y W H" of the window with the frame the window manager put round it.
frame_rect() {
    local x y size w h extents l r t b
    read -r x y <<<"$(window_origin "$1")"
    size="$(window_size "$1")"
    w="${size%x*}"
    h="${size#*x}"
    extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')"
    read -r l r t b <<<"${extents:-0 0 0 0}"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# on_screen WID: the framed window lies wholly on the screen.
on_screen() {
    local x y w h
    read -r x y w h <<<"$(frame_rect "$1")"
    ((x >= 0 && y >= 0 && x + w <= E2E_SCREEN_W && y + h <= E2E_SCREEN_H)) ||
        { e2e_log "frame at $x,$y size ${w}x$h"; return 1; }
}

# corner_on_screen WID: the frame's upper left corner (the title bar's start) is on the screen.
corner_on_screen() {
    local x y w h
    read -r x y w h <<<"$(frame_rect "$1")"
    ((x >= 0 && y >= 0 && x < E2E_SCREEN_W && y < E2E_SCREEN_H))
}

# centre WID: "X Y" of the client area's centre.
centre() {
    local x y size
    read -r x y <<<"$(window_origin "$1")"
    size="$(window_size "$1")"
    echo "$((x + ${size%x*} / 2)) $((y + ${size#*x} / 2))"
}

# centred_over A B: the centres of the two client areas lie within 2 pixels.
centred_over() {
    local ax ay bx by
    read -r ax ay <<<"$(centre "$1")"
    read -r bx by <<<"$(centre "$2")"
    ((ax - bx <= 2 && bx - ax <= 2 && ay - by <= 2 && by - ay <= 2)) ||
        { e2e_log "centres $ax,$ay and $bx,$by"; return 1; }
}

open_help() {
    wk_key F1
    wait_until 5 help_open || return 1
    HELP_WID="$(help_window)"
}
close_help() {
    wk_focus "$HELP_WID"
    x_key Escape
    wait_until 5 help_closed
}

# The help window follows the main window: moved by the user, it opens over it again, and
# where the main window stands at an edge, the help window stays on the screen.
# name | where the main window is moved (frame's upper left corner), or "stay"
cases=(
    "the main window as it opened|stay"
    "the main window moved to the upper left|20 30"
    "the main window moved elsewhere|300 250"
    "the main window half off the right edge|700 200"
    "the main window at the lower edge|150 600"
)
new_workdir
if wk_start "$menu"; then
    check_cmd "the main window opens on the screen" on_screen "$WK_WID"
    for row in "${cases[@]}"; do
        IFS='|' read -r name where <<<"$row"
        if [[ "$where" != stay ]]; then
            # shellcheck disable=SC2086 # x and y are separate words
            xdotool windowmove --sync "$WK_WID" $where 2>/dev/null || xdotool windowmove "$WK_WID" $where
            sleep 0.3
        fi
        if ! open_help; then
            fail "$name: the help window opens"
            continue
        fi
        check_cmd "$name: the help window is on the screen" on_screen "$HELP_WID"
        if on_screen "$WK_WID" >/dev/null; then
            check_cmd "$name: the help window is centred over the main window" \
                centred_over "$HELP_WID" "$WK_WID"
        fi
        snap_name="$E2E_TMP/placement-${where// /-}.png"
        import -silent -window root "$snap_name" 2>/dev/null
        close_help
    done
    # A fixed size: the window manager offers no resizing and no maximising.
    hints="$(xprop -id "$WK_WID" WM_NORMAL_HINTS)"
    check_cmd "the main window's minimum size is its maximum size" \
        grep -q "program specified maximum size: 642 by 351" <<<"$hints"
    check_cmd "and its minimum size" grep -q "program specified minimum size: 642 by 351" \
        <<<"$hints"
    actions="$(xprop -id "$WK_WID" _NET_WM_ALLOWED_ACTIONS)"
    check_cmd "the window manager offers no resizing" not grep -q _NET_WM_ACTION_RESIZE \
        <<<"$actions"
    check_cmd "the window manager offers no maximising" not grep -q _NET_WM_ACTION_MAXIMIZE \
        <<<"$actions"
    wk_key Escape
    wk_wait_exit 10
else
    fail "placement: no window"
fi

# High scale factors: at 1.5 both windows fit the 1024 x 768 screen and open wholly on it; at 2
# the main window (1284 x 702) is larger than the screen and keeps its title bar on it.
# name | scale factor | whole windows on the screen (1) or the upper left corner only (0)
cases=(
    "scale factor 1.5|1.5|1"
    "scale factor 2|2|0"
)
real_winkvor="$WINKVOR"
for row in "${cases[@]}"; do
    IFS='|' read -r name factor whole <<<"$row"
    new_workdir
    WINKVOR=/usr/bin/env
    wk_start QT_SCALE_FACTOR="$factor" "$real_winkvor" "$menu"
    started=$?
    WINKVOR="$real_winkvor"
    if ((started != 0)); then
        fail "$name: no window"
        continue
    fi
    if ((whole)); then
        check_cmd "$name: the main window is on the screen" on_screen "$WK_WID"
    else
        check_cmd "$name: the main window's title bar starts on the screen" \
            corner_on_screen "$WK_WID"
    fi
    if open_help; then
        check_cmd "$name: the help window is on the screen" on_screen "$HELP_WID"
        import -silent -window root "$E2E_TMP/placement-scale-$factor.png" 2>/dev/null
        close_help
    else
        fail "$name: the help window opens"
    fi
    wk_key Escape
    wk_wait_exit 10
    check "$name: Esc closes with 0" 0 "$WK_RC"
done

e2e_finish
