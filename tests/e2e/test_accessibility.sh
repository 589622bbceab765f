#!/usr/bin/env bash
# What a screen reader gets: the accessibility tree of the running program, walked over AT-SPI
# on a private session bus, has a role and a name for every control and window, and a change
# of selection or page is announced as a focus change.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# A session bus of the test's own, with the accessibility bus on it, switched on as a screen
# reader switches it on.
if [[ -z "${E2E_A11Y_BUS:-}" ]]; then
    exec dbus-run-session -- env E2E_A11Y_BUS=1 bash "$0" "$@" 2>&1
fi
e2e_init "$@"
for tool in /usr/libexec/at-spi-bus-launcher /usr/bin/python3 dbus-send; do
    if [[ ! -x "$(command -v "$tool")" ]]; then
        fail "tools present" "missing: $tool (scripts/setup.sh installs it)"
        e2e_finish
    fi
done
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
E2E_STARTED_PIDS+=($!)
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}
if ! wait_until 10 a11y_bus_up; then
    fail "the accessibility bus starts" "$(cat "$E2E_TMP/atspi.log")"
    e2e_finish
fi
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

ATSPI=(/usr/bin/python3 "$E2E_DIR/atspi_tree.py")
TREE="$E2E_TMP/tree.txt"

# snap_tree: the tree of the running program into $TREE (depth, role, name, states).
snap_tree() { "${ATSPI[@]}" tree "$WK_PID" >"$TREE" 2>"$E2E_TMP/tree.err"; }

# has ROLE NAME: an object of that role and name is in the tree.
has() { awk -F'\t' -v r="$1" -v n="$2" '$2 == r && $3 == n {found = 1} END {exit !found}' "$TREE"; }
# count_of ROLE NAME: how many.
count_of() { awk -F'\t' -v r="$1" -v n="$2" '$2 == r && $3 == n {c++} END {print c + 0}' "$TREE"; }
# focused_button: the name of the push button with the focused state.
focused_button() {
    awk -F'\t' '$2 == "push button" && $4 ~ /(^|,)focused(,|$)/ {print $3}' "$TREE"
}
# unnamed: objects on screen without a name, or with the role of a mere filler.
unnamed() {
    awk -F'\t' '$1 > 0 && $4 ~ /showing/ && ($3 == "" || $2 == "filler") {print $2 " at depth " $1}' \
        "$TREE"
}

menu="$E2E_TMP/menu.dat"
lines=("#Gruppe &1" "Erstes Programm" "&Zweites Programm" "" "Vier && fuenf")
for ((g = 2; g <= 20; g++)); do
    lines+=("#Gruppe $g")
    for ((k = 1; k <= 10; k++)); do lines+=("Programm $g.$k"); done
done
write_menu "$menu" "${lines[@]}"

new_workdir
if wk_start "$menu" && wait_until 10 snap_tree; then
    check_cmd "the main window is a frame named by its caption" has frame "Programm - Manager "
    check "no object on screen without a name or as a filler" "" "$(unnamed | sort -u)"
    # name | role | accessible name
    cases=(
        "a button is named by its caption|push button|Erstes Programm"
        "a button's & is not read|push button|Zweites Programm"
        "&& is read as one &|push button|Vier & fuenf"
        "the help button|push button|?"
        "the menu button|push button|O"
        "the close button|push button|>ESC<"
        "the previous-page button|push button|<----"
        "the next-page button|push button|---->"
        "the page title is a label with its text|label|Gruppe 1"
        "a number label|label|0"
        "the last number label|label|9"
        "the status field says what its number means|label|Errorlevel 1"
        "a tab of the page selector|page tab|20"
    )
    for row in "${cases[@]}"; do
        IFS='|' read -r name role text <<<"$row"
        check_cmd "$name ($role '$text')" has "$role" "$text"
    done
    check "seven empty buttons say so" 7 "$(count_of "push button" leer)"
    check "the selected button has the focus for a screen reader" "Erstes Programm" \
        "$(focused_button)"

    wk_key Down
    wait_until 3 eval 'snap_tree && has label "Errorlevel 2"'
    check "Down moves the focus to the next button" "Zweites Programm" "$(focused_button)"
    check_cmd "and the status field reads the new number" has label "Errorlevel 2"

    wk_key Next
    wait_until 3 eval 'snap_tree && has label "Gruppe 2"'
    check_cmd "Page Down: the page title reads the new page" has label "Gruppe 2"
    check "Page Down: the same position on the new page has the focus" "Programm 2.2" \
        "$(focused_button)"

    # The focus change is announced as it happens, as a screen reader hears it.
    "${ATSPI[@]}" events "$WK_PID" 4 >"$E2E_TMP/events.txt" 2>&1 &
    listener=$!
    wait_until 5 grep -q listening "$E2E_TMP/events.txt"
    sleep 0.5
    wk_key Down
    wk_key Next
    wait "$listener"
    check_cmd "Down is announced as the focus on the next button" grep -q \
        "$(printf 'object:state-changed:focused\t1\tpush button\tProgramm 2.3')" "$E2E_TMP/events.txt"
    check_cmd "Page Down is announced as the focus on the button of the new page" grep -q \
        "$(printf 'object:state-changed:focused\t1\tpush button\tProgramm 3.3')" "$E2E_TMP/events.txt"

    # The help window: a dialog with its own named controls.
    wk_key F1
    if wait_until 5 help_open && wait_until 5 eval 'snap_tree && has dialog "Programm - Manager - Hilfe"'; then
        pass "the help window is a dialog named by its caption"
        check "no object of the help window without a name" "" "$(unnamed | sort -u)"
        check_cmd "its OK button" has "push button" OK
        check_cmd "its first tab" has "page tab" Info
        check_cmd "its text area is named by the page" has text "Hilfetext Info"
        check_cmd "its version label" has label "Version: w2.0"
        wk_focus "$(help_window)"
        x_key Escape
        wait_until 5 help_closed
    else
        fail "the help window is a dialog named by its caption" "$(cut -f1-3 "$TREE" | head -5)"
    fi
    wk_key Escape
    wk_wait_exit 10
else
    fail "the main window's tree can be read" "$(cat "$E2E_TMP/tree.err" 2>/dev/null)"
    wk_kill
fi

# Error mode: the wide button reads the error message.
new_workdir
if wk_start && wait_until 10 snap_tree; then
    check_cmd "the wide error button reads its message" grep -q \
        "$(printf 'push button\tFehler 01: Das Programm wurde')" "$TREE"
    check "no object without a name in error mode" "" "$(unnamed | sort -u)"
    wk_key alt+F4
    wk_wait_exit 10
else
    fail "error mode: the tree can be read"
    wk_kill
fi

e2e_finish
