"""A user's session on a real display: choose a type and level, make a new map, paint, erase,
pick, save through the real save dialog and exit through the menu; then check the saved map,
the settings file and what the screen showed."""

import os
import shutil
import subprocess
import sys
import time

import xdrive
from xdrive import check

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
    x, y, _, h = d.geometry(wid)
    # The menu bar sits above the client area, whose height is fixed.
    return x, y + h - MAIN_CLIENT_HEIGHT, y


def open_file_menu(d, wid):
    wx, wy, _, _ = d.geometry(wid)
    d.click(wx + 15, wy + 8)
    time.sleep(0.3)


def menu_item(d, wid, downs):
    open_file_menu(d, wid)
    d.key(*(["Down"] * downs), "Return")
    time.sleep(0.3)


def find_grid(d, editor, home):
    """Screen position of the grid image's top-left pixel, just inside the editor's frame."""
    ex, ey, _, _ = d.geometry(editor)
    time.sleep(0.3)
    path = os.path.join(home, "new.png")
    d.screenshot(path)
    shot = xdrive.Screenshot(path)
    black = (0, 0, 0)
    for k in range(6):
        x, y = ex + k, ey + k
        if shot.pixel(x, y) == black and shot.pixel(x + CELL, y) == black \
                and shot.pixel(x, y + CELL) == black and shot.pixel(x + 4, y + 4) != black:
            return x, y
    raise xdrive.Failure("no grid at the editor's top-left corner")


def cell_point(origin, cx, cy):
    return origin[0] + cx * CELL + 4, origin[1] + cy * CELL + 4


def body(program, maptool, screenshot_out):
    home = xdrive.scratch_dir()
    folder = os.path.join(home, "app")
    os.mkdir(folder)
    shutil.copy(program, folder)
    ini = os.path.join(folder, "Veltrana.ini")
    with open(ini, "wb") as f:
        f.write(b"[Optins]\r\nmapSzIndex=0\r\npointSz=3\r\ncurColorVal=0\r\nWizard=0\r\n")
    saved = os.path.join(home, "stroke.png")

    d = xdrive.Display()
    proc = None
    try:
        # Started from another folder: the settings must be found beside the program.
        proc = subprocess.Popen([os.path.join(folder, os.path.basename(program))], cwd=home,
                                env=d.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        main = d.find_window(MAIN_TITLE)
        d.find_window("Карта")
        ox, oy, _ = main_origin(d, main)

        # Water at level 100, typed into the level field.
        d.click(ox + TOOL_BUTTON["wt"][0], oy + TOOL_BUTTON["wt"][1])
        d.click(ox + LEVEL_FIELD[0], oy + LEVEL_FIELD[1])
        d.key("ctrl+a")
        d.type("100")
        d.key("Return")

        # New map, 64 x 64 from the settings.
        menu_item(d, main, 1)
        editor = d.find_window(EDITOR_NEW_TITLE)
        grid = find_grid(d, editor, home)

        # Mountains from the legend: row 36 gives level 128.
        d.click(ox + LEGEND[0] + 90, oy + LEGEND[1] + 36)

        # A stroke along row 3 from cell 2 to cell 10 with the 3 x 3 pencil.
        start, end = cell_point(grid, 2, 3), cell_point(grid, 10, 3)
        points = [(x, start[1]) for x in range(start[0], end[0] + 1, 4)]
        d.drag(points)

        # Erase the middle of it with Ctrl held.
        d.xdo("keydown", "ctrl")
        d.click(*cell_point(grid, 6, 3))
        d.xdo("keyup", "ctrl")

        shot = os.path.join(home, "screen.png")
        d.screenshot(shot)
        before_pick = xdrive.Screenshot(shot)

        # Pick the untouched water cell back with the right button.
        d.click(*cell_point(grid, 20, 20), button=3)
        shot_after = os.path.join(home, "screen-after-pick.png")
        d.screenshot(shot_after)
        after_pick = xdrive.Screenshot(shot_after)

        # Save through the real dialog, then exit through the menu.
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

    try:
        check_screen(before_pick, after_pick, (ox, oy), grid)
        check_saved_map(maptool, saved, home)
        check_settings(ini)
    except xdrive.Failure:
        print(f"files kept in {home}")
        raise
    if screenshot_out:
        shutil.copy(shot, screenshot_out)
    shutil.rmtree(home, ignore_errors=True)


def check_screen(shot, after_pick, main, grid):
    mx, my = main
    # The legend's bands: mountain fill, land slope, valley water.
    for (col, row), colour in [((91, 10), (192, 0, 64)), ((90, 50), (224, 96, 64)),
                               ((66, 81), (0, 255, 0)), ((30, 130), (0, 0, 255))]:
        check(shot.pixel(mx + 56 + col, my + 136 + row) == colour,
              f"legend pixel {col},{row} is {shot.pixel(mx + 56 + col, my + 136 + row)}")
    # The plates of the tool buttons: pure blue on water, pure red on mountains.
    check(shot.count((mx + 47, my + 2, 47, 46), (0, 0, 255)) > 300, "no blue plate on the water button")
    check(shot.count((mx + 141, my + 2, 47, 46), (255, 0, 0)) > 300, "no red plate on the mountain button")
    # The grid: black lines, painted, erased and untouched cells.
    gx, gy = grid
    check(shot.pixel(gx, gy) == (0, 0, 0), "grid corner is not black")
    check(shot.pixel(gx + 8, gy + 4) == (0, 0, 0), "grid line at column 8 is not black")
    check(shot.pixel(gx + 2 * 8 + 4, gy + 3 * 8 + 4) == (176, 0, 0), "painted cell is not red 176")
    check(shot.pixel(gx + 6 * 8 + 4, gy + 3 * 8 + 4) == (255, 255, 255), "erased cell is not white")
    check(shot.pixel(gx + 20 * 8 + 4, gy + 20 * 8 + 4) == (0, 0, 190), "untouched cell is not blue 190")
    # The swatch follows the pick: mountains at 128 before, water at 100 after.
    sx, sy = mx + SWATCH[0], my + SWATCH[1]
    check(shot.pixel(sx, sy) == (176, 0, 0), f"swatch before the pick is {shot.pixel(sx, sy)}")
    check(after_pick.pixel(sx, sy) == (0, 0, 190), f"swatch after the pick is {after_pick.pixel(sx, sy)}")


def check_saved_map(maptool, saved, home):
    check(os.path.exists(saved), "the map was not saved")
    pam = os.path.join(home, "stroke.pam")
    subprocess.run([maptool, "decode", saved, pam], check=True, timeout=30)
    width, height, data = xdrive.read_pam(pam)
    check((width, height) == (64, 64), f"saved map is {width}x{height}")

    def cell(x, y):
        i = (y * width + x) * 4
        r, g, b, a = data[i:i + 4]
        return (r, g, b), 255 - a

    expected = {
        (2, 3): ((176, 0, 0), 128), (10, 3): ((176, 0, 0), 128), (11, 4): ((176, 0, 0), 128),
        (5, 2): ((255, 255, 255), 0), (6, 3): ((255, 255, 255), 0), (7, 4): ((255, 255, 255), 0),
        (20, 20): ((0, 0, 190), 100), (0, 0): ((0, 0, 190), 100), (63, 63): ((0, 0, 190), 100),
        (12, 3): ((0, 0, 190), 100),
    }
    for (x, y), want in expected.items():
        check(cell(x, y) == want, f"saved cell {x},{y} is {cell(x, y)}, expected {want}")


def check_settings(ini):
    with open(ini, "rb") as f:
        text = f.read().decode("latin-1")
    lines = [line for line in text.split("\r\n") if line]
    for line in ["mapSzIndex=0", "pointSz=3", "curColorVal=100", "RColor=0", "GColor=0",
                 "BColor=1", "Wizard=0"]:
        check(line in lines, f"settings file lacks {line!r}: {lines}")


if __name__ == "__main__":
    program, maptool = sys.argv[1], sys.argv[2]
    screenshot_out = sys.argv[3] if len(sys.argv) > 3 else ""
    xdrive.run_test(lambda: body(program, maptool, screenshot_out))
