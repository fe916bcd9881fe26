#!/usr/bin/env python3
"""Times the program's start against a floor, side by side on a private Xvfb.

Each run goes from just before exec to the moment the X server maps the window: the tool window
of the program, or the one window of the floor, a minimal Qt Widgets program (build/veltrana-
startup-floor) given the tool window's size. Runs alternate between the two, so a busy machine
weighs on both alike; the figure is the ratio of the medians. A second floor, the same window with
a menu bar and a line of text, shows what the first fonts cost any Qt program that shows text.

    bench/startup.py [--runs 20] [--build build] [--program build/Veltrana]
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL_WINDOW_TITLE = b"Veltrana v. 1.0.1"
FLOOR_TITLE = b"Start-up floor"
TIMEOUT = 20.0

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_long * 24)]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class MapWatch:
    """A connection to the display that hears every top-level window being mapped."""

    def __init__(self, display_name):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                ctypes.POINTER(XWindowAttributes)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        # A window gone before it is asked about is no reason to end the benchmark.
        self.on_error = ERROR_HANDLER(lambda display, error: 0)
        self.x.XSetErrorHandler(self.on_error)
        self.display = self.x.XOpenDisplay(display_name.encode())
        if not self.display:
            sys.exit(f"cannot open display {display_name}")
        self.x.XSelectInput(self.display, self.x.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XSync(self.display, 0)
        self.fd = self.x.XConnectionNumber(self.display)

    def drain(self):
        event = XEvent()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))

    def wait_for(self, title, deadline):
        """The time the window titled title was mapped, and that window's size."""
        event = XEvent()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type != MAP_NOTIFY:
                    continue
                # Taken before the name is asked for, which is a round trip.
                mapped = time.perf_counter()
                window = event.xmap.window
                name = ctypes.c_char_p()
                if self.x.XFetchName(self.display, window, ctypes.byref(name)) and name.value == title:
                    attributes = XWindowAttributes()
                    self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes))
                    return mapped, (attributes.width, attributes.height)
            left = deadline - time.perf_counter()
            if left <= 0:
                sys.exit(f"no window titled {title.decode()!r} was mapped")
            select.select([self.fd], [], [], left)


def start_display():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp", "-noreset"],
                              pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    return server, ":" + number.decode().strip()


def timed_start(watch, command, env, title):
    """Seconds from exec to the window mapped, and the window's size."""
    watch.drain()
    started = time.perf_counter()
    proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        mapped, size = watch.wait_for(title, started + TIMEOUT)
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
    return mapped - started, size


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20, help="timed runs of each (default 20)")
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"), help="the build folder")
    parser.add_argument("--program", help="the program to time (default BUILD/Veltrana)")
    args = parser.parse_args()
    program = args.program or os.path.join(args.build, "Veltrana")
    floor = os.path.join(args.build, "veltrana-startup-floor")
    for path in (program, floor):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is not built")

    server, display = start_display()
    home = tempfile.mkdtemp(prefix="veltrana-startup-")
    try:
        watch = MapWatch(display)
        # A user's start: own home, no settings yet, English-less default locale.
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "LC_", "LANG", "QT_", "WAYLAND", "DBUS_SESSION"))}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home)
        # One untimed start of each fills the caches and gives the tool window's size.
        _, size = timed_start(watch, [program], env, TOOL_WINDOW_TITLE)
        floor_command = [floor, str(size[0]), str(size[1])]
        text_floor_command = floor_command + ["text"]
        timed_start(watch, floor_command, env, FLOOR_TITLE)
        timed_start(watch, text_floor_command, env, FLOOR_TITLE)

        floor_times, text_floor_times, program_times = [], [], []
        for _ in range(args.runs):
            floor_times.append(timed_start(watch, floor_command, env, FLOOR_TITLE)[0])
            text_floor_times.append(timed_start(watch, text_floor_command, env, FLOOR_TITLE)[0])
            program_times.append(timed_start(watch, [program], env, TOOL_WINDOW_TITLE)[0])
    finally:
        server.terminate()
        server.wait()
        subprocess.run(["rm", "-rf", home])

    def line(name, times):
        ms = sorted(t * 1000 for t in times)
        return (f"{name:8} median {statistics.median(ms):6.1f} ms   min {ms[0]:6.1f}   max {ms[-1]:6.1f}"
                f"   mean {statistics.mean(ms):6.1f}")

    print(f"window {size[0]} x {size[1]}, {args.runs} alternated runs each")
    print(line("floor", floor_times))
    print(line("text", text_floor_times))
    print(line("program", program_times))
    print(f"vs_floor {statistics.median(program_times) / statistics.median(floor_times):.2f}"
          f"   (goal at most 1.20)")
    print(f"vs_text_floor {statistics.median(program_times) / statistics.median(text_floor_times):.2f}")


if __name__ == "__main__":
    main()
