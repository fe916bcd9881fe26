"""Under a window manager: a fill with Shift and the left button, its undo with Ctrl+Z, then the
keys "]" (pencil 3 x 3), "2" (water) and keypad "+" (level 51), a stroke with them, and Ctrl+S to
the save dialog; the saved map and the settings show each step."""

import sys
import time

import xdrive
from xdrive import check

LAND_50 = (0, 215, 0)
MOUNTAIN_50 = (215, 0, 0)
WATER_50 = (0, 0, 215)
WATER_51 = (0, 0, 215)  # 240 - 51 div 2


def body(program, maptool):
    session = xdrive.Session(
        program, b"[Optins]\r\nmapSzIndex=0\r\npointSz=1\r\ncurColorVal=50\r\nGColor=1\r\nWizard=0\r\n",
        window_manager=True)
    saved = session.path("keys.png")

    def steps(d):
        main = session.main_window()
        ox, oy = xdrive.main_origin(d, main)
        session.file_menu(xdrive.FILE_NEW)
        grid = xdrive.find_grid(d, d.find_window(xdrive.EDITOR_NEW_TITLE), session.home)

        # A wall of mountains down column 10.
        d.click(ox + xdrive.TOOL_BUTTON["mn"][0], oy + xdrive.TOOL_BUTTON["mn"][1])
        top, bottom = xdrive.cell_point(grid, 10, 0), xdrive.cell_point(grid, 10, 63)
        d.drag([(top[0], y) for y in range(top[1], bottom[1] + 1, 8)])

        # Water, and a fill of the region left of the wall; then Ctrl+Z takes it back.
        d.click(ox + xdrive.TOOL_BUTTON["wt"][0], oy + xdrive.TOOL_BUTTON["wt"][1])
        d.move(*xdrive.cell_point(grid, 3, 3))
        d.xdo("keydown", "shift")
        d.xdo("click", 1)
        d.xdo("keyup", "shift")
        time.sleep(0.4)
        shot = screenshot(d, session, "filled.png")
        check(shot.pixel(*xdrive.cell_point(grid, 3, 3)) == WATER_50, "the fill did not reach cell 3,3")
        check(shot.pixel(*xdrive.cell_point(grid, 9, 60)) == WATER_50, "the fill did not reach cell 9,60")
        check(shot.pixel(*xdrive.cell_point(grid, 20, 20)) == LAND_50, "the fill crossed the wall")
        d.key("ctrl+z")
        time.sleep(0.4)
        shot = screenshot(d, session, "undone.png")
        check(shot.pixel(*xdrive.cell_point(grid, 3, 3)) == LAND_50, "Ctrl+Z left the fill")

        # The keys: pencil 3 x 3, water, level 51; then a click paints with all three.
        d.key("bracketright", "2", "KP_Add")
        d.click(*xdrive.cell_point(grid, 30, 30))
        d.key("ctrl+s")
        d.find_window(xdrive.SAVE_DIALOG_TITLE)
        time.sleep(0.5)
        d.type(saved)
        d.key("Return")
        d.window_gone(xdrive.SAVE_DIALOG_TITLE)
        session.exit()

    session.run(steps)

    def checks():
        xdrive.check_cells(xdrive.saved_cells(maptool, saved, 64), {
            (30, 30): (WATER_51, 51), (29, 29): (WATER_51, 51), (31, 31): (WATER_51, 51),
            (28, 30): (LAND_50, 50), (3, 3): (LAND_50, 50), (10, 5): (MOUNTAIN_50, 50),
        })
        xdrive.check_settings(session.ini, ["pointSz=3", "curColorVal=51", "BColor=1", "GColor=0"])

    session.check(checks)


def screenshot(d, session, name):
    path = session.path(name)
    d.screenshot(path)
    return xdrive.Screenshot(path)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
