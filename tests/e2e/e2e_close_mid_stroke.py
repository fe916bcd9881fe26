"""Under a window manager: the editor closed with Alt+F4 while a stroke's button is still held,
"No" to the save prompt, the button released afterwards, a new 64 map of water, Ctrl+Z. Nothing
of the old map's stroke may come back on the new map, and the new map stays unmodified: Exit
ends the program without asking."""

import os
import sys
import time

import xdrive
from xdrive import check

# Client positions in the overview window.
SIZE_LIST = (160, 18)
OVERVIEW_IMAGE = (16, 48)

WATER_50 = (0, 0, 215)
LAND_50 = (0, 215, 0)


def body(program):
    session = xdrive.Session(
        program, b"[Optins]\r\nmapSzIndex=2\r\ncurColorVal=50\r\nRColor=0\r\nGColor=1\r\nBColor=0\r\nWizard=0\r\n",
        window_manager=True)

    def steps(d):
        main = session.main_window()
        overview = d.find_window("Карта")
        ox, oy = xdrive.main_origin(d, main)
        session.file_menu(xdrive.FILE_NEW)
        editor = d.find_window(xdrive.EDITOR_NEW_TITLE)
        grid = xdrive.find_grid(d, editor, session.home)

        # Mountains; a stroke pressed on cell (40, 30) and moved a little, the button kept down.
        d.click(ox + xdrive.TOOL_BUTTON["mn"][0], oy + xdrive.TOOL_BUTTON["mn"][1])
        d.move(*xdrive.cell_point(grid, 40, 30))
        d.xdo("mousedown", 1)
        time.sleep(0.2)
        d.move(*xdrive.cell_point(grid, 41, 30))
        d.move(*xdrive.cell_point(grid, 42, 31))

        # The window manager closes the editor; "No" to the save prompt; then the late release.
        d.xdo("key", "alt+F4")
        d.find_window("Confirm")
        time.sleep(0.3)
        d.xdo("key", "Escape")
        d.window_gone("Confirm")
        d.window_gone(xdrive.EDITOR_NEW_TITLE)
        d.xdo("mouseup", 1)
        time.sleep(0.3)

        # 64x64 typed into the overview's size list, water, New, Ctrl+Z.
        vx, vy, _, _ = d.geometry(overview)
        d.click(vx + SIZE_LIST[0], vy + SIZE_LIST[1])
        d.key("ctrl+a")
        d.type("64x64")
        d.click(ox + xdrive.TOOL_BUTTON["wt"][0], oy + xdrive.TOOL_BUTTON["wt"][1])
        session.file_menu(xdrive.FILE_NEW)
        editor = d.find_window(xdrive.EDITOR_NEW_TITLE)
        grid = xdrive.find_grid(d, editor, session.home)
        d.key("ctrl+z")
        time.sleep(0.5)

        shot_path = session.path("after-undo.png")
        d.screenshot(shot_path)
        shot = xdrive.Screenshot(shot_path)
        for cx, cy in [(38, 28), (40, 30), (42, 32), (20, 20)]:
            got = shot.pixel(*xdrive.cell_point(grid, cx, cy))
            check(got == WATER_50, f"cell {cx},{cy} of the new map shows {got} after Ctrl+Z")
        # Cells right of the overview, which covers the grid's first columns.
        gx, gy = grid
        area = (gx + 8 * xdrive.CELL, gy, 56 * xdrive.CELL, 64 * xdrive.CELL)
        check(shot.count(area, LAND_50) == 0, "the old map's land shows on the new map")
        pixel = shot.pixel(vx + OVERVIEW_IMAGE[0] + 40, vy + OVERVIEW_IMAGE[1] + 30)
        check(pixel == WATER_50, f"the overview shows {pixel} at cell 40,30")

        # Unmodified: Exit asks nothing and the program ends.
        session.exit()

    session.run(steps)
    session.check(lambda: None)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1]))
