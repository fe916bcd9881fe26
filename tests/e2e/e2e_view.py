"""Zoom, pan and the pencil's outline on a real display under openbox: on a 64 map of water,
Ctrl+wheel zooms to 32 pixels per cell at the pointer, a click paints the cell under it, a
Space drag and a middle drag move the view, Ctrl+wheel back down to 2 and a click paints there;
the outline frames the cell under the pointer, leaves no trail as it moves, and is gone once the
pointer leaves the grid, and
the saved map holds exactly the cells clicked."""

import os
import shutil
import sys
import time

import xdrive
from xdrive import check

SIDE = 64
WATER = ((0, 0, 235), 10)
LAND0 = ((0, 240, 0), 0)
START = (10, 10)


def body(program, maptool):
    maps = xdrive.scratch_dir()
    water = os.path.join(maps, "water.png")
    xdrive.write_map(maptool, water, SIDE, *WATER)
    session = xdrive.Session(program, b"[Optins]\r\nmapSzIndex=0\r\npointSz=1\r\nWizard=0\r\n",
                             args=[water], window_manager=True)
    saved = session.path("saved.png")

    def shot():
        path = session.path("view.png")
        session.display.screenshot(path)
        return xdrive.Screenshot(path)

    def steps(d):
        session.main_window()
        editor = d.find_window(water)
        origin = xdrive.find_grid(d, editor, session.home)
        d.xdo("windowfocus", "--sync", editor)
        d.key("3")
        pointer = xdrive.cell_point(origin, *START)

        def wheel(button, times):
            d.move(*pointer)
            for _ in range(times):
                d.xdo("keydown", "ctrl")
                d.xdo("click", button)
                d.xdo("keyup", "ctrl")
                time.sleep(0.2)

        # In to 32: the cell under the pointer stays; a click paints it.
        wheel(4, 3)
        d.click(*pointer)
        # Space held and a left drag two cells to the left: the map moves with the pointer, and
        # nothing is painted on the way.
        d.xdo("keydown", "space")
        time.sleep(0.1)
        d.drag([pointer, (pointer[0] - 32, pointer[1]), (pointer[0] - 64, pointer[1])])
        d.xdo("keyup", "space")
        time.sleep(0.1)
        d.click(*pointer)
        # A middle drag three cells up.
        d.drag([pointer, (pointer[0], pointer[1] - 48), (pointer[0], pointer[1] - 96)], button=2)
        d.click(*pointer)
        # Out to 2: the whole map shows from the corner; a click paints cell (40, 40).
        wheel(5, 4)
        at40 = (origin[0] + 2 * 40 + 1, origin[1] + 2 * 40 + 1)
        d.click(*at40)
        time.sleep(0.3)
        framed = shot()
        around = (at40[0] - 2, at40[1])
        check(framed.pixel(*at40) == (255, 255, 255) and framed.pixel(*around) == (0, 0, 0),
              f"no outline under the pointer: {framed.pixel(*at40)} {framed.pixel(*around)}")
        # Moved away a cell at a time, the outline leaves no trace where it was.
        for step in range(1, 7):
            d.move(at40[0] + 2 * step, at40[1] + 2 * step)
            time.sleep(0.05)
        time.sleep(0.3)
        moved = shot()
        check(moved.pixel(*at40) == LAND0[0] and moved.pixel(*around) == WATER[0],
              f"the outline left a trail: {moved.pixel(*at40)} {moved.pixel(*around)}")
        # Off the grid, into the editor's empty area: the outline goes, the cell shows its colour.
        d.move(origin[0] + 2 * SIDE + 100, origin[1] + 2 * SIDE + 100)
        time.sleep(0.3)
        left = shot()
        check(left.pixel(*at40) == LAND0[0], f"the outline stayed: {left.pixel(*at40)}")
        beside = (at40[0] + 2, at40[1])
        check(left.pixel(*beside) == WATER[0], f"a cell beside shows {left.pixel(*beside)}")
        d.key("ctrl+0")
        session.save_as(saved)
        session.exit()

    try:
        session.run(steps)
    finally:
        shutil.rmtree(maps, ignore_errors=True)

    def checks():
        cell = xdrive.saved_cells(maptool, saved, SIDE)
        painted = {(10, 10), (12, 10), (12, 13), (40, 40)}
        for y in range(SIDE):
            for x in range(SIDE):
                want = LAND0 if (x, y) in painted else WATER
                check(cell(x, y) == want, f"saved cell {x},{y} is {cell(x, y)}, expected {want}")

    session.check(checks)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
