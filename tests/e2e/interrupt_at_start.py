#!/usr/bin/python3
"""SIGINT at once after exec (for test_startup_bounds.sh).

    interrupt_at_start.py WINKVOR MENU WORKDIR

Prints one line per run, "<when> <exit code>": a sweep of runs that get SIGINT 0 to 60 ms after
exec has returned ("sweep"), where a signal may still meet the dynamic loader, and runs that get
it as soon as the program's own code runs ("main"), seen by its watchdog thread appearing.
A run that does not end within 10 s prints "hung"; death by a signal prints 128 + its number.
"""
import os
import signal
import subprocess
import sys
import time

winkvor, menu, workdir = sys.argv[1:4]


def run(when, wait_for_main, delay):
    child = subprocess.Popen([winkvor, menu], cwd=workdir, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if wait_for_main:
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            try:
                if len(os.listdir(f"/proc/{child.pid}/task")) >= 2:
                    break
            except OSError:
                break
    elif delay:
        time.sleep(delay)
    child.send_signal(signal.SIGINT)
    try:
        code = child.wait(timeout=10)
        print(when, 128 - code if code < 0 else code, flush=True)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        print(when, "hung", flush=True)


for step in range(21):
    run("sweep", False, step * 0.003)
for _ in range(10):
    run("main", True, 0)
