"""Drives the real program on a private Xvfb display with xdotool, as a user would."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
CONVERT = "/usr/bin/convert"
IMPORT = "/usr/bin/import"


def require_tools():
    missing = [t for t in ("Xvfb", "xdotool") if shutil.which(t) is None]
    missing += [t for t in (CONVERT, IMPORT) if not os.path.exists(t)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIP)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Display:
    """A private X server; the number is chosen by Xvfb itself so parallel runs never collide."""

    def __init__(self, width=1280, height=1024):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        deadline = time.time() + 20
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            check(chunk or time.time() < deadline, "Xvfb did not start")
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        check(number.strip(), "Xvfb reported no display number")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    def xdo(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env,
                                capture_output=True, text=True, timeout=30)
        return result.stdout.strip()

    def find_window(self, name, timeout=15.0):
        """Id of the visible window whose title is exactly name."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            for wid in self.xdo("search", "--onlyvisible", "--name", name).split():
                if self.xdo("getwindowname", wid) == name:
                    return wid
            time.sleep(0.2)
        raise Failure(f"no window titled {name!r}")

    def window_gone(self, name, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            ids = self.xdo("search", "--onlyvisible", "--name", name).split()
            if not any(self.xdo("getwindowname", w) == name for w in ids):
                return
            time.sleep(0.2)
        raise Failure(f"window {name!r} is still open")

    def geometry(self, wid):
        """(x, y, width, height) of a window's client area on the screen."""
        values = {}
        for line in self.xdo("getwindowgeometry", "--shell", wid).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def move(self, x, y):
        self.xdo("mousemove", "--sync", x, y)
        time.sleep(0.05)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdo("click", button)
        time.sleep(0.15)

    def drag(self, points, button=1):
        self.move(*points[0])
        self.xdo("mousedown", button)
        time.sleep(0.1)
        for p in points[1:]:
            self.move(*p)
        self.xdo("mouseup", button)
        time.sleep(0.15)

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--clearmodifiers", k)
            time.sleep(0.1)

    def type(self, text):
        self.xdo("type", "--delay", 30, text)
        time.sleep(0.1)

    def screenshot(self, path):
        subprocess.run([IMPORT, "-window", "root", path], env=self.env, check=True, timeout=30)


class Screenshot:
    """Pixels of a screenshot, read once through ImageMagick as raw RGB."""

    def __init__(self, path):
        size = subprocess.run([CONVERT, path, "-format", "%w %h", "info:"],
                              capture_output=True, text=True, check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.data = subprocess.run([CONVERT, path, "-depth", "8", "rgb:-"],
                                   capture_output=True, check=True).stdout

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, rect, colour):
        x0, y0, w, h = rect
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                   if self.pixel(x, y) == colour)


def read_pam(path):
    """(width, height, rgba bytes) of a PAM file with depth 4."""
    with open(path, "rb") as f:
        data = f.read()
    header_end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    fields = {}
    for line in data[:header_end].decode().splitlines()[1:-1]:
        key, _, value = line.partition(" ")
        fields[key] = value
    check(fields.get("DEPTH") == "4", "PAM is not RGB_ALPHA")
    return int(fields["WIDTH"]), int(fields["HEIGHT"]), data[header_end:]


def scratch_dir():
    return tempfile.mkdtemp(prefix="veltrana-e2e-")


def run_test(body):
    """Runs body() and turns its outcome into the exit code CTest reads."""
    require_tools()
    try:
        body()
    except Failure as e:
        print(f"FAILED: {e}")
        sys.exit(1)
    print("passed")
