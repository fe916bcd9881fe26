"""The program started under an English desktop (LANG=en_US.UTF-8, no generated locale needed):
its menus, tool buttons, windows and the save question speak English, read as a screen reader
reads them; the platform's own box keeps its title "Confirm"."""

import os
import subprocess
import sys
import time

import xdrive
from xdrive import check

# 64 cells, water at level 20; no wizard.
SETTINGS = b"[Optins]\r\nmapSzIndex=0\r\npointSz=3\r\ncurColorVal=20\r\nRColor=0\r\nGColor=0\r\nBColor=1\r\nWizard=0\r\n"
ENGLISH = {"LANG": "en_US.UTF-8", "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": ""}
MENUS_FIRST, MENU_LAST = ["File", "Point size"], "Help"
FILE_ITEMS = ["New", "Make land…", "Erosion…", "Open…", "Save…", "Call the Wizard at the next start", "Exit"]
HELP_ITEMS = ["About", "ReadMe file", "Keys"]
TOOLS = ["empty", "water", "land", "mountains"]
SAVE_PROMPT = "Save the file?"
PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "pictures")
RED = (255, 0, 0)


def plate_pixels(picture):
    """How many pixels of the red plate a tool-button picture shows, its letters cut out of it."""
    rgba = subprocess.run([xdrive.CONVERT, os.path.join(PICTURES, picture), "-depth", "8", "rgba:-"],
                          capture_output=True, check=True).stdout
    return sum(1 for i in range(0, len(rgba), 4) if tuple(rgba[i:i + 4]) == RED + (255,))


def find(node, test):
    if test(node):
        return node
    for i in range(node.get_child_count()):
        found = find(node.get_child_at_index(i), test)
        if found:
            return found
    return None


def find_all(node, test):
    found = [node] if test(node) else []
    for i in range(node.get_child_count()):
        found += find_all(node.get_child_at_index(i), test)
    return found


def names(node, role=None):
    found = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if role is None or child.get_role_name() == role:
            found.append(child.get_name())
    return found


def all_names(node):
    return [node.get_name()] + [n for i in range(node.get_child_count())
                                for n in all_names(node.get_child_at_index(i))]


def body(program):
    session = xdrive.Session(program, SETTINGS, window_manager=True, accessibility=True, env=ENGLISH)

    def steps(d):
        session.main_window()
        d.find_window("Map")
        main = session.a11y.window(xdrive.MAIN_TITLE)
        # The menus may take two rows, each a bar of its own.
        bars = find_all(main, lambda n: n.get_role_name() == "menu bar")
        check(bars, "no menu bar in the tool window")
        menus = [name for bar in bars for name in names(bar)]
        check(menus[:2] == MENUS_FIRST and menus[-1] == MENU_LAST, f"the menu bar reads {menus}")
        for title, items in (("File", FILE_ITEMS), ("Help", HELP_ITEMS)):
            menu = next((m for bar in bars
                         for m in [find(bar, lambda n, t=title: n.get_role_name() == "menu item" and n.get_name() == t)]
                         if m), None)
            popup = menu.get_child_at_index(0) if menu and menu.get_child_count() else None
            shown = names(popup, "menu item") if popup else []
            check(shown == items, f"the {title} menu reads {shown}")
        panels = session.a11y.texts("Map", "status bar")
        check("Slope" in panels, f"the overview's status bar reads {panels}")
        words = all_names(main)
        missing = [t for t in TOOLS if t not in words]
        check(not missing, f"no tool buttons named {missing}: {words}")

        # The mountains button shows the English word: as many red plate pixels as its picture.
        x, y = xdrive.main_origin(d, session.main_window())
        d.move(x + 100, y + 200)
        time.sleep(0.3)
        shot_path = session.path("tools.png")
        d.screenshot(shot_path)
        cx, cy = xdrive.TOOL_BUTTON["mn"]
        red = xdrive.Screenshot(shot_path).count((x + cx - 23, y + cy - 23, 47, 46), RED)
        english, russian = plate_pixels("ButtonMnEn.png"), plate_pixels("ButtonMn.png")
        check(red == english, f"the mountains button shows {red} red pixels; English {english}, Russian {russian}")

        session.file_menu(xdrive.FILE_NEW)
        editor = d.find_window("[New file]")
        grid = xdrive.find_grid(d, editor, session.home)
        start, end = xdrive.cell_point(grid, 2, 5), xdrive.cell_point(grid, 10, 5)
        d.drag([(x, start[1]) for x in range(start[0], end[0] + 1, 4)])
        session.file_menu(xdrive.FILE_EXIT)
        d.find_window("Confirm")
        box = session.a11y.window("Confirm")
        texts = all_names(box)
        check(SAVE_PROMPT in texts, f"Exit did not ask {SAVE_PROMPT!r}: {texts}")
        check("Yes" in texts and "No" in texts, f"the box's buttons read {texts}")
        d.key("Escape")
        session.proc.wait(15)

    session.run(steps)
    session.check(lambda: None)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1]))
