#!/usr/bin/env python3
"""Terminal front end benchmark: WinKvor --terminal against dialog --menu and whiptail --menu
with the same ten items, each on a fresh 80 x 24 pseudo-terminal, in the same run:

  - exec to full menu: from the fork to the last byte of the first screen (the output has
    become quiet for QUIET seconds after the menu's last part arrived),
  - key to exit: from writing Enter (choose the highlighted item) to the process's end,
  - peak memory: the process's peak resident set size (VmHWM) with the menu shown, just
    before the key; exec starts it afresh, so the forked Python does not count.

Prints the medians and the ratios of WinKvor to dialog and to whiptail. Goals: to the full
menu at most 1.0 x dialog, key to exit at most 1.0 x dialog, peak memory at most dialog's.

  bench/terminal_bench.py [/path/to/WinKvor] [RUNS]   (defaults: build/default, 15 runs)

The runs alternate between the programs after one unmeasured warm-up run of each.
"""
import fcntl
import os
import select
import statistics
import struct
import sys
import tempfile
import termios
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build/default/src/WinKvor")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
QUIET = 0.05

TITLE = "Werkzeuge"
LABELS = ["Editor", "Rechner", "Dateien", "Terminal", "Browser",
          "Mail", "Kalender", "Notizen", "Drucker", "Beenden"]

work = tempfile.mkdtemp(prefix="winkvor-term-bench.")
menu_file = os.path.join(work, "menu.dat")
with open(menu_file, "w", encoding="utf-8") as f:
    f.write("#" + TITLE + "\n" + "\n".join(LABELS) + "\n")

items = []
for i, label in enumerate(LABELS, 1):
    items += [str(i), label]

# name, argv, the text the full menu ends with (the last part each program draws)
PROGRAMS = [
    ("WinKvor", [BINARY, "--terminal", menu_file], b"Esc Ende"),
    ("dialog", ["dialog", "--menu", TITLE, "24", "80", "10"] + items, b"Cancel"),
    ("whiptail", ["whiptail", "--menu", TITLE, "24", "80", "10"] + items, b"Cancel"),
]

ENV = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
ENV.update({"TERM": "xterm-256color", "LC_ALL": "C.UTF-8", "NO_COLOR": ""})
del ENV["NO_COLOR"]


def drain(fd):
    try:
        while os.read(fd, 65536):
            pass
    except OSError:
        pass


def run_once(argv, marker):
    pid, fd = os.forkpty()
    if pid == 0:
        os.chdir(work)
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        os.execvpe(argv[0], argv, ENV)
    start = time.perf_counter()
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    seen = b""
    last = None
    while True:
        ready, _, _ = select.select([fd], [], [], QUIET if marker in seen else 10)
        if not ready:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
        last = time.perf_counter()
    shown = (last - start) if marker in seen else None
    peak = 0
    with open(f"/proc/{pid}/status") as status_file:
        for line in status_file:
            if line.startswith("VmHWM:"):
                peak = int(line.split()[1])
    # A reader keeps the pty drained while the process ends; the main thread waits for it.
    reader = threading.Thread(target=drain, args=(fd,))
    reader.start()
    key_at = time.perf_counter()
    os.write(fd, b"\r")
    _, status, _ = os.wait4(pid, 0)
    ended = time.perf_counter()
    reader.join()
    os.close(fd)
    return shown, ended - key_at, peak, os.waitstatus_to_exitcode(status)


def main():
    results = {name: ([], [], []) for name, _, _ in PROGRAMS}
    codes = {}
    for name, argv, marker in PROGRAMS:
        run_once(argv, marker)  # warm-up
    for _ in range(RUNS):
        for name, argv, marker in PROGRAMS:
            shown, key, peak, code = run_once(argv, marker)
            codes[name] = code
            if shown is None:
                print(f"{name}: the menu never appeared", file=sys.stderr)
                sys.exit(1)
            results[name][0].append(shown * 1000)
            results[name][1].append(key * 1000)
            results[name][2].append(peak / 1024)
    med = {name: [statistics.median(v) for v in r] for name, r in results.items()}
    print(f"{RUNS} runs each, 80 x 24 pty, TERM=xterm-256color; medians:")
    print(f"{'':10} {'to menu ms':>11} {'key to exit ms':>15} {'peak MB':>8} {'exit':>5}")
    for name in results:
        m = med[name]
        print(f"{name:10} {m[0]:11.1f} {m[1]:15.1f} {m[2]:8.1f} {codes[name]:5}")
    w = med["WinKvor"]
    for base in ("dialog", "whiptail"):
        b = med[base]
        print(f"WinKvor / {base}: to menu {w[0] / b[0]:.2f}, key to exit {w[1] / b[1]:.2f}, "
              f"peak memory {w[2] / b[2]:.2f}")
    d = med["dialog"]
    ok = w[0] <= d[0] and w[1] <= d[1] and w[2] <= d[2]
    print("goal (at most 1.0 x dialog in all three):", "met" if ok else "NOT met")


if __name__ == "__main__":
    main()
