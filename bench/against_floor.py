#!/usr/bin/env python3
"""The app against the floor, as whole processes in a real window: start-up, the switch to the
main scene, the response to a tap, a still app, peak memory.

    bench/against_floor.py BUILD/sorvane [--runs N] [--taps N] [--still S] [-- APP OPTIONS...]

The floor is bench/floor_sdl_app.c (compiled here with cc): the app's kind of window and
renderer, cleared once, then blocked in SDL_WaitEvent; for sound, the same with an audio device
of the app's format running. Both write timing marks (SORVANE_TIMING_LOG, see
engine/core/TimingMarks.h) with the steady clock; this script reads the same clock.

Each run starts the app, waits for its first complete main-scene picture, taps the next-note
button TAPS times (pressed for 80 ms, 2 s apart, through XTest), leaves the app still for S
seconds (default 10) after SETTLE seconds (default 8) and measures its CPU time and wake-ups
then, taps once more (the sound after a pause), and reads its peak memory. The floor runs
the same steps. Medians over the runs (the taps: over all taps of all runs, with the range).

Needs Xvfb (a private display is started when DISPLAY is not set), xdotool and libXtst (for
the taps), a C compiler and SDL2's development files. SDL_AUDIODRIVER is dummy unless set.
"""
import argparse
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The next-note button of the main scene, as a fraction of the window (540 x 960).
NEXT_BUTTON = (0.887, 0.921)
FRAME_MS = 1000.0 / 60.0


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


class Pointer:
    """Presses and releases through XTest, with the moment each release was sent."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("against_floor: cannot open the display")

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(x), int(y), 0)
        self.x11.XFlush(self.display)

    def tap(self, hold_seconds=0.08):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.x11.XFlush(self.display)
        time.sleep(hold_seconds)
        released = now_ns()
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)
        return released


def read_marks(path):
    marks = []
    try:
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and line.endswith("\n"):
                    marks.append((int(parts[0]), parts[1], parts[2:]))
    except FileNotFoundError:
        pass
    return marks


def wait_for(path, test, timeout, process):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for mark in read_marks(path):
            if test(mark):
                return mark
        if process.poll() is not None:
            sys.exit(f"against_floor: {process.args[0]} exited early")
        time.sleep(0.02)
    sys.exit(f"against_floor: no such mark in {path} within {timeout} s")


def cpu_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total


def wakeups(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches"):
                    total += int(line.split()[1])
    return total


def peak_memory_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def window_origin(pid):
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=20).stdout.split()
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]], capture_output=True,
                              text=True).stdout
    values = dict(line.split("=", 1) for line in geometry.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def first_after(marks, name, after_ns, events_after=None):
    """The first mark of a name after a moment; for pictures, the first whose frame took its
    events after `events_after` (a frame under way when the input came does not show it)."""
    for t, n, detail in marks:
        if n != name or t <= after_ns:
            continue
        if events_after is not None and len(detail) >= 3 and int(detail[2]) < events_after:
            continue
        return t
    return None


def input_arrival(marks, after_ns):
    for t, n, detail in marks:
        if n == "input" and t > after_ns and detail and detail[0] == "mouse-up":
            return t
    return None


class Session:
    """One program in a window with its timing marks."""

    def __init__(self, command, work, name, env):
        self.marks = os.path.join(work, name + ".marks")
        environment = dict(os.environ, SORVANE_TIMING_LOG=self.marks, **env)
        self.started = now_ns()
        self.process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(work, name + ".log"), "w"))

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def tap_figures(session, pointer, taps, gap):
    frames, sounds, arrivals = [], [], []
    for _ in range(taps):
        released = pointer.tap()
        time.sleep(gap)
        marks = read_marks(session.marks)
        arrived = input_arrival(marks, released - 50_000_000)
        shown = first_after(marks, "shown", released, arrived)
        sound = first_after(marks, "sound", released)
        if shown:
            frames.append((shown - released) / 1e6)
            if arrived:
                arrivals.append((shown - arrived) / 1e6)
        if sound:
            sounds.append((sound - released) / 1e6)
    return frames, sounds, arrivals


def run_program(kind, command, work, index, options, pointer, env):
    """Runs one program through every step; returns its figures."""
    session = Session(command, work, f"{kind}{index}", env)
    figures = {}
    is_app = kind == "app"
    try:
        complete = (lambda m: m[1] == "shown" and m[2][:2] == ["MainScene", "complete"]) if is_app else (
            lambda m: m[1] == "shown")
        wait_for(session.marks, complete, 30, session.process)
        marks = read_marks(session.marks)
        first_complete = next(t for t, n, d in marks if n == "shown" and len(d) >= 2 and d[1] == "complete")
        figures["start"] = (first_complete - session.started) / 1e6
        if is_app:
            loaded = next(t for t, n, d in marks if n == "scene-load" and d == ["MainScene"])
            main_complete = next(t for t, n, d in marks if n == "shown" and d[:2] == ["MainScene", "complete"])
            starting = [t for t, n, d in marks if n == "shown" and d[:2] == ["MainScene", "starting"]]
            figures["switch"] = (main_complete - loaded) / 1e6
            figures["incomplete"] = (main_complete - starting[0]) / 1e6 if starting else 0.0
        time.sleep(1.0)
        x, y, width, height = window_origin(session.process.pid)
        pointer.move(x + NEXT_BUTTON[0] * width, y + NEXT_BUTTON[1] * height)
        time.sleep(0.2)
        figures["frames"], figures["sounds"], figures["arrivals"] = tap_figures(session, pointer, options.taps, 2.0)
        if kind != "floor-audio":
            time.sleep(options.settle)
            pid = session.process.pid
            cpu0, wake0 = cpu_ns(pid), wakeups(pid)
            time.sleep(options.still)
            figures["idle_cpu"] = (cpu_ns(pid) - cpu0) / 1e6
            figures["idle_wakeups"] = wakeups(pid) - wake0
            frames, sounds, _ = tap_figures(session, pointer, 1, 2.0)
            figures["reopen_sound"] = sounds
            figures["reopen_frame"] = frames
        figures["memory"] = peak_memory_mib(session.process.pid)
    finally:
        session.stop()
    return figures


def start_display(work):
    if os.environ.get("DISPLAY"):
        return None
    if not shutil.which("Xvfb"):
        sys.exit("against_floor: no DISPLAY and no Xvfb (apt-get install xvfb)")
    for n in range(90, 121):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            break
    server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.environ["DISPLAY"] = f":{n}"
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            break
        time.sleep(0.05)
    return server


def compile_floor(work):
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True, text=True,
                           check=True).stdout.split()
    binary = os.path.join(work, "floor_sdl_app")
    subprocess.run(["cc", "-O2", os.path.join(HERE, "floor_sdl_app.c"), *flags, "-o", binary], check=True)
    return binary


def median(values):
    values = [v for v in values if v is not None]
    return float(statistics.median(values)) if values else float("nan")


def spread(values):
    return f"{median(values):.1f} ({min(values):.1f}-{max(values):.1f})" if values else "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("app")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--taps", type=int, default=8)
    parser.add_argument("--still", type=float, default=10.0, help="seconds of the still measurement")
    parser.add_argument("--settle", type=float, default=float(os.environ.get("SETTLE", 8)))
    parser.add_argument("app_options", nargs="*")
    options = parser.parse_args()
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")

    work = tempfile.mkdtemp(prefix="sorvane-floor-")
    server = start_display(work)
    try:
        floor = compile_floor(work)
        pointer = Pointer()
        runs = {"app": [], "floor": [], "floor-audio": []}
        for i in range(options.runs):
            data = os.path.join(work, f"data{i}")
            os.makedirs(data)
            # Paired runs, the order alternating, so that a slow spell of the machine falls on both.
            order = [("app", [options.app, "--data-dir", data, *options.app_options]), ("floor", [floor]),
                     ("floor-audio", [floor, "--audio"])]
            if i % 2:
                order.reverse()
            for kind, command in order:
                runs[kind].append(run_program(kind, command, work, i, options, pointer, {}))
        report(runs, options)
    finally:
        if server:
            server.terminate()
        shutil.rmtree(work, ignore_errors=True)


def report(runs, options):
    app, floor, audio = runs["app"], runs["floor"], runs["floor-audio"]

    def each(rs, key):
        return [r[key] for r in rs if key in r]

    def every(rs, key):
        return [v for r in rs for v in r.get(key, [])]

    rows = []

    def row(name, a, f, goal, unit="ms"):
        ratio = f"{a / f:.2f}x" if isinstance(a, float) and isinstance(f, float) and f > 0 else "-"
        fa = f"{a:.1f} {unit}" if isinstance(a, float) else a
        ff = f"{f:.1f} {unit}" if isinstance(f, float) else f
        rows.append((name, fa, ff, ratio, goal))

    row("exec to the first complete picture", median(each(app, "start")), median(each(floor, "start")),
        "at most 1.2x the floor")
    row("main scene load to its first complete frame", median(each(app, "switch")), "-", "at most 100 ms")
    row("main scene shown incomplete for", median(each(app, "incomplete")), "-", "0 ms")
    row("tap release to the frame that shows it", median(every(app, "frames")), median(every(floor, "frames")),
        "at most 1 frame after the input")
    row("  range over all taps", spread(every(app, "frames")), spread(every(floor, "frames")), "")
    row("  input arrival to that frame", median(every(app, "arrivals")), median(every(floor, "arrivals")),
        f"at most {FRAME_MS:.1f} ms")
    row("tap release to the first sound handed to the device", median(every(app, "sounds")),
        median(every(audio, "sounds")), "at most one buffer")
    row("  range over all taps", spread(every(app, "sounds")), spread(every(audio, "sounds")), "")
    row(f"CPU left still {options.still:g} s on the main scene", median(each(app, "idle_cpu")),
        median(each(floor, "idle_cpu")), "as close to 0 as the floor")
    row(f"  wake-ups in those {options.still:g} s", median(each(app, "idle_wakeups")),
        median(each(floor, "idle_wakeups")), "", unit="")
    row("tap after the stillness to the first sound", median(every(app, "reopen_sound")),
        median(every(audio, "sounds")), "at most one buffer")
    row("tap after the stillness to its frame", median(every(app, "reopen_frame")), median(every(floor, "frames")),
        "")
    row("peak memory on the main scene", median(each(app, "memory")), median(each(audio, "memory")),
        "at most 1.2x (floor + the clips' PCM)", unit="MiB")

    print(f"{len(app)} paired runs, {options.taps} taps each; medians")
    widths = [max(len(str(r[i])) for r in rows + [("figure", "app", "floor", "ratio", "goal")]) for i in range(5)]
    for r in [("figure", "app", "floor", "ratio", "goal")] + rows:
        print("  ".join(str(v).ljust(w) for v, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    main()
