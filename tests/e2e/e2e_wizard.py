"""A first start on a real display with no settings file: the wizard's prompt comes up, the user
walks its pages (land at level 100, a 128 map, mountains at "300" typed, which is the top level
255, the 3 x 3 pencil), paints one stroke, saves through the real dialog and exits; then the saved
map and the settings file are checked."""

import sys
import time

import xdrive

WIZARD_TITLE = "Маг"
EDITOR_NEW_TITLE = "[Новый файл]"
CELL = 8

# Client positions in the page dialog.
PAGE_OK = (492, 368)
PAGE_TOOL_BUTTON = {"nt": (202, 145), "wt": (249, 145), "ld": (296, 145), "mn": (343, 145)}
PAGE_LEVEL_FIELD = (462, 310)
PAGE_SIZE_COMBO = (200, 194)
PAGE_POINT_COMBO = (200, 218)

# One channel at 240 - level div 2.
LAND_100 = (0, 190, 0)
MOUNTAIN_255 = (113, 0, 0)


class Pages:
    """The wizard's dialogs, found afresh for each showing."""

    def __init__(self, d):
        self.d = d

    def origin(self):
        wid = self.d.find_window(WIZARD_TITLE)
        x, y, _, _ = self.d.geometry(wid)
        return x, y

    def click(self, point):
        x, y = self.origin()
        self.d.click(x + point[0], y + point[1])

    def type_into(self, point, text):
        self.click(point)
        self.d.key("ctrl+a")
        self.d.type(text)

    def next(self):
        self.click(PAGE_OK)
        time.sleep(0.4)


def body(program, maptool):
    # No settings file: the prompt greets the first start.
    session = xdrive.Session(program)
    saved = session.path("wizard.png")

    def steps(d):
        session.main_window()
        pages = Pages(d)

        # The prompt opens on "Маг": Space runs the wizard (and never marks the check box).
        d.key("space")
        time.sleep(0.4)

        # Fill: land, level 100 typed and taken with Enter, then a 128 map typed into the list.
        pages.click(PAGE_TOOL_BUTTON["ld"])
        pages.next()
        pages.type_into(PAGE_LEVEL_FIELD, "100")
        d.key("Return")
        time.sleep(0.4)
        pages.type_into(PAGE_SIZE_COMBO, "128x128")
        pages.next()

        # New has made the map; the pencil: mountains at a level typed beyond the range, 3 x 3.
        editor = d.find_window(EDITOR_NEW_TITLE)
        pages.click(PAGE_TOOL_BUTTON["mn"])
        pages.next()
        pages.type_into(PAGE_LEVEL_FIELD, "300")
        d.key("Tab")
        pages.next()
        pages.type_into(PAGE_POINT_COMBO, "3x3")
        pages.next()

        # The closing page ignores Esc and ends with Enter.
        d.key("Escape")
        time.sleep(0.3)
        d.find_window(WIZARD_TITLE, timeout=2)
        d.key("Return")
        d.window_gone(WIZARD_TITLE)

        ex, ey, _, _ = d.geometry(editor)
        d.click(ex + 10 * CELL + 4, ey + 10 * CELL + 4)

        session.save_as(saved)
        session.exit()

    session.run(steps)

    def checks():
        xdrive.check_cells(xdrive.saved_cells(maptool, saved, 128), {
            (0, 0): (LAND_100, 100), (127, 127): (LAND_100, 100), (8, 10): (LAND_100, 100),
            (9, 9): (MOUNTAIN_255, 255), (10, 10): (MOUNTAIN_255, 255), (11, 11): (MOUNTAIN_255, 255),
            (12, 10): (LAND_100, 100),
        })
        xdrive.check_settings(session.ini, ["mapSzIndex=1", "pointSz=3", "curColorVal=255",
                                            "RColor=1", "GColor=0", "BColor=0", "Wizard=1"])

    session.check(checks)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
