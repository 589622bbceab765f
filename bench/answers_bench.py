#!/usr/bin/env python3
"""An answered call of WinKvor against a plain start, measured in the same run.

Each round starts, one after the other and in turn first: `true` (the cost of any process
start), `WinKvor --version` (the program's plain start: it answers before any menu starts),
`WinKvor MENU` answered from a file (WINKVOR_ANSWERS: the answer file locked, a line taken and
the position beside it replaced, the menu file and winkvor.dat read, the choice saved), and
the same with a trace (WINKVOR_TRACE, one JSON line appended). No display and no terminal.
Prints the medians and the ratios; the goal is an answered call of at most about 2 times
`WinKvor --version`.

    bench/answers_bench.py [/path/to/WinKvor] [ROUNDS]   (defaults: build/default, 300)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build/default/src/WinKvor"))
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 300
true = "/bin/true"

work = tempfile.mkdtemp(prefix="winkvor-answers-bench-")
os.chdir(work)
menu = os.path.join(root, "examples/menue1-linux.dat")
with open("answers.txt", "w") as f:
    f.write("3\n" * (2 * rounds + 10))

env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
env["LC_ALL"] = "C.UTF-8"
answered = dict(env, WINKVOR_ANSWERS=os.path.join(work, "answers.txt"))
traced = dict(answered, WINKVOR_TRACE=os.path.join(work, "trace.jsonl"))

cases = {
    "true": ([true], env, 0),
    "WinKvor --version": ([binary, "--version"], env, 0),
    "answered call": ([binary, menu], answered, 3),
    "answered call, traced": ([binary, menu], traced, 3),
}


def run(argv, environment, code):
    start = time.perf_counter_ns()
    result = subprocess.run(argv, env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter_ns() - start
    if result.returncode != code:
        sys.exit(f"{argv} ended with {result.returncode}, expected {code}")
    return elapsed / 1e6


times = {name: [] for name in cases}
names = list(cases)
for name in names:  # one unmeasured warm-up each
    run(*cases[name])
for r in range(rounds):
    order = names[r % len(names):] + names[:r % len(names)]
    for name in order:
        times[name].append(run(*cases[name]))

median = {name: statistics.median(values) for name, values in times.items()}
print(f"{rounds} rounds, medians in ms:")
for name in names:
    print(f"  {name:24} {median[name]:7.3f}")
print("ratios:")
print(f"  answered / --version     {median['answered call'] / median['WinKvor --version']:.2f}")
print(f"  traced / --version       {median['answered call, traced'] / median['WinKvor --version']:.2f}")
print(f"  answered / true          {median['answered call'] / median['true']:.2f}")
with open("trace.jsonl") as f:
    lines = sum(1 for _ in f)
assert lines == rounds + 1, f"{lines} trace lines for {rounds + 1} traced calls"
