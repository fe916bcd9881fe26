"""A user's session on a real display: choose a type and level, make a new map, paint, erase,
pick, save through the real save dialog and exit through the menu; then check the saved map,
the settings file and what the screen showed."""

import shutil
import sys
import time

import xdrive
from xdrive import check

WATER_100 = (0, 0, 190)
MOUNTAIN_128 = (176, 0, 0)
WHITE = (255, 255, 255)


def body(program, maptool, screenshot_out):
    session = xdrive.Session(
        program, b"[Optins]\r\nmapSzIndex=0\r\npointSz=3\r\ncurColorVal=0\r\nWizard=0\r\n")
    saved = session.path("stroke.png")
    seen = {}

    def steps(d):
        main = session.main_window()
        d.find_window("Карта")
        ox, oy = xdrive.main_origin(d, main)
        seen["main"] = (ox, oy)

        # Water at level 100, typed into the level field.
        d.click(ox + xdrive.TOOL_BUTTON["wt"][0], oy + xdrive.TOOL_BUTTON["wt"][1])
        d.click(ox + xdrive.LEVEL_FIELD[0], oy + xdrive.LEVEL_FIELD[1])
        d.key("ctrl+a")
        d.type("100")
        d.key("Return")

        # New map, 64 x 64 from the settings.
        session.file_menu(xdrive.FILE_NEW)
        grid = xdrive.find_grid(d, d.find_window(xdrive.EDITOR_NEW_TITLE), session.home)
        seen["grid"] = grid

        # Mountains from the legend: row 36 gives level 128.
        d.click(ox + xdrive.LEGEND[0] + 90, oy + xdrive.LEGEND[1] + 36)

        # A stroke along row 3 from cell 2 to cell 10 with the 3 x 3 pencil.
        start, end = xdrive.cell_point(grid, 2, 3), xdrive.cell_point(grid, 10, 3)
        d.drag([(x, start[1]) for x in range(start[0], end[0] + 1, 4)])

        # Erase the middle of it with Ctrl held.
        d.xdo("keydown", "ctrl")
        d.click(*xdrive.cell_point(grid, 6, 3))
        d.xdo("keyup", "ctrl")

        # The tool and overview windows stay on top of the editor; without a window manager
        # nothing enforces that, so raise them as one would see them.
        d.xdo("windowraise", d.find_window("Карта"))
        d.xdo("windowraise", main)
        time.sleep(0.3)
        d.screenshot(session.path("screen.png"))
        seen["before"] = xdrive.Screenshot(session.path("screen.png"))

        # Pick the untouched water cell back with the right button.
        d.click(*xdrive.cell_point(grid, 20, 20), button=3)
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
        got = shot.pixel(mx + xdrive.LEGEND[0] + col, my + xdrive.LEGEND[1] + row)
        check(got == colour, f"legend pixel {col},{row} is {got}")
    # The plates of the tool buttons: pure blue on water, pure red on mountains.
    check(shot.count((mx + 47, my + 2, 47, 46), (0, 0, 255)) > 300, "no blue plate on the water button")
    check(shot.count((mx + 141, my + 2, 47, 46), (255, 0, 0)) > 300, "no red plate on the mountain button")
    # The grid: black lines, painted, erased and untouched cells.
    gx, gy = grid
    check(shot.pixel(gx + 8, gy + 4) == (0, 0, 0), "grid line at column 8 is not black")
    for (cx, cy), colour in [((2, 3), MOUNTAIN_128), ((6, 3), WHITE), ((20, 20), WATER_100)]:
        got = shot.pixel(*xdrive.cell_point(grid, cx, cy))
        check(got == colour, f"cell {cx},{cy} on screen is {got}, expected {colour}")
    # The swatch follows the pick: mountains at 128 before, water at 100 after.
    sx, sy = mx + xdrive.SWATCH[0], my + xdrive.SWATCH[1]
    check(shot.pixel(sx, sy) == MOUNTAIN_128, f"swatch before the pick is {shot.pixel(sx, sy)}")
    check(after_pick.pixel(sx, sy) == WATER_100, f"swatch after the pick is {after_pick.pixel(sx, sy)}")


if __name__ == "__main__":
    program, maptool = sys.argv[1], sys.argv[2]
    screenshot_out = sys.argv[3] if len(sys.argv) > 3 else ""
    xdrive.run_test(lambda: body(program, maptool, screenshot_out))
