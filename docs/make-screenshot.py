#!/usr/bin/env python3
"""Retakes docs/veltrana.png: the program started with an island map on its command line, on a
private Xvfb display under the openbox window manager (frames, stay-on-top windows on top),
cropped to the windows. With --relief, docs/relief.png: the same with relief shading (key H).
Usage: docs/make-screenshot.py build/Veltrana build/veltrana-map [--relief]"""

import os
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "e2e"))
import xdrive  # noqa: E402

SIDE = 64
# The empty type's black keeps the strip a loaded map shows along each cell's edges as dark as
# the grid lines.
NO_WIZARD = b"[Optins]\r\nWizard=0\r\n"
WATER, LAND, MOUNTAINS = 2, 1, 0  # the colour channel each type shades


def island_cell(x, y):
    """(colour, level) of a cell: deep water outside, a shore of land, a mountain inland."""
    c = (SIDE - 1) / 2
    d = (((x - c) / c) ** 2 + ((y - c) / (0.8 * c)) ** 2) ** 0.5
    h = 1.0 - d + 0.15 * (x - y) / SIDE
    if h < 0.25:
        channel, level = WATER, min(255, int((0.25 - h) * 500))
    elif h < 0.55:
        channel, level = LAND, int((h - 0.25) / 0.3 * 200)
    else:
        channel, level = MOUNTAINS, min(255, int((h - 0.55) / 0.45 * 255))
    colour = [0, 0, 0]
    colour[channel] = 240 - level // 2
    return colour, level


def write_island(maptool, path):
    pam = path + ".pam"
    header = f"P7\nWIDTH {SIDE}\nHEIGHT {SIDE}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
    body = bytearray()
    for y in range(SIDE):
        for x in range(SIDE):
            colour, level = island_cell(x, y)
            body += bytes([*colour, 255 - level])
    with open(pam, "wb") as f:
        f.write(header.encode() + bytes(body))
    subprocess.run([maptool, "encode", pam, path], check=True, timeout=30)


def main(program, maptool, relief=False):
    folder = xdrive.scratch_dir()
    island = os.path.join(folder, "island.png")
    write_island(maptool, island)
    # The README shows the program in its own language, whatever the desktop's.
    session = xdrive.Session(program, NO_WIZARD, args=[island], cwd=folder, window_manager=True,
                             env={"LANG": "C.UTF-8", "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": ""})
    shot = os.path.join(folder, "screen.png")

    def steps(d):
        editor = d.find_window(island)
        session.main_window()
        if relief:
            d.xdo("windowfocus", "--sync", editor)
            d.key("h")
        time.sleep(2)
        d.screenshot(shot)


    session.run(steps)
    picture = HERE / ("relief.png" if relief else "veltrana.png")
    subprocess.run([xdrive.CONVERT, shot, "-trim", "+repage", str(picture)], check=True)
    print(picture)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], "--relief" in sys.argv[3:])
