#!/usr/bin/python3
"""Simulation steps per second of a running animation, measured from outside.

Starts the program (the projectiles program or bench's bare_gl_loop) on the current
display, asks gdb once where the last projectile's step counter lives, presses "c",
then reads that counter from /proc/<pid>/mem twice, a few seconds apart, without
stopping the process. The last projectile (85 degrees) flies longest, about 4 s at
100 steps a second, so both readings fall within its flight.
Usage: animation_rate.py PROGRAM [FIRST_READ_S] [SPAN_S] [PROGRAM_ARGUMENT...]; prints JSON."""
import json
import re
import subprocess
import sys
import time

program = sys.argv[1]
first_read = float(sys.argv[2]) if len(sys.argv) > 2 else 0.5
span = float(sys.argv[3]) if len(sys.argv) > 3 else 2.5

COUNTER = "&((SolverData*)'(anonymous namespace)::solver'.projectiles._M_impl._M_start)[16].step_count"


def counter_address(pid):
    out = subprocess.run(
        ["gdb", "-q", "-batch", "-nx", "-iex", "set auto-solib-add off", "-ex", f"attach {pid}",
         "-ex", f"printf \"counter %lu\\n\", {COUNTER}", "-ex", "detach", program],
        capture_output=True, text=True, timeout=60).stdout
    found = re.search(r"^counter (\d+)$", out, re.M)
    if not found:
        sys.exit(f"gdb could not find the step counter of {program}:\n{out}")
    return int(found.group(1))


def read_counter(pid, address):
    with open(f"/proc/{pid}/mem", "rb") as mem:
        mem.seek(address)
        return int.from_bytes(mem.read(4), "little", signed=True)


proc = subprocess.Popen([program] + sys.argv[4:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^adf$"], capture_output=True, text=True,
                            timeout=30).stdout.split()[0]
    time.sleep(0.5)  # first redraws done
    address = counter_address(proc.pid)
    subprocess.run(["xdotool", "key", "--window", window, "c"], check=True)
    time.sleep(first_read)
    t1, c1 = time.monotonic(), read_counter(proc.pid, address)
    time.sleep(span)
    t2, c2 = time.monotonic(), read_counter(proc.pid, address)
    print(json.dumps({"steps_per_second": (c2 - c1) / (t2 - t1), "steps": [c1, c2], "seconds": t2 - t1}))
finally:
    proc.terminate()
    proc.wait(timeout=10)
