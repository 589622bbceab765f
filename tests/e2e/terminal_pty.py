#!/usr/bin/python3
"""The terminal menu on a pseudo-terminal of its own (for test_terminal_ways_out.sh).

    terminal_pty.py WINKVOR WORKDIR

Stops the terminal's output as Ctrl+S does (before the start, and while the menu runs), then
ends the menu by a key, SIGTERM and the time-out; races a choosing key against SIGTERM. Each
time the exit code must be right and the terminal's modes must be those before the start.
Prints one line per check, "ok - ..." or "not ok - ...".
"""
import fcntl
import os
import random
import select
import signal
import struct
import sys
import termios
import threading
import time

winkvor, workdir = (os.path.abspath(a) for a in sys.argv[1:3])
menu = os.path.join(workdir, "m.dat")
with open(menu, "w", encoding="utf-8") as f:
    f.write("#Werkzeuge\nEditor\nRechner\n\n&Beenden\n")


class Run:
    """WinKvor --terminal on a new pseudo-terminal, its output read all the time."""

    def __init__(self, *args, ctrl_s_first=False):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        self.before = termios.tcgetattr(self.slave)
        if ctrl_s_first:
            os.write(self.master, b"\x13")  # the line discipline stops the output
            time.sleep(0.05)
        self.output = b""
        self.lock = threading.Lock()
        self.closing = False
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.pid = os.fork()
        if self.pid == 0:
            os.setsid()
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(self.slave, fd)
            os.chdir(workdir)
            os.execve(winkvor, [winkvor, "--terminal", menu, *args], env)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        while not self.closing:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if ready:
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    return
                with self.lock:
                    self.output += data

    def shown(self, seconds=5):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            with self.lock:
                if b"Errorlevel" in self.output:
                    return True
            time.sleep(0.02)
        return False

    def wait(self, seconds=5):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.close()
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.01)
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        self.close()
        return "hung"

    def close(self):
        # The reader ends before its descriptor is closed: a new run may get the same number.
        self.closing = True
        self.reader.join()
        self.after = termios.tcgetattr(self.slave)
        os.close(self.slave)
        os.close(self.master)

    def modes_kept(self):
        return self.after == self.before


failed = 0


def check(name, ok):
    global failed
    print(("ok - " if ok else "not ok - ") + name, flush=True)
    failed += 0 if ok else 1


# Output stopped before the start: the menu shows all the same.
run = Run(ctrl_s_first=True)
check("output stopped before the start: the menu shows", run.shown())
os.write(run.master, b"3")
code = run.wait()
check(f"output stopped before the start: 3 chooses 4 (got {code})", code == 4)
check("output stopped before the start: the modes come back", run.modes_kept())

# Output stopped while the menu runs: every way out ends at once and gives the terminal back.
ways_out = [
    ("a choosing key", (), lambda r: os.write(r.master, b"3"), 4),
    ("SIGTERM", (), lambda r: os.kill(r.pid, signal.SIGTERM), 255),
    ("SIGHUP", (), lambda r: os.kill(r.pid, signal.SIGHUP), 255),
    ("the time-out", ("1",), lambda r: None, 233),
]
for name, args, act, want in ways_out:
    run = Run(*args)
    shown = run.shown()
    os.write(run.master, b"\x13")  # typed Ctrl+S: a plain key to the menu
    termios.tcflow(run.slave, termios.TCOOFF)  # and output stopped all the same
    time.sleep(0.1)
    act(run)
    code = run.wait(4)
    check(f"output stopped, {name}: shown, then ends with {want} (got {shown}, {code})",
          shown and code == want)
    check(f"output stopped, {name}: the modes come back", run.modes_kept())

# A choosing key and SIGTERM a few milliseconds later: the terminal always comes back.
random.seed(7)
codes = {}
kept = 0
races = 60
for _ in range(races):
    run = Run()
    run.shown()
    os.write(run.master, b"3")
    time.sleep(random.uniform(0, 0.003))
    try:
        os.kill(run.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    code = run.wait()
    codes[code] = codes.get(code, 0) + 1
    kept += run.modes_kept()
check(f"key and SIGTERM racing: the modes come back in {kept} of {races}", kept == races)
check(f"key and SIGTERM racing: only 4 or 255 ({codes})", set(codes) <= {4, 255})

sys.exit(1 if failed else 0)
