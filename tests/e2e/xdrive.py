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
AT_SPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
OPENBOX_RC = "/etc/xdg/openbox/rc.xml"


def require_tools():
    missing = [t for t in ("Xvfb", "xdotool", "xwininfo", "xprop", "openbox") if shutil.which(t) is None]
    missing += [t for t in (CONVERT, IMPORT) if not os.path.exists(t)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIP)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Accessibility:
    """A private session bus with the accessibility bus on it: the program's widgets read as a
    screen reader reads them (AT-SPI). One per test process, as the AT-SPI library binds itself to
    the first bus it meets."""

    def __init__(self, env):
        missing = [t for t in ("dbus-daemon", AT_SPI_LAUNCHER) if shutil.which(t) is None]
        if missing:
            print("skipped: missing " + ", ".join(missing))
            sys.exit(SKIP)
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = self.bus.stdout.readline().strip()
        check(address, "the session bus did not start")
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.launcher = subprocess.Popen([AT_SPI_LAUNCHER, "--launch-immediately"], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        self.atspi = Atspi

    def close(self):
        for proc in (self.launcher, self.bus):
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()

    def window(self, title, timeout=15.0):
        """The accessible window of the program whose title is exactly title."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            desktop = self.atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                app.clear_cache()
                for j in range(app.get_child_count() if app else 0):
                    window = app.get_child_at_index(j)
                    if window and window.get_name() == title:
                        return window
            time.sleep(0.3)
        raise Failure(f"no accessible window titled {title!r}")

    def texts(self, title, role):
        """The names of the labels inside the first widget of the role in the window, in order."""
        def find(node):
            if node.get_role_name() == role:
                return node
            for i in range(node.get_child_count()):
                found = find(node.get_child_at_index(i))
                if found:
                    return found
            return None
        holder = find(self.window(title))
        check(holder is not None, f"no {role} in {title!r}")
        return [holder.get_child_at_index(i).get_name() for i in range(holder.get_child_count())]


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
        if getattr(self, "wm", None):
            self.wm.terminate()
            self.wm.wait(5)
            shutil.rmtree(self.wm_home, ignore_errors=True)
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    def xdo(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env,
                                capture_output=True, text=True, timeout=30)
        return result.stdout.strip()

    def named_windows(self, name):
        """Ids of the visible windows whose title is exactly name. The title is read as the window
        manager reads it (_NET_WM_NAME, UTF-8): under a locale the machine lacks (a test's
        ru_RU.UTF-8) the program's legacy WM_NAME, which a name search matches, is not UTF-8."""
        ids = self.xdo("search", "--onlyvisible", "--name", name).split()
        if not name.isascii():
            ids = self.xdo("search", "--onlyvisible", "--name", "").split()
        return [w for w in ids if self.xdo("getwindowname", w) == name]

    def find_window(self, name, timeout=15.0):
        """Id of the visible window whose title is exactly name."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            for wid in self.named_windows(name):
                return wid
            time.sleep(0.2)
        raise Failure(f"no window titled {name!r}")

    def has_window(self, name):
        """Whether a visible window's title is exactly name (the search itself takes a pattern)."""
        return bool(self.named_windows(name))

    def window_gone(self, name, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.named_windows(name):
                return
            time.sleep(0.2)
        raise Failure(f"window {name!r} is still open")

    def geometry(self, wid):
        """(x, y, width, height) of a window's client area on the screen, inside any frame a
        window manager put around it."""
        out = subprocess.run(["xwininfo", "-id", str(wid)], env=self.env,
                             capture_output=True, text=True, timeout=30).stdout
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return tuple(int(values[k]) for k in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def prop(self, wid, name):
        """The value of a window property as xprop prints it, or "" when unset."""
        out = subprocess.run(["xprop", "-id", str(wid), name], env=self.env,
                             capture_output=True, text=True, timeout=30).stdout.strip()
        # "NAME(TYPE) = value", or "NAME(WINDOW): window id # 0x..." for a window.
        if "not found" in out or "no such atom" in out:
            return ""
        head, sep, value = out.partition(" = ")
        return value if sep else out.partition("): ")[2]

    def frame_extents(self, wid):
        """(left, right, top, bottom) of the frame a window manager drew; zeros without one."""
        value = self.prop(wid, "_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value.split(",")) if value else (0, 0, 0, 0)

    def start_window_manager(self):
        """Starts openbox on this display with its stock configuration (the key bindings a user
        meets: Ctrl+Alt+arrows and Shift+Alt+arrows go to the desktop), and waits until it manages
        windows. No user's configuration is read: its home is an empty folder."""
        check(os.path.exists(OPENBOX_RC), f"no stock openbox configuration at {OPENBOX_RC}")
        self.wm_home = tempfile.mkdtemp(prefix="veltrana-openbox-")
        wm_env = dict(self.env, HOME=self.wm_home, XDG_CONFIG_HOME=os.path.join(self.wm_home, ".config"))
        self.wm = subprocess.Popen(["openbox", "--config-file", OPENBOX_RC], env=wm_env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 15
        while time.time() < deadline:
            root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                  capture_output=True, text=True, timeout=30).stdout
            if "window id" in root:
                return
            time.sleep(0.2)
        raise Failure("openbox did not start")

    def move(self, x, y):
        # A synced move to where the pointer already is waits for a motion that never comes.
        location = dict(f.split(":") for f in self.xdo("getmouselocation").split()[:2])
        if (int(location["x"]), int(location["y"])) != (x, y):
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


def write_map(maptool, path, side, colour, level):
    """A map of one colour and level, written by the map tool as the editor saves one."""
    write_cells(maptool, path, side, lambda x, y: (colour, level))


def write_cells(maptool, path, side, cell):
    """A map whose cell(x, y) gives (colour, level), written by the map tool."""
    pam = path + ".pam"
    header = f"P7\nWIDTH {side}\nHEIGHT {side}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
    pixels = bytearray()
    for y in range(side):
        for x in range(side):
            colour, level = cell(x, y)
            pixels += bytes([*colour, 255 - level])
    with open(pam, "wb") as f:
        f.write(header.encode() + pixels)
    subprocess.run([maptool, "encode", pam, path], check=True, timeout=30)
    os.remove(pam)


def scratch_dir():
    return tempfile.mkdtemp(prefix="veltrana-e2e-")


MAIN_TITLE = "Veltrana v. 1.0.1"
EDITOR_NEW_TITLE = "[Новый файл]"
MAIN_CLIENT_HEIGHT = 368
CELL = 8

# Client positions of the main window's controls.
TOOL_BUTTON = {"nt": (23, 25), "wt": (70, 25), "ld": (117, 25), "mn": (164, 25)}
LEVEL_FIELD = (130, 334)
LEGEND = (56, 136)
SWATCH = (76, 108)


def main_origin(d, wid):
    """Screen position of the main window's client area, below its menu bar."""
    x, y, _, h = d.geometry(wid)
    # The menu bar sits above the client area, whose height is fixed.
    return x, y + h - MAIN_CLIENT_HEIGHT


def find_grid(d, editor, home):
    """Screen position of the grid image's top-left pixel: the client area's corner, with no
    border between them."""
    x, y, _, _ = d.geometry(editor)
    time.sleep(0.3)
    path = os.path.join(home, "grid.png")
    d.screenshot(path)
    shot = Screenshot(path)
    black = (0, 0, 0)
    if shot.pixel(x, y) == black and shot.pixel(x + CELL, y) == black \
            and shot.pixel(x, y + CELL) == black and shot.pixel(x + 4, y + 4) != black:
        return x, y
    raise Failure("no grid at the editor's top-left corner")


def cell_point(origin, cx, cy):
    """Screen position of the middle of cell (cx, cy) of a grid whose corner is at origin."""
    return origin[0] + cx * CELL + 4, origin[1] + cy * CELL + 4
SAVE_DIALOG_TITLE = "Save As"
# Steps down the "Файл" menu to its items.
FILE_NEW = 1
FILE_MAKE_LAND = 2
FILE_EROSION = 3
FILE_LOAD = 4
FILE_SAVE = 5
FILE_WIZARD = 6
FILE_EXIT = 7


class Session:
    """The program copied into a fresh folder (with a settings file when given), started from
    another folder on a display of its own under openbox as a desktop has it (or with no window
    manager when asked), and driven through its menu. An installed program is started where it lies instead, through launch (e.g. a user
    switch) with env added."""

    def __init__(self, program, settings=None, args=(), installed=False, launch=(), env=None,
                 cwd=None, window_manager=True, accessibility=False):
        self.home = scratch_dir()
        if installed:
            command = program
        else:
            folder = os.path.join(self.home, "app")
            os.mkdir(folder)
            shutil.copy(program, folder)
            command = os.path.join(folder, os.path.basename(program))
            self.ini = os.path.join(folder, "Veltrana.ini")
            if settings is not None:
                with open(self.ini, "wb") as f:
                    f.write(settings)
        self.display = Display()
        if window_manager:
            # Frames and stay-on-top as on a desktop; started first so it manages every window.
            self.display.start_window_manager()
        self.a11y = Accessibility(self.display.env) if accessibility else None
        program_env = self.a11y.env if self.a11y else self.display.env
        # Recovery copies go to a scratch folder unless the test names one.
        env = dict({"XDG_STATE_HOME": self.path("state")}, **(env or {}))
        # Started from elsewhere: the settings must be found beside the program.
        self.proc = subprocess.Popen([*launch, command, *args],
                                     cwd=cwd or self.home, env=dict(program_env, **env),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def path(self, name):
        return os.path.join(self.home, name)

    def wait_ended(self, after, seconds=15):
        """The program's end, which `after` (what the user did) must bring."""
        try:
            self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end after {after}")

    def main_window(self):
        return self.display.find_window(MAIN_TITLE)

    def file_menu(self, downs):
        """Opens "Файл" and takes the item that many steps down (separators are skipped)."""
        d = self.display
        wx, wy, _, _ = d.geometry(self.main_window())
        d.click(wx + 15, wy + 8)
        time.sleep(0.3)
        d.key(*(["Down"] * downs), "Return")
        time.sleep(0.3)

    def save_as(self, file_name):
        self.file_menu(FILE_SAVE)
        self.display.find_window(SAVE_DIALOG_TITLE)
        time.sleep(0.5)
        self.display.type(file_name)
        self.display.key("Return")
        self.display.window_gone(SAVE_DIALOG_TITLE)

    def menu(self, rights, downs):
        """Opens "Файл", moves that many menus to the right (which marks their first item) and
        takes the item that many steps further down."""
        d = self.display
        wx, wy, _, _ = d.geometry(self.main_window())
        d.click(wx + 15, wy + 8)
        time.sleep(0.3)
        d.key(*(["Right"] * rights), *(["Down"] * downs), "Return")
        time.sleep(0.3)

    def exit(self):
        self.file_menu(FILE_EXIT)
        try:
            self.proc.wait(15)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after Exit")

    def run(self, steps):
        """Runs steps(display); keeps a screenshot of a failure; always ends program and display."""
        try:
            steps(self.display)
        except Failure:
            self.display.screenshot(self.path("failure.png"))
            print(f"screen at the failure: {self.path('failure.png')}")
            raise
        finally:
            if self.proc.poll() is None:
                self.proc.kill()
            if self.a11y:
                self.a11y.close()
            self.display.close()

    def check(self, checks):
        """Runs the checks after the session; keeps the files when one fails."""
        try:
            checks()
        except Failure:
            print(f"files kept in {self.home}")
            raise
        shutil.rmtree(self.home, ignore_errors=True)


def saved_cells(maptool, png, side):
    """cell(x, y) -> ((r, g, b), level) of a saved map, decoded by the map tool."""
    check(os.path.exists(png), "the map was not saved")
    pam = png + ".pam"
    subprocess.run([maptool, "decode", png, pam], check=True, timeout=30)
    width, height, data = read_pam(pam)
    check((width, height) == (side, side), f"saved map is {width}x{height}")

    def cell(x, y):
        i = (y * width + x) * 4
        r, g, b, a = data[i:i + 4]
        return (r, g, b), 255 - a
    return cell


def check_cells(cell, expected):
    for (x, y), want in expected.items():
        check(cell(x, y) == want, f"saved cell {x},{y} is {cell(x, y)}, expected {want}")


def check_settings(ini, wanted):
    check(os.path.exists(ini), "no settings file was written")
    with open(ini, "rb") as f:
        lines = [line for line in f.read().decode("latin-1").split("\r\n") if line]
    for line in wanted:
        check(line in lines, f"settings file lacks {line!r}: {lines}")


def run_test(body):
    """Runs body() and turns its outcome into the exit code CTest reads."""
    require_tools()
    try:
        body()
    except Failure as e:
        print(f"FAILED: {e}")
        sys.exit(1)
    print("passed")
