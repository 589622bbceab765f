#!/usr/bin/python3
"""What a screen reader sees of a running program, over AT-SPI (for test_accessibility.sh).

    atspi_tree.py tree PID            one line per object: depth, role, name, states
    atspi_tree.py events PID SECONDS  focus and name-change events of the program, one a line

Lines are tab-separated: "2<TAB>push button<TAB>Eins<TAB>enabled,focusable,...".
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def states(obj):
    names = []
    for state in obj.get_state_set().get_states():
        names.append(state.value_nick)
    return ",".join(sorted(names))


def walk(obj, depth, out):
    out.append("%d\t%s\t%s\t%s" % (depth, obj.get_role_name(), obj.get_name() or "", states(obj)))
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1, out)


def tree(pid):
    app = application(pid)
    if app is None:
        print("no application with pid %d on the accessibility bus" % pid, file=sys.stderr)
        return 1
    out = []
    walk(app, 0, out)
    print("\n".join(out))
    return 0


def events(pid, seconds):
    def seen(event):
        try:
            source = event.source
            if source.get_process_id() != pid:
                return
            print("%s\t%d\t%s\t%s" % (event.type, event.detail1, source.get_role_name(),
                                      source.get_name() or ""), flush=True)
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(seen)
    for kind in ("object:state-changed:focused", "focus:", "object:property-change:accessible-name"):
        listener.register(kind)
    print("listening", flush=True)
    GLib.timeout_add(int(seconds * 1000), lambda: Atspi.event_quit() or False)
    Atspi.event_main()
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "tree":
        return tree(int(argv[2]))
    if len(argv) >= 4 and argv[1] == "events":
        return events(int(argv[2]), float(argv[3]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
