"""The smooth pencil on a real display: a map with a step from land at level 0 to land at 100,
"S", a drag across the step; the overview's fifth status panel reads "сглаж." (read as a screen
reader reads it), the saved map's levels fall between the two, and Ctrl+Z gives the step back."""

import os
import shutil
import sys
import time

import xdrive
from xdrive import check

STEP_AT = 32
ROW = 20


def land(level):
    return (0, 240 - level // 2, 0)


def body(program, maptool):
    maps = xdrive.scratch_dir()
    step = os.path.join(maps, "step.png")
    xdrive.write_cells(maptool, step, 64, lambda x, y: (land(100), 100) if x >= STEP_AT else (land(0), 0))
    session = xdrive.Session(program, b"[Optins]\r\nmapSzIndex=0\r\npointSz=3\r\nWizard=0\r\n",
                             args=[step], accessibility=True)
    smoothed, undone = session.path("smoothed.png"), session.path("undone.png")

    def panels():
        return session.a11y.texts("Карта", "status bar")

    def steps(d):
        session.main_window()
        editor = d.find_window(step)
        grid = xdrive.find_grid(d, editor, session.home)
        check(panels()[4] == "", f"panel 4 reads {panels()[4]!r} with the pencil")
        d.xdo("windowfocus", "--sync", editor)
        d.key("s")
        time.sleep(0.3)
        check(panels()[4] == "сглаж.", f"panel 4 reads {panels()[4]!r} after S")

        start, end = xdrive.cell_point(grid, STEP_AT - 6, ROW), xdrive.cell_point(grid, STEP_AT + 6, ROW)
        d.drag([(x, start[1]) for x in range(start[0], end[0] + 1, 4)])
        session.save_as(smoothed)
        d.xdo("windowfocus", "--sync", editor)
        d.key("ctrl+z")
        time.sleep(0.3)
        session.save_as(undone)
        session.exit()

    try:
        session.run(steps)
    finally:
        shutil.rmtree(maps, ignore_errors=True)

    def checks():
        cell = xdrive.saved_cells(maptool, smoothed, 64)
        for x in (STEP_AT - 2, STEP_AT - 1, STEP_AT, STEP_AT + 1):
            colour, level = cell(x, ROW)
            check(0 < level < 100, f"smoothed cell {x},{ROW} has level {level}")
            check(colour == land(level), f"smoothed cell {x},{ROW} is {colour} at level {level}")
        check(cell(10, ROW) == (land(0), 0) and cell(50, ROW) == (land(100), 100), "cells far from the step changed")
        check(cell(STEP_AT, 40) == (land(100), 100), "a row the drag never reached changed")
        back = xdrive.saved_cells(maptool, undone, 64)
        for x in range(STEP_AT - 8, STEP_AT + 8):
            want = (land(100), 100) if x >= STEP_AT else (land(0), 0)
            check(back(x, ROW) == want, f"after Ctrl+Z cell {x},{ROW} is {back(x, ROW)}")

    session.check(checks)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
