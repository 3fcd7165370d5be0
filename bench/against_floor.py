#!/usr/bin/env python3
"""The app against the floor, as whole processes in a real window: start-up, the switch to the
main scene, the response to a tap, a still app, peak memory.

    bench/against_floor.py BUILD/sorvane [--runs N] [--taps N] [--still S] [-- APP OPTIONS...]

The floor is bench/floor_sdl_app.c (compiled here with cc): the app's kind of window and
renderer, cleared once, then blocked in SDL_WaitEvent; for sound, the same with an audio device
of the app's format running. Both write timing marks (SORVANE_TIMING_LOG, see
engine/core/TimingMarks.h) with the steady clock; this script reads the same clock.

Each run starts the app in a window of the floor's size, waits for its first complete
main-scene picture, taps the next-note button TAPS times (pressed for 80 ms, 2 s apart, through
XTest), leaves the app still for S seconds (default 10) after SETTLE seconds (default 8) and
measures its CPU time and wake-ups then, taps once more (the sound after a pause), and reads its
peak memory. The floor runs the same steps. A third floor that draws one texture (--texture)
only starts and has its peak memory read: the least that showing any picture costs. Medians over the runs (the taps: over all taps of
all runs), each with the range its values took, which shows how noisy the machine was.

Needs Xvfb (a private display is started when DISPLAY is not set), xdotool and libXtst (for
the taps), a C compiler and SDL2's development files. SDL_AUDIODRIVER is dummy unless set.
"""
import argparse
import ctypes
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The app's window is given the floor's size (bench/floor_sdl_app.c), so that both draw as many
# pixels; there the next-note button of the main scene is at this fraction of the window.
WINDOW_SIZE = "540x960"
NEXT_BUTTON = (0.885, 0.824)
# A fresh data folder in the EEA would open the consent form over the chart at each start, and
# the taps would land on its dimmed background: the runs start as a user elsewhere.
CONSENT = ["--consent-region", "OTHER"]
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
        if kind == "floor-texture":
            wait_for(session.marks, lambda m: m[1] == "shown", 30, session.process)
            time.sleep(1.0)
            figures["memory"] = peak_memory_mib(session.process.pid)
            return figures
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
        runs = {"app": [], "floor": [], "floor-audio": [], "floor-texture": []}
        for i in range(options.runs):
            data = os.path.join(work, f"data{i}")
            os.makedirs(data)
            # Paired runs, the order alternating, so that a slow spell of the machine falls on both.
            order = [("app", [options.app, "--size", WINDOW_SIZE, *CONSENT, "--data-dir", data, *options.app_options]), ("floor", [floor]),
                     ("floor-audio", [floor, "--audio"]), ("floor-texture", [floor, "--texture"])]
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
    """Each figure's median for the app and the floor, their ratio, and the range the values
    took (over the runs, or over every tap of every run), which shows how noisy the machine was."""
    app, floor, audio, texture = runs["app"], runs["floor"], runs["floor-audio"], runs["floor-texture"]

    def each(rs, key):
        return [r[key] for r in rs if key in r]

    def every(rs, key):
        return [v for r in rs for v in r.get(key, [])]

    rows = []

    def row(name, a, f, goal, unit="ms"):
        """a and f: the values of the app and the floor (lists), or None where there is none."""
        def shown(values):
            if values is None:
                return "-", None
            m = median(values)
            return f"{m:.1f} {unit}".rstrip(), m

        def extent(values):
            values = [v for v in values or [] if v is not None]
            return f"{min(values):.1f}-{max(values):.1f}" if values else "-"

        fa, ma = shown(a)
        ff, mf = shown(f)
        ratio = f"{ma / mf:.2f}x" if ma is not None and mf and mf > 0 and not math.isnan(ma) else "-"
        rows.append((name, fa, ff, ratio, goal, extent(a), extent(f)))

    row("exec to the first complete picture", each(app, "start"), each(floor, "start"), "at most 1.2x the floor")
    row("main scene load to its first complete frame", each(app, "switch"), None, "at most 100 ms")
    row("main scene shown incomplete for", each(app, "incomplete"), None, "0 ms")
    row("tap release to the frame that shows it", every(app, "frames"), every(floor, "frames"),
        "at most 1 frame after the input")
    row("  input arrival to that frame", every(app, "arrivals"), every(floor, "arrivals"),
        f"at most {FRAME_MS:.1f} ms")
    row("tap release to the first sound handed to the device", every(app, "sounds"), every(audio, "sounds"),
        "at most one buffer")
    row(f"CPU left still {options.still:g} s on the main scene", each(app, "idle_cpu"), each(floor, "idle_cpu"),
        "as close to 0 as the floor")
    row(f"  wake-ups in those {options.still:g} s", each(app, "idle_wakeups"), each(floor, "idle_wakeups"), "",
        unit="")
    row("tap after the stillness to the first sound", every(app, "reopen_sound"), every(audio, "sounds"),
        "at most one buffer")
    row("tap after the stillness to its frame", every(app, "reopen_frame"), every(floor, "frames"), "")
    row("peak memory on the main scene", each(app, "memory"), each(audio, "memory"),
        "at most 1.2x (floor + the clips' PCM)", unit="MiB")
    row("  against a floor that draws one texture", each(app, "memory"), each(texture, "memory"),
        "(what any drawing costs)", unit="MiB")

    print(f"{len(app)} paired runs, {options.taps} taps each; medians, and the range over the runs (taps: over "
          "every tap of every run)")
    header = ("figure", "app", "floor", "ratio", "goal", "app range", "floor range")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    for r in [header] + rows:
        print("  ".join(str(v).ljust(w) for v, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    main()
