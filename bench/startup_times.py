#!/usr/bin/env python3
"""Start-up where a teacher waits, each beside its reference in one run:

- LumoraTool's first window on the sample handout against a minimal Qt window of the same size
  (bench/minimal_qt_window.cpp): from the start of the process to the window mapped on the X
  server and to its first paint (the first damage the program does to the window's pixels, seen
  through the X DAMAGE extension);
- `lumora-pts info` of one-page handouts made from the sample handout's first page (the page
  emptied, its board and two texts, and the whole page: two texts, a board, a picture and a shape)
  against `unzip -l` of the whole page's file.

The programs take turns for --rounds rounds; the tables give the median and the least of each
time, and for `info` the median processor time (in GNU time's steps of 10 ms) and the peak resident
memory. With --before DIR
the programs of another build folder (the code before a change) take their turns as well.
Without a display the script runs itself under xvfb-run; it needs libX11 (and libXdamage for the
first paint) and GNU time.

usage: bench/startup_times.py [--build DIR] [--before DIR] [--rounds N] [--timeout S]"""
import argparse
import ctypes
import json
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CREATE_NOTIFY, MAP_NOTIFY = 16, 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DAMAGE_REPORT_NON_EMPTY = 3


class XAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong)]


class XCreateWindowEvent(ctypes.Structure):  # also the layout of a MapNotify up to its window
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("override_redirect", ctypes.c_int)]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("any", XAnyEvent), ("create", XCreateWindowEvent), ("map", XMapEvent),
                ("damage", XDamageNotifyEvent), ("pad", ctypes.c_long * 24)]


class WindowWatch:
    """The X server's view of the top-level windows a program makes: when the first one is
    mapped and when it is first painted."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        # A window may be gone before its damage object is made: such errors are no reason to end.
        self.on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)
        self.x.XSetErrorHandler(self.on_error)
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the display " + os.environ.get("DISPLAY", ""))
        self.x.XSelectInput(self.display, self.x.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        self.damage = None
        try:
            damage = ctypes.CDLL("libXdamage.so.1")
            damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                     ctypes.POINTER(ctypes.c_int)]
            damage.XDamageCreate.restype = ctypes.c_ulong
            damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
            event_base, error_base = ctypes.c_int(), ctypes.c_int()
            if damage.XDamageQueryExtension(self.display, ctypes.byref(event_base), ctypes.byref(error_base)):
                self.damage, self.damage_event = damage, event_base.value
        except OSError:
            pass  # without libXdamage only the mapping is timed
        self.x.XSync(self.display, 0)

    def drain(self):
        event = XEvent()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))

    def time(self, command, env, timeout):
        """(seconds to the first top-level window mapped, seconds to its first paint or None)."""
        self.drain()
        created, painted, mapped, window = set(), set(), None, None
        start = time.perf_counter()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        event = XEvent()
        try:
            while time.perf_counter() - start < timeout:
                select.select([self.x.XConnectionNumber(self.display)], [], [], 0.05)
                while self.x.XPending(self.display):
                    self.x.XNextEvent(self.display, ctypes.byref(event))
                    now = time.perf_counter() - start
                    if event.type == CREATE_NOTIFY and not event.create.override_redirect:
                        created.add(event.create.window)
                        if self.damage:  # watched from its creation, so no paint is missed
                            self.damage.XDamageCreate(self.display, event.create.window, DAMAGE_REPORT_NON_EMPTY)
                    elif event.type == MAP_NOTIFY and event.map.window in created and mapped is None:
                        mapped, window = now, event.map.window
                        if not self.damage:
                            return mapped, None
                        if window in painted:
                            return mapped, now
                    elif self.damage and event.type == self.damage_event:
                        painted.add(event.damage.drawable)
                        if event.damage.drawable == window:
                            return mapped, now
                if process.poll() is not None:
                    raise SystemExit("%s ended before showing a window (exit %d)" % (command[0], process.returncode))
            raise SystemExit("%s showed no window within %d s" % (command[0], timeout))
        finally:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            self.x.XSync(self.display, 0)
            self.drain()


def one_page_handouts(sample, folder):
    """(name, path) of handouts of the sample handout's first page: emptied, with only its board
    and texts, and whole; each with the files its objects use."""
    with zipfile.ZipFile(sample) as source:
        main = json.loads(source.read("main.json").decode("utf-8", "surrogateescape"))
        page = main["pages"][0]
        kinds = [("empty page", set()), ("board and two texts", {"TMBoardObject", "TMTextObject"}),
                 ("sample page 1", {object["class"] for object in page["contents"]})]
        handouts = []
        for name, classes in kinds:
            contents = [object for object in page["contents"] if object["class"] in classes]
            kept = {object["id"] for object in contents}
            main["pages"] = [dict(page, contents=contents, osarr=[i for i in page["osarr"] if str(i) in kept])]
            used = {value for object in contents for value in object.values() if value in source.namelist()}
            path = os.path.join(folder, name.replace(" ", "_") + ".pts")
            with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
                target.writestr("main.json", json.dumps(main, ensure_ascii=False).encode("utf-8", "surrogateescape"))
                for file in sorted(used):
                    target.writestr(file, source.read(file))
            handouts.append((name, path))
        return handouts


def run_once(command, env, timeout):
    """(wall seconds, processor seconds, peak resident MB) of one run under GNU time, which must
    succeed."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        # Waited for without a timeout of Python's, which would poll and round the time up.
        timed = ["timeout", str(timeout), "/usr/bin/time", "-o", report.name, "-f", "%U %S %M"] + command
        result = subprocess.run(timed, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = time.perf_counter() - start
        if result.returncode != 0:
            raise SystemExit("%s failed (exit %d)" % (" ".join(command), result.returncode))
        user, system, peak = report.read().split()[-3:]
    return wall, float(user) + float(system), int(peak) / 1024


def ms(values):
    return "%.0f" % (statistics.median(values) * 1000), "%.0f" % (min(values) * 1000)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--before", help="a build folder of the code before a change, measured beside")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--timeout", type=int, default=60)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", sys.executable] + sys.argv)

    builds = [("", args.build)] + ([(" (before)", args.before)] if args.before else [])
    sample = os.path.join(args.build, "sample", "sample_handout.pts")
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_DATA_HOME=os.path.join(folder, "data"))
        windows = [("minimal Qt window", [os.path.join(args.build, "bench", "minimal_qt_window")])]
        for suffix, build in builds:
            lumora = os.path.join(build, "editor", "LumoraTool")
            windows.append(("LumoraTool, sample handout" + suffix, [lumora, sample]))
        watch = WindowWatch()
        times = {name: ([], []) for name, _ in windows}
        for _ in range(args.rounds):
            for name, command in windows:
                mapped, painted = watch.time(command, env, args.timeout)
                times[name][0].append(mapped)
                if painted is not None:
                    times[name][1].append(painted)
        reference = statistics.median(times[windows[0][0]][1] or times[windows[0][0]][0])
        print("First window, %d rounds%s:\n" % (args.rounds, "" if watch.damage else " (no libXdamage: mapping only)"))
        print("| program | mapped ms (median / least) | first paint ms (median / least) | paint / reference |")
        print("|---|---|---|---|")
        for name, _ in windows:
            mapped, painted = times[name]
            shown = painted or mapped
            print("| %s | %s / %s | %s | %.1f |" % (name, *ms(mapped), "%s / %s" % ms(painted) if painted else "-",
                                                  statistics.median(shown) / reference))

        handouts = one_page_handouts(sample, folder)
        commands = [("unzip -l, " + handouts[-1][0], ["unzip", "-l", handouts[-1][1]])]
        for name, path in handouts:
            for suffix, build in builds:
                commands.append(("lumora-pts info, %s%s" % (name, suffix),
                                 [os.path.join(build, "tools", "lumora-pts"), "info", path]))
        env["QT_QPA_PLATFORM"] = "offscreen"
        runs = {name: [] for name, _ in commands}
        for _ in range(args.rounds):
            for name, command in commands:
                runs[name].append(run_once(command, env, args.timeout))
        print("\nOne-page handouts, %d rounds:\n" % args.rounds)
        print("| command | wall ms (median / least) | processor ms (median) | peak MB |")
        print("|---|---|---|---|")
        for name, _ in commands:
            walls, cpus, peaks = zip(*runs[name])
            print("| %s | %s / %s | %.0f | %.0f |" % (name, *ms(walls), statistics.median(cpus) * 1000, max(peaks)))


if __name__ == "__main__":
    main()
