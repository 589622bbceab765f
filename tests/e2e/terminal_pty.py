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

    def __init__(self, *args, ctrl_s_first=False, cwd=workdir):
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
            os.chdir(cwd)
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

# A choosing key, then a signal 0 to 8 ms later, while the choice may be saving its record. The
# record and the exit code always belong together: 4 with the new record, 255 (SIGTERM) with the
# record before. SIGKILL cannot be caught: it may end the process between the rename and the
# exit, so a killed run finds either record, whole. SIGTERM leaves no file besides the state file
# and gives the terminal back; SIGKILL leaves at most the one temporary file, which the next save
# takes over.
races = os.path.join(workdir, "races")
os.mkdir(races)
state = os.path.join(races, "winkvor.dat")
before = bytes([9, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0])  # last number 9, style 2, on top
chosen = bytes([4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0])


def left_over():
    return sorted(set(os.listdir(races)) - {"winkvor.dat"})


def race(sig, dying_code, repeats):
    delays = [d / 2 for d in range(17)] * repeats
    random.shuffle(delays)
    codes, stray, mismatch, kept = {}, 0, 0, 0
    temp_left = killed_with_new = 0
    for delay in delays:
        with open(state, "wb") as f:
            f.write(before)
        run = Run(cwd=races)
        run.shown()
        os.write(run.master, b"3")
        time.sleep(delay / 1000)
        try:
            os.kill(run.pid, sig)
        except ProcessLookupError:
            pass
        code = run.wait()
        codes[code] = codes.get(code, 0) + 1
        kept += run.modes_kept()
        with open(state, "rb") as f:
            record = f.read()
        allowed = [(4, chosen), (dying_code, before)]
        if sig == signal.SIGKILL:
            allowed.append((dying_code, chosen))
        if (code, record) not in allowed:
            mismatch += 1
        killed_with_new += code == dying_code and record == chosen
        left = left_over()
        if left == ["winkvor.dat.new"] and sig == signal.SIGKILL:
            temp_left += 1
        elif left:
            stray += 1
            print(f"# left after {sig.name} {delay} ms, exit code {code}: {left}", flush=True)
        for name in left:
            if sig != signal.SIGKILL:
                os.unlink(os.path.join(races, name))
    return len(delays), codes, stray, mismatch, kept, (temp_left, killed_with_new)


random.seed(7)
runs, codes, stray, mismatch, kept, _ = race(signal.SIGTERM, 255, 4)
check(f"key, SIGTERM 0-8 ms later: {runs} runs, exit codes {codes}, "
      f"{mismatch} with a record of another end, {stray} with a stray file",
      mismatch == 0 and stray == 0 and set(codes) <= {4, 255})
check(f"key, SIGTERM 0-8 ms later: the modes come back in {kept} of {runs}", kept == runs)

runs, codes, stray, mismatch, _, (temp_left, killed_with_new) = race(
    signal.SIGKILL, -signal.SIGKILL, 4)
check(f"key, SIGKILL 0-8 ms later: {runs} runs, exit codes {codes}, "
      f"{mismatch} with a broken record or 4 without its record, {stray} with a file besides "
      f"the one temporary file (left {temp_left} times; killed after the rename "
      f"{killed_with_new} times)",
      mismatch == 0 and stray == 0 and set(codes) <= {4, -signal.SIGKILL})
run = Run(cwd=races)
run.shown()
os.write(run.master, b"3")
code = run.wait()
check(f"after the kills, the next choice (got {code}) leaves only the state file "
      f"({left_over()})", code == 4 and left_over() == [])

sys.exit(1 if failed else 0)
