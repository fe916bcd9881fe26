"""Moving land under a window manager: the select mode, a copy pasted flipped (its preview moved a
cell at a time leaves no trail on screen), a stroke painted in
mirror, a resize from 64 to 128, and a block copied in a second running program pasted in the
first through the system clipboard and placed after the view scrolled under a still pointer; the
saved file is read back by a PNG reader of its own."""

import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

import xdrive
from xdrive import check

LAND_30 = ((0, 225, 0), 30)
WATER_90 = ((0, 0, 195), 90)
MOUNTAIN_50 = ((215, 0, 0), 50)
SETTINGS = b"[Optins]\r\nmapSzIndex=0\r\npointSz=1\r\nWizard=0\r\n"


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA PNG, decoded here without the program's code."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "the saved file is no PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    check((depth, colour_type, interlace) == (8, 6, 0), f"the saved file has header {header}")
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def start_second(program, display, home, map_file):
    """A second copy of the program on the same display, with a map open."""
    folder = os.path.join(home, "second")
    os.mkdir(folder)
    shutil.copy(program, folder)
    with open(os.path.join(folder, "Veltrana.ini"), "wb") as f:
        f.write(SETTINGS)
    env = dict(display.env, XDG_STATE_HOME=os.path.join(home, "second-state"))
    return subprocess.Popen([os.path.join(folder, os.path.basename(program)), map_file], cwd=home, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def body(program, maptool):
    maps = xdrive.scratch_dir()
    first, second = os.path.join(maps, "first.png"), os.path.join(maps, "second.png")
    xdrive.write_cells(maptool, first, 64, lambda x, y: WATER_90 if (x, y) == (0, 0) else LAND_30)
    xdrive.write_map(maptool, second, 64, MOUNTAIN_50[0], MOUNTAIN_50[1])
    session = xdrive.Session(program, SETTINGS, args=[first], window_manager=True)
    saved = session.path("moved.png")
    other = None

    def focus(d, wid):
        d.xdo("windowactivate", "--sync", wid)
        time.sleep(0.3)

    def steps(d):
        nonlocal other
        session.main_window()
        editor = d.find_window(first)
        grid = xdrive.find_grid(d, editor, session.home)
        at = lambda x, y: xdrive.cell_point(grid, x, y)  # noqa: E731
        focus(d, editor)

        # Select cells 0..2 x 0..1, copy, paste flipped left-right held by its middle at 21,20.
        d.key("m")
        d.drag([at(0, 0), at(1, 1), at(2, 1)])
        d.key("ctrl+c")
        d.move(*at(21, 20))
        d.key("ctrl+v", "x")
        # The preview taken a cell at a time to 25,20 and back leaves no trace on the way: its water
        # cell, top right once flipped, passed over row 19 up to 26.
        for x in [22, 23, 24, 25, 24, 23, 22, 21]:
            d.move(*at(x, 20))
            time.sleep(0.05)
        time.sleep(0.3)
        shot_path = session.path("preview.png")
        session.display.screenshot(shot_path)
        shown = xdrive.Screenshot(shot_path)
        for x in [23, 24, 25, 26]:
            for point in [at(x, 19), (at(x, 19)[0] - 3, at(x, 19)[1] - 3)]:
                check(shown.pixel(*point) == LAND_30[0], f"the preview left a trail at {x},19: {shown.pixel(*point)}")
        d.click(*at(21, 20))

        # The water's colour and level by the right button, the pencil, the left-right mirror, a stroke.
        d.click(*at(0, 0), button=3)
        d.key("p", "k")
        d.drag([at(5, 10), at(6, 10), at(7, 10), at(8, 10)])
        d.key("k", "k", "k")

        d.key("ctrl+alt+2")
        time.sleep(0.5)

        # A block of mountains copied in a second program, pasted here at 40,30.
        other = start_second(program, d, session.home, second)
        other_editor = d.find_window(second)
        other_grid = xdrive.find_grid(d, other_editor, session.home)
        focus(d, other_editor)
        d.key("m")
        d.drag([xdrive.cell_point(other_grid, 0, 0), xdrive.cell_point(other_grid, 1, 1)])
        d.key("ctrl+c")
        time.sleep(0.3)
        focus(d, editor)
        d.move(*at(40, 30))
        d.key("ctrl+v")
        # Three wheel notches down under the still pointer, then a click without a move: the block
        # goes where the pointer is now, not where the preview was before the scroll.
        for _ in range(3):
            d.xdo("click", 5)
            time.sleep(0.2)
        time.sleep(0.3)
        d.click(*at(40, 30))
        time.sleep(0.3)
        shot_path = session.path("placed.png")
        session.display.screenshot(shot_path)
        # The scroll need not be whole cells: the pixels around the pointer, grid lines aside.
        shown = xdrive.Screenshot(shot_path)
        px, py = at(40, 30)
        around = [shown.pixel(px + dx, py + dy) for dx in range(-3, 4) for dy in range(-3, 4)]
        check(around.count(MOUNTAIN_50[0]) >= 9, f"the cells under the pointer show {set(around)}, not the block")
        other.kill()
        other.wait(10)
        d.window_gone(second)

        session.save_as(saved)
        session.exit()

    try:
        session.run(steps)
    finally:
        if other and other.poll() is None:
            other.kill()
        shutil.rmtree(maps, ignore_errors=True)

    def checks():
        check(os.path.exists(saved), "the map was not saved")
        width, height, rows = read_png(saved)
        check((width, height) == (128, 128), f"the saved map is {width}x{height}")

        def cell(x, y):
            r, g, b, a = rows[y][x * 4:x * 4 + 4]
            return (r, g, b), 255 - a
        expected = {
            (0, 0): WATER_90, (22, 19): WATER_90, (20, 19): LAND_30, (21, 20): LAND_30,
            (5, 10): WATER_90, (8, 10): WATER_90, (55, 10): WATER_90, (58, 10): WATER_90, (30, 10): LAND_30,
            (63, 63): LAND_30, (64, 0): WATER_90, (127, 127): WATER_90,
            (39, 29): LAND_30, (40, 30): LAND_30,
        }
        for (x, y), want in expected.items():
            check(cell(x, y) == want, f"saved cell {x},{y} is {cell(x, y)}, expected {want}")
        # The 2 x 2 block of mountains lies whole in column 39..40, further down than before the
        # scroll (the screen showed it under the pointer).
        mountains = sorted((x, y) for y in range(height) for x in range(width) if cell(x, y) == MOUNTAIN_50)
        check(len(mountains) == 4 and mountains[0][0] == 39 and mountains[0][1] > 29 and
              mountains == [(39, mountains[0][1]), (39, mountains[0][1] + 1), (40, mountains[0][1]),
                            (40, mountains[0][1] + 1)],
              f"the block of mountains lies at {mountains}")

    session.check(checks)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
