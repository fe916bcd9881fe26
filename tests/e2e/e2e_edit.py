"""A user's session on a real display: choose a type and level, make a new map, paint, erase,
pick, save through the real save dialog and exit through the menu; then check the saved map,
the settings file and what the screen showed."""

import os
import shutil
import sys
import time

import xdrive
from xdrive import check

EDITOR_NEW_TITLE = "[Новый файл]"
MAIN_CLIENT_HEIGHT = 368
CELL = 8

# Client positions of the main window's controls.
TOOL_BUTTON = {"nt": (23, 25), "wt": (70, 25), "ld": (117, 25), "mn": (164, 25)}
LEVEL_FIELD = (130, 334)
LEGEND = (56, 136)
SWATCH = (76, 108)

WATER_100 = (0, 0, 190)
MOUNTAIN_128 = (176, 0, 0)
WHITE = (255, 255, 255)


def main_origin(d, wid):
    x, y, _, h = d.geometry(wid)
    # The menu bar sits above the client area, whose height is fixed.
    return x, y + h - MAIN_CLIENT_HEIGHT


def find_grid(d, editor, home):
    """Screen position of the grid image's top-left pixel: the client area's corner, with no
    border between them."""
    x, y, _, _ = d.geometry(editor)
    time.sleep(0.3)
    path = os.path.join(home, "new.png")
    d.screenshot(path)
    shot = xdrive.Screenshot(path)
    black = (0, 0, 0)
    if shot.pixel(x, y) == black and shot.pixel(x + CELL, y) == black \
            and shot.pixel(x, y + CELL) == black and shot.pixel(x + 4, y + 4) != black:
        return x, y
    raise xdrive.Failure("no grid at the editor's top-left corner")


def cell_point(origin, cx, cy):
    return origin[0] + cx * CELL + 4, origin[1] + cy * CELL + 4


def body(program, maptool, screenshot_out):
    session = xdrive.Session(
        program, b"[Optins]\r\nmapSzIndex=0\r\npointSz=3\r\ncurColorVal=0\r\nWizard=0\r\n")
    saved = session.path("stroke.png")
    seen = {}

    def steps(d):
        main = session.main_window()
        d.find_window("Карта")
        ox, oy = main_origin(d, main)
        seen["main"] = (ox, oy)

        # Water at level 100, typed into the level field.
        d.click(ox + TOOL_BUTTON["wt"][0], oy + TOOL_BUTTON["wt"][1])
        d.click(ox + LEVEL_FIELD[0], oy + LEVEL_FIELD[1])
        d.key("ctrl+a")
        d.type("100")
        d.key("Return")

        # New map, 64 x 64 from the settings.
        session.file_menu(1)
        grid = find_grid(d, d.find_window(EDITOR_NEW_TITLE), session.home)
        seen["grid"] = grid

        # Mountains from the legend: row 36 gives level 128.
        d.click(ox + LEGEND[0] + 90, oy + LEGEND[1] + 36)

        # A stroke along row 3 from cell 2 to cell 10 with the 3 x 3 pencil.
        start, end = cell_point(grid, 2, 3), cell_point(grid, 10, 3)
        d.drag([(x, start[1]) for x in range(start[0], end[0] + 1, 4)])

        # Erase the middle of it with Ctrl held.
        d.xdo("keydown", "ctrl")
        d.click(*cell_point(grid, 6, 3))
        d.xdo("keyup", "ctrl")

        # The tool and overview windows stay on top of the editor; without a window manager
        # nothing enforces that, so raise them as one would see them.
        d.xdo("windowraise", d.find_window("Карта"))
        d.xdo("windowraise", main)
        time.sleep(0.3)
        d.screenshot(session.path("screen.png"))
        seen["before"] = xdrive.Screenshot(session.path("screen.png"))

        # Pick the untouched water cell back with the right button.
        d.click(*cell_point(grid, 20, 20), button=3)
        d.screenshot(session.path("after-pick.png"))
        seen["after"] = xdrive.Screenshot(session.path("after-pick.png"))

        session.save_as(saved)
        session.exit()

    session.run(steps)

    def checks():
        check_screen(seen["before"], seen["after"], seen["main"], seen["grid"])
        xdrive.check_cells(xdrive.saved_cells(maptool, saved, 64), {
            (2, 3): (MOUNTAIN_128, 128), (10, 3): (MOUNTAIN_128, 128), (11, 4): (MOUNTAIN_128, 128),
            (5, 2): (WHITE, 0), (6, 3): (WHITE, 0), (7, 4): (WHITE, 0),
            (20, 20): (WATER_100, 100), (0, 0): (WATER_100, 100), (63, 63): (WATER_100, 100),
            (12, 3): (WATER_100, 100),
        })
        xdrive.check_settings(session.ini, ["mapSzIndex=0", "pointSz=3", "curColorVal=100",
                                            "RColor=0", "GColor=0", "BColor=1", "Wizard=0"])
        if screenshot_out:
            shutil.copy(session.path("screen.png"), screenshot_out)

    session.check(checks)


def check_screen(shot, after_pick, main, grid):
    mx, my = main
    # The legend's bands: mountain fill, land slope, valley water.
    for (col, row), colour in [((91, 10), (192, 0, 64)), ((90, 50), (224, 96, 64)),
                               ((66, 81), (0, 255, 0)), ((30, 130), (0, 0, 255))]:
        got = shot.pixel(mx + LEGEND[0] + col, my + LEGEND[1] + row)
        check(got == colour, f"legend pixel {col},{row} is {got}")
    # The plates of the tool buttons: pure blue on water, pure red on mountains.
    check(shot.count((mx + 47, my + 2, 47, 46), (0, 0, 255)) > 300, "no blue plate on the water button")
    check(shot.count((mx + 141, my + 2, 47, 46), (255, 0, 0)) > 300, "no red plate on the mountain button")
    # The grid: black lines, painted, erased and untouched cells.
    gx, gy = grid
    check(shot.pixel(gx + 8, gy + 4) == (0, 0, 0), "grid line at column 8 is not black")
    for (cx, cy), colour in [((2, 3), MOUNTAIN_128), ((6, 3), WHITE), ((20, 20), WATER_100)]:
        got = shot.pixel(*cell_point(grid, cx, cy))
        check(got == colour, f"cell {cx},{cy} on screen is {got}, expected {colour}")
    # The swatch follows the pick: mountains at 128 before, water at 100 after.
    sx, sy = mx + SWATCH[0], my + SWATCH[1]
    check(shot.pixel(sx, sy) == MOUNTAIN_128, f"swatch before the pick is {shot.pixel(sx, sy)}")
    check(after_pick.pixel(sx, sy) == WATER_100, f"swatch after the pick is {after_pick.pixel(sx, sy)}")


if __name__ == "__main__":
    program, maptool = sys.argv[1], sys.argv[2]
    screenshot_out = sys.argv[3] if len(sys.argv) > 3 else ""
    xdrive.run_test(lambda: body(program, maptool, screenshot_out))
