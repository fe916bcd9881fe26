#!/usr/bin/env python3
"""Draws the window pictures: the legend, the tool-button images (normal and hot), the program
picture and its icons. The words on the buttons are rendered by ImageMagick with DejaVu Sans Condensed Bold."""

import struct
import subprocess
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
CYAN = (0, 255, 255, 255)


def write_png(path, width, height, pixels):
    """pixels: list of rows of (r, g, b, a); written as 8-bit RGBA."""
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def canvas(width, height, fill):
    return [[fill] * width for _ in range(height)]


def lerp(a, b, t):
    return int(round(a + (b - a) * t))


def band(bands, row):
    for first, last, colour in bands:
        if first <= row <= last:
            return colour + (255,)
    return None


def legend():
    w, h = 121, 177
    img = canvas(w, h, WHITE)
    red = (255, 0, 0, 255)
    blue = (0, 0, 255, 255)

    # The mountain: peak at columns 90-91 in row 2, base 70-118 in row 73.
    mountain = [(3, 20, (192, 0, 64)), (21, 42, (224, 0, 64)), (43, 60, (224, 96, 64)),
                (61, 61, (224, 64, 0)), (62, 72, (224, 128, 128))]
    for row in range(2, 74):
        t = (row - 2) / (73 - 2)
        left, right = lerp(90, 70, t), lerp(91, 118, t)
        for x in range(left, right + 1):
            edge = row in (2, 73) or x in (left, right)
            img[row][x] = red if edge else band(mountain, row)

    # The land slope from the mountain's foot down to the left.
    land = [(74, 76, (0, 128, 0)), (77, 80, (0, 192, 128)), (81, 82, (0, 255, 0))]
    for row in range(74, 83):
        t = (row - 74) / (82 - 74)
        left = lerp(70, 54, t)
        right = 71 if row == 82 else 70
        for x in range(left, right + 1):
            img[row][x] = band(land, row)

    # The valley: the mountain upside down, 5-53 in row 83 narrowing to 30-32 in row 173.
    valley = [(83, 99, (96, 192, 192)), (100, 120, (64, 96, 192)), (121, 156, (0, 0, 255)),
              (157, 172, (0, 0, 128))]
    for row in range(83, 174):
        t = (row - 83) / (173 - 83)
        left, right = lerp(5, 30, t), lerp(53, 32, t)
        for x in range(left, right + 1):
            edge = row == 173 or x in (left, right)
            img[row][x] = blue if edge else band(valley, row)
    write_png(HERE / "Legend.png", w, h, img)


def render_word(word, width, height):
    return subprocess.run(
        ["convert", "-size", f"{width}x{height}", "xc:black", "-font", "DejaVu-Sans-Condensed-Bold",
         "-pointsize", "13", "-fill", "white", "-gravity", "center", "-annotate", "+0+0", word,
         "-depth", "8", "gray:-"], check=True, capture_output=True).stdout


def word_size(word):
    out = subprocess.run(
        ["convert", "-size", "200x30", "xc:black", "-font", "DejaVu-Sans-Condensed-Bold", "-pointsize", "13",
         "-fill", "white", "-annotate", "+2+20", word, "-trim", "-format", "%w %h", "info:"],
        check=True, capture_output=True, text=True).stdout
    return tuple(int(n) for n in out.split())


def squeezed_word(word, width, height, word_height):
    """The word at the same size, narrowed to the plate less a pixel each side: a long English word
    keeps the height of the others rather than shrinking to a smudge."""
    return subprocess.run(
        ["convert", "-size", "200x30", "xc:black", "-font", "DejaVu-Sans-Condensed-Bold", "-pointsize", "13",
         "-fill", "white", "-gravity", "center", "-annotate", "+0+0", word, "-trim", "+repage",
         "-resize", f"{width - 2}x{word_height}!", "-background", "black", "-gravity", "center",
         "-extent", f"{width}x{height}", "-depth", "8", "gray:-"], check=True, capture_output=True).stdout


def word_mask(word, width, height):
    """1 where a letter covers the pixel."""
    word_width, word_height = word_size(word)
    out = (render_word(word, width, height) if word_width <= width
           else squeezed_word(word, width, height, word_height))
    return [[out[y * width + x] >= 110 for x in range(width)] for y in range(height)]


# The plates' names, colours and words; the English pictures carry "En" after the name.
BUTTONS = [("Nt", ("пусто", "empty"), (0, 0, 0), (0, 0, 0)),
           ("Wt", ("вода", "water"), (0, 0, 255), (0, 0, 255)),
           ("ld", ("суша", "land"), (0, 255, 0), (0, 128, 0)),
           ("Mn", ("горы", "mountains"), (255, 0, 0), (255, 0, 0))]


def buttons():
    side = 40
    plate_left, plate_top, plate_w, plate_h = 1, 10, 38, 19
    for name, words, normal, hot in BUTTONS:
        for word, language in zip(words, ("", "En")):
            mask = word_mask(word, plate_w, plate_h)
            for suffix, plate, around in (("", normal, CLEAR), ("Hot", hot, CYAN)):
                img = canvas(side, side, around)
                for y in range(plate_h):
                    for x in range(plate_w):
                        img[plate_top + y][plate_left + x] = around if mask[y][x] else plate + (255,)
                write_png(HERE / f"Button{name}{language}{suffix}.png", side, side, img)


def relief(size):
    """A small map in the program's own colours: water, a shore of land, a red mountain."""
    img = canvas(size, size, CLEAR)
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5 / c
            h = max(0.0, 1.0 - d) + 0.25 * (x - y) / size
            if h < 0.25:
                level = int(255 * (0.25 - h) / 0.6)
                colour = (0, 0, 240 - min(level, 255) // 2)
            elif h < 0.55:
                colour = (0, 240 - int(255 * (h - 0.25) / 0.3) // 2, 0)
            else:
                colour = (240 - int(255 * min(h - 0.55, 0.45) / 0.45) // 2, 0, 0)
            img[y][x] = colour + (255,)
    for i in range(size):
        for x, y in ((i, 0), (i, size - 1), (0, i), (size - 1, i)):
            img[y][x] = (0, 0, 0, 255)
    return img


# The desktop's icon sizes besides the 32 and 64 pixel pictures above.
ICON_SIDES = (48, 128, 256)


def program():
    write_png(HERE / "Program.png", 64, 64, relief(64))
    write_png(HERE / "Icon.png", 32, 32, relief(32))
    for side in ICON_SIDES:
        write_png(HERE / f"Icon{side}.png", side, side, relief(side))


if __name__ == "__main__":
    legend()
    buttons()
    program()
    sys.exit(0)
