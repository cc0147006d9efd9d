#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up race: the installed Ovrinda launcher against another program, launched in turn.

Runs Xvfb (display chosen by the server itself) with openbox, then starts each program
alternately. The time of a run is from just before the launch to the MapNotify of the window
manager's frame around the program's first top-level window, seen on the root window by this
script: the moment the window becomes viewable on the screen. It costs neither program anything:
the script only listens on the root window, on its own connection to the X server.
The resident memory (VmRSS) is read one second after that moment, the same for both, with the
part of it that the program wrote and no other process can share (Private_Dirty: heap, stacks,
relocated library data); the rest is clean pages of files, mostly shared libraries, which every
program using them shares.

Usage: startup_race.py OVRINDA_LAUNCHER OTHER_PROGRAM [RUNS]
"""

import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

SETTLE_SECONDS = 1.0
WINDOW_TIMEOUT = 20.0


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


def one_run(x, command, environment):
    drain(x)
    started = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    launcher, other = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 15
    if runs < 11:
        raise SystemExit("at least 11 runs each, or the ratio is not stable on a busy machine")

    work = tempfile.mkdtemp(prefix="ovrinda-startup-")
    server, name = start_xvfb()
    window_manager = None
    try:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        environment = {k: v for k, v in os.environ.items()
                       if not k.startswith(("QT_", "WAYLAND_")) and k != "OVRINDA_PROGRAM"
                       and k != "OVRINDA_SHARE_DIR"}
        environment.update(DISPLAY=name, XDG_RUNTIME_DIR=runtime,
                           XDG_DATA_HOME=os.path.join(work, "data"))
        window_manager = subprocess.Popen(["openbox"], env=environment,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = display.Display(name)
        wait_for_window_manager(x)
        x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        x.sync()

        sides = {"ovrinda": ([launcher], [], [], []), "other": ([other], [], [], [])}
        # One untimed run each first: it seeds Ovrinda's data folder, as a player's first
        # start does, and brings both programs' files into the page cache.
        for command, *_ in sides.values():
            one_run(x, command, environment)
        for _ in range(runs):
            for command, times, memory, private in sides.values():
                ms, mb, private_mb = one_run(x, command, environment)
                times.append(ms)
                memory.append(mb)
                private.append(private_mb)
    finally:
        if window_manager:
            window_manager.terminate()
            window_manager.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    ovrinda_times, ovrinda_memory, ovrinda_private = sides["ovrinda"][1:]
    other_times, other_memory, other_private = sides["other"][1:]
    ovrinda_median = statistics.median(ovrinda_times)
    other_median = statistics.median(other_times)
    label = os.path.basename(other)
    print(f"runs each (alternating): {runs}; time to the first mapped frame, RSS 1 s later")
    for side, times, memory, private in (
            ("ovrinda", ovrinda_times, ovrinda_memory, ovrinda_private),
            (label, other_times, other_memory, other_private)):
        print(f"{side:>10}: median {statistics.median(times):6.1f} ms"
              f"  (min {min(times):6.1f}, max {max(times):6.1f})"
              f"  RSS median {statistics.median(memory):5.1f} MB"
              f", of it private dirty {statistics.median(private):4.1f} MB")
    print(f"ratio ovrinda/{label}: {ovrinda_median / other_median:.2f}")
    print(f"RSS ovrinda/{label}: {statistics.median(ovrinda_memory):.1f} MB / "
          f"{statistics.median(other_memory):.1f} MB")


if __name__ == "__main__":
    main()
