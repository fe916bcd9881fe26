#!/usr/bin/env python3
"""Retakes docs/veltrana-3d.png: the island map of make-screenshot.py opened from the command line
on a private Xvfb display with Mesa's software renderer, its 3D view opened with F3 and cropped to
that window. Usage: docs/make-screenshot-3d.py build/Veltrana build/veltrana-map"""

import importlib.util
import os
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "e2e"))
import xdrive  # noqa: E402

spec = importlib.util.spec_from_file_location("make_screenshot", HERE / "make-screenshot.py")
island = importlib.util.module_from_spec(spec)
spec.loader.exec_module(island)

VIEW_TITLE = "Рельеф 3D"


def main(program, maptool):
    folder = xdrive.scratch_dir()
    map_path = os.path.join(folder, "island.png")
    island.write_island(maptool, map_path)
    session = xdrive.Session(program, island.NO_WIZARD, args=[map_path], cwd=folder,
                             env={"LIBGL_ALWAYS_SOFTWARE": "1"})
    shot = os.path.join(folder, "screen.png")
    out = HERE / "veltrana-3d.png"

    def steps(d):
        editor = d.find_window(map_path)
        d.xdo("windowactivate", "--sync", editor)
        d.key("F3")
        view = d.find_window(VIEW_TITLE)
        time.sleep(2)
        x, y, w, h = d.geometry(view)
        d.screenshot(shot)
        subprocess.run([xdrive.CONVERT, shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(out)],
                       check=True)

    session.run(steps)
    print(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
