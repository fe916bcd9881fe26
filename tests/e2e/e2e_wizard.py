"""A first start on a real display with no settings file: the wizard's prompt comes up, the user
walks its pages (land at level 100, a 128 map, mountains, the 3 x 3 pencil), paints one stroke,
saves through the real dialog and exits; then the saved map and the settings file are checked."""

import os
import shutil
import subprocess
import sys
import time

import xdrive
from xdrive import check

MAIN_TITLE = "Veltrana v. 1.0.1"
WIZARD_TITLE = "Маг"
EDITOR_NEW_TITLE = "[Новый файл]"
CELL = 8

# Client positions in the start prompt and the page dialog.
PROMPT_OK = (116, 192)
PAGE_OK = (492, 368)
PAGE_TOOL_BUTTON = {"nt": (202, 145), "wt": (249, 145), "ld": (296, 145), "mn": (343, 145)}
PAGE_LEVEL_FIELD = (462, 310)
PAGE_SIZE_COMBO = (200, 194)
PAGE_POINT_COMBO = (200, 218)

# Land and mountains at level 100: one channel at 240 - 100 div 2.
LAND_100 = (0, 190, 0)
MOUNTAIN_100 = (190, 0, 0)


def open_file_menu(d, wid):
    wx, wy, _, _ = d.geometry(wid)
    d.click(wx + 15, wy + 8)
    time.sleep(0.3)


def menu_item(d, wid, downs):
    open_file_menu(d, wid)
    d.key(*(["Down"] * downs), "Return")
    time.sleep(0.3)


class Pages:
    """The wizard's dialogs, found afresh for each showing."""

    def __init__(self, d):
        self.d = d

    def origin(self):
        wid = self.d.find_window(WIZARD_TITLE)
        x, y, _, _ = self.d.geometry(wid)
        return x, y

    def click(self, point):
        x, y = self.origin()
        self.d.click(x + point[0], y + point[1])

    def type_into(self, point, text):
        self.click(point)
        self.d.key("ctrl+a")
        self.d.type(text)

    def next(self):
        self.click(PAGE_OK)
        time.sleep(0.4)


def body(program, maptool):
    home = xdrive.scratch_dir()
    folder = os.path.join(home, "app")
    os.mkdir(folder)
    shutil.copy(program, folder)
    ini = os.path.join(folder, "Veltrana.ini")
    saved = os.path.join(home, "wizard.png")

    d = xdrive.Display()
    proc = None
    try:
        proc = subprocess.Popen([os.path.join(folder, os.path.basename(program))], cwd=home,
                                env=d.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        main = d.find_window(MAIN_TITLE)
        pages = Pages(d)

        # No settings file: the prompt greets the first start.
        pages.click(PROMPT_OK)
        time.sleep(0.4)

        # Fill: land, level 100 typed and taken with Enter, then a 128 map typed into the list.
        pages.click(PAGE_TOOL_BUTTON["ld"])
        pages.next()
        pages.type_into(PAGE_LEVEL_FIELD, "100")
        d.key("Return")
        time.sleep(0.4)
        pages.type_into(PAGE_SIZE_COMBO, "128x128")
        pages.next()

        # New has made the map; the pencil: mountains at the same level, 3 x 3.
        editor = d.find_window(EDITOR_NEW_TITLE)
        pages.click(PAGE_TOOL_BUTTON["mn"])
        pages.next()
        pages.next()
        pages.type_into(PAGE_POINT_COMBO, "3x3")
        pages.next()

        # The closing page ignores Esc and ends with Enter.
        d.key("Escape")
        time.sleep(0.3)
        d.find_window(WIZARD_TITLE, timeout=2)
        d.key("Return")
        d.window_gone(WIZARD_TITLE)

        ex, ey, _, _ = d.geometry(editor)
        d.click(ex + 10 * CELL + 4, ey + 10 * CELL + 4)

        menu_item(d, main, 3)
        d.find_window("Save As")
        time.sleep(0.5)
        d.type(saved)
        d.key("Return")
        d.window_gone("Save As")
        menu_item(d, main, 5)
        try:
            proc.wait(15)
        except subprocess.TimeoutExpired:
            raise xdrive.Failure("the program did not end after Exit")
    except xdrive.Failure:
        d.screenshot(os.path.join(home, "failure.png"))
        print(f"screen at the failure: {home}/failure.png")
        raise
    finally:
        if proc and proc.poll() is None:
            proc.kill()
        d.close()

    check_saved_map(maptool, saved, home)
    check_settings(ini)
    shutil.rmtree(home, ignore_errors=True)


def check_saved_map(maptool, saved, home):
    check(os.path.exists(saved), "the map was not saved")
    pam = os.path.join(home, "wizard.pam")
    subprocess.run([maptool, "decode", saved, pam], check=True, timeout=30)
    width, height, data = xdrive.read_pam(pam)
    check((width, height) == (128, 128), f"saved map is {width}x{height}")

    def cell(x, y):
        i = (y * width + x) * 4
        r, g, b, a = data[i:i + 4]
        return (r, g, b), 255 - a

    expected = {
        (0, 0): (LAND_100, 100), (127, 127): (LAND_100, 100), (8, 10): (LAND_100, 100),
        (9, 9): (MOUNTAIN_100, 100), (10, 10): (MOUNTAIN_100, 100), (11, 11): (MOUNTAIN_100, 100),
        (12, 10): (LAND_100, 100),
    }
    for (x, y), want in expected.items():
        check(cell(x, y) == want, f"saved cell {x},{y} is {cell(x, y)}, expected {want}")


def check_settings(ini):
    check(os.path.exists(ini), "no settings file was written")
    with open(ini, "rb") as f:
        text = f.read().decode("latin-1")
    lines = [line for line in text.split("\r\n") if line]
    for line in ["mapSzIndex=1", "pointSz=3", "curColorVal=100", "RColor=1", "GColor=0",
                 "BColor=0", "Wizard=1"]:
        check(line in lines, f"settings file lacks {line!r}: {lines}")


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
