#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up race: programs launched in turn, each measured against the first one, the floor.

Runs Xvfb (display chosen by the server itself) with openbox, then starts each program
alternately. The time of a run is from just before the launch to the MapNotify of the window
manager's frame around the program's first top-level window, seen on the root window by this
script: the moment the window becomes viewable on the screen. It costs no program anything:
the script only listens on the root window, on its own connection to the X server.
The resident memory (VmRSS) is read one second after that moment, the same for all, with the
part of it that the program wrote and no other process can share (Private_Dirty: heap, stacks,
relocated library data); the rest is clean pages of files, mostly shared libraries, which every
program using them shares.

Each side is NAME=COMMAND; NAME@data=COMMAND runs the command in the game's data folder
(XDG_DATA_HOME/ovrinda, which the script sets), as the launcher would. The first side is the
floor the others are reported against; the sides after it run in the order given, after one
untimed run each (which seeds the game's data folder and fills the page cache).

Usage: startup_race.py [--runs N] [--cores LIST] NAME=COMMAND NAME=COMMAND...
--cores pins Xvfb, openbox and every program to those processors (taskset's list syntax).
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display

SETTLE_SECONDS = 1.0
WINDOW_TIMEOUT = 20.0


class Side:
    def __init__(self, definition):
        name, _, command = definition.partition("=")
        if not command:
            raise SystemExit(f"not NAME=COMMAND: {definition}")
        self.name, _, where = name.partition("@")
        if where not in ("", "data"):
            raise SystemExit(f"unknown folder {where} in {definition}")
        self.in_data_folder = where == "data"
        self.command = command.split()
        self.times, self.memory, self.private = [], [], []


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def wait_for_window_manager(x, timeout=10.0):
    check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if x.screen().root.get_full_property(check, X.AnyPropertyType):
            return
        time.sleep(0.05)
    raise SystemExit("openbox did not start")


def field_kb(path, name):
    with open(path) as fields:
        for line in fields:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    raise SystemExit(f"no {name} in {path}")


def drain(x):
    while x.pending_events():
        x.next_event()


def wait_for_frame(x, process):
    """Monotonic time of the first map of a window the window manager manages."""
    end = time.monotonic() + WINDOW_TIMEOUT
    while True:
        while x.pending_events():
            event = x.next_event()
            if event.type == X.MapNotify and not event.override:
                return time.monotonic()
        if process.poll() is not None:
            raise SystemExit(f"{process.args[0]} ended before showing a window")
        left = end - time.monotonic()
        if left <= 0:
            raise SystemExit(f"{process.args[0]} showed no window in {WINDOW_TIMEOUT} s")
        select.select([x.fileno()], [], [], min(left, 0.05))


def one_run(x, side, environment, data_folder):
    if side.in_data_folder and not os.path.isdir(data_folder):
        raise SystemExit(f"{side.name}: no data folder yet; race the launcher before it")
    drain(x)
    started = time.monotonic()
    process = subprocess.Popen(side.command, env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               cwd=data_folder if side.in_data_folder else None)
    shown = wait_for_frame(x, process)
    time.sleep(SETTLE_SECONDS)
    rss = field_kb(f"/proc/{process.pid}/status", "VmRSS")
    private = field_kb(f"/proc/{process.pid}/smaps_rollup", "Private_Dirty")
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    # Let the window manager unmap the frame before the next launch is timed.
    time.sleep(0.2)
    return (shown - started) * 1000.0, rss / 1024.0, private / 1024.0


def race(sides, runs):
    work = tempfile.mkdtemp(prefix="ovrinda-startup-")
    server, name = start_xvfb()
    window_manager = None
    try:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        environment = {k: v for k, v in os.environ.items()
                       if not k.startswith(("QT_", "WAYLAND_")) and k != "OVRINDA_PROGRAM"
                       and k != "OVRINDA_SHARE_DIR"}
        data_home = os.path.join(work, "data")
        environment.update(DISPLAY=name, XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=data_home)
        data_folder = os.path.join(data_home, "ovrinda")
        window_manager = subprocess.Popen(["openbox"], env=environment,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = display.Display(name)
        wait_for_window_manager(x)
        x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        x.sync()

        for side in sides:
            one_run(x, side, environment, data_folder)
        for _ in range(runs):
            for side in sides:
                ms, mb, private_mb = one_run(x, side, environment, data_folder)
                side.times.append(ms)
                side.memory.append(mb)
                side.private.append(private_mb)
    finally:
        if window_manager:
            window_manager.terminate()
            window_manager.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


def report(sides, runs):
    floor = sides[0]
    floor_time = statistics.median(floor.times)
    floor_memory = statistics.median(floor.memory)
    print(f"runs each (alternating): {runs}; time to the first mapped frame, RSS 1 s later;"
          f" against the floor, {floor.name}")
    width = max(len(side.name) for side in sides)
    for side in sides:
        time_median = statistics.median(side.times)
        memory_median = statistics.median(side.memory)
        print(f"{side.name:>{width}}: median {time_median:6.1f} ms"
              f" (min {min(side.times):6.1f}, max {max(side.times):6.1f})"
              f"  RSS {memory_median:5.1f} MB, private dirty"
              f" {statistics.median(side.private):4.1f} MB"
              f"  x{time_median / floor_time:.2f}, {memory_median - floor_memory:+5.1f} MB")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--cores")
    parser.add_argument("sides", nargs="+", metavar="NAME=COMMAND")
    arguments = parser.parse_args()
    if arguments.runs < 11:
        raise SystemExit("at least 11 runs each, or the medians are not stable on a busy machine")
    if len(arguments.sides) < 2:
        raise SystemExit("a floor and at least one program to race against it")
    if arguments.cores:
        # Inherited by Xvfb, openbox and every program started.
        os.sched_setaffinity(0, parse_cores(arguments.cores))
    sides = [Side(definition) for definition in arguments.sides]
    race(sides, arguments.runs)
    if arguments.cores:
        print(f"pinned to processors {arguments.cores}")
    report(sides, arguments.runs)


def parse_cores(text):
    cores = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        cores.update(range(int(first), int(last or first) + 1))
    return cores


if __name__ == "__main__":
    main()
