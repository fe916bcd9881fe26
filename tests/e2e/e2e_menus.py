"""Under openbox as it comes: the menus "Правка", "Вид" and "Инструмент" act as their keys and are
read as a screen reader reads them. A greyed "Отменить" does nothing, "Вставить" is greyed with
nothing on the clipboard and "3D-вид" is enabled where OpenGL is; a stroke (its level raised by
Shift with the main "=") is undone from "Правка"; relief shading is switched on from "Вид" and off
with H, the item following; a mode is chosen from "Инструмент" and another with P. Ctrl+Alt+Left
goes to the desktop, which keeps it, and Ctrl+Shift+Left shifts the map."""

import sys
import time

import xdrive
from xdrive import check

# A 64 map of land at level 50; the pencil 1 x 1; no wizard.
SETTINGS = b"[Optins]\r\nmapSzIndex=0\r\npointSz=1\r\ncurColorVal=50\r\nGColor=1\r\nWizard=0\r\n"
LAND_50 = (0, 215, 0)
MOUNTAIN_60 = (210, 0, 0)  # 240 - 60 div 2: Shift with = gave ten steps, not one
STROKE = (5, 5)


def find(node, role, name):
    if node.get_role_name() == role and node.get_name() == name:
        return node
    for i in range(node.get_child_count()):
        found = find(node.get_child_at_index(i), role, name)
        if found:
            return found
    return None


def has_state(node, state):
    return node.get_state_set().contains(state)


class Menus:
    """The tool window's menus as a screen reader finds them; items are clicked where it says."""

    def __init__(self, session):
        self.session = session
        self.d = session.display
        self.atspi = session.a11y.atspi

    def centre(self, node):
        e = node.get_extents(self.atspi.CoordType.SCREEN)
        return e.x + e.width // 2, e.y + e.height // 2

    def open(self, title):
        frame = self.session.a11y.window(xdrive.MAIN_TITLE)
        menu = find(frame, "menu item", title)
        check(menu is not None, f"no menu {title!r}")
        self.d.click(*self.centre(menu))
        time.sleep(0.5)
        popup = menu.get_child_at_index(0)
        check(popup is not None and has_state(popup, self.atspi.StateType.SHOWING), f"{title!r} did not open")
        return popup

    def item(self, popup, name):
        node = find(popup, "menu item", name)
        check(node is not None, f"no item {name!r}")
        return node

    def enabled(self, node):
        return has_state(node, self.atspi.StateType.SENSITIVE)

    def checked(self, node):
        return has_state(node, self.atspi.StateType.CHECKED)

    def states(self, title, names):
        """Each item's (enabled, checked) in the menu as it opens; the menu is closed again."""
        popup = self.open(title)
        found = {n: (self.enabled(self.item(popup, n)), self.checked(self.item(popup, n))) for n in names}
        self.d.key("Escape")
        time.sleep(0.3)
        return found

    def take(self, title, name):
        popup = self.open(title)
        node = self.item(popup, name)
        self.d.click(*self.centre(node))
        time.sleep(0.4)
        return node


def body(program):
    session = xdrive.Session(program, SETTINGS, accessibility=True)

    def steps(d):
        main = session.main_window()
        ox, oy = xdrive.main_origin(d, main)
        session.file_menu(xdrive.FILE_NEW)
        grid = xdrive.find_grid(d, d.find_window(xdrive.EDITOR_NEW_TITLE), session.home)
        menus = Menus(session)

        def shown(cell):
            path = session.path("shot.png")
            d.screenshot(path)
            return xdrive.Screenshot(path).pixel(*xdrive.cell_point(grid, *cell))

        def panel4():
            return session.a11y.texts("Карта", "status bar")[4]

        # Nothing to undo: the item is greyed, and taking it does nothing.
        # Nothing on the clipboard: nothing to paste.
        edit = menus.states("Правка", ["Отменить", "Вернуть", "Вырезать", "Вставить", "Выделить"])
        check(edit == {"Отменить": (False, False), "Вернуть": (False, False), "Вырезать": (False, False),
                       "Вставить": (False, False), "Выделить": (True, False)}, f"Правка on a new map: {edit}")
        menus.take("Правка", "Отменить")
        d.key("Escape")
        time.sleep(0.3)
        check(shown(STROKE) == LAND_50, "a greyed Отменить changed the map")

        # Mountains, level 60 by Shift with the main "=", one cell painted; undone from the menu.
        d.click(ox + xdrive.TOOL_BUTTON["mn"][0], oy + xdrive.TOOL_BUTTON["mn"][1])
        d.key("shift+equal")
        d.click(*xdrive.cell_point(grid, *STROKE))
        check(shown(STROKE) == MOUNTAIN_60, f"the stroke shows {shown(STROKE)}")
        menus.take("Правка", "Отменить")
        check(shown(STROKE) == LAND_50, "Отменить left the stroke")
        edit = menus.states("Правка", ["Отменить", "Вернуть"])
        check(edit == {"Отменить": (False, False), "Вернуть": (True, False)}, f"Правка after the undo: {edit}")
        d.key("ctrl+shift+z")
        check(shown(STROKE) == MOUNTAIN_60, "Ctrl+Shift+Z did not make the stroke again")

        # Relief from the menu lights the slope beside the stroke; H takes it off, the item follows.
        beside = (STROKE[0] + 1, STROKE[1])
        plain = shown(beside)
        # OpenGL is here (Mesa): the 3D view's item stays enabled once the menu has looked.
        view = menus.states("Вид", ["Тени рельефа", "3D-вид"])
        check(view == {"Тени рельефа": (True, False), "3D-вид": (True, False)}, f"Вид on a new map: {view}")
        menus.take("Вид", "Тени рельефа")
        check(shown(beside) != plain, "Тени рельефа did not shade the slope")
        check(menus.states("Вид", ["Тени рельефа"]) == {"Тени рельефа": (True, True)}, "the item is not checked")
        d.key("h")
        time.sleep(0.3)
        check(shown(beside) == plain, "H left the shading")
        check(menus.states("Вид", ["Тени рельефа"]) == {"Тени рельефа": (True, False)},
              "the item stayed checked after H")

        # A mode from "Инструмент" (the second row of the bar), another by its key.
        menus.take("Инструмент", "Выше")
        check(panel4() == "выше", f"panel 4 shows {panel4()!r} after Выше")
        tool = menus.states("Инструмент", ["Карандаш", "Выше"])
        check(tool == {"Карандаш": (True, False), "Выше": (True, True)}, f"Инструмент after Выше: {tool}")
        d.key("p")
        time.sleep(0.3)
        check(panel4() == "", f"panel 4 shows {panel4()!r} after P")
        tool = menus.states("Инструмент", ["Карандаш", "Выше"])
        check(tool == {"Карандаш": (True, True), "Выше": (True, False)}, f"Инструмент after P: {tool}")

        # The desktop keeps Ctrl+Alt+Left; Ctrl+Shift+Left reaches the program and shifts the map.
        left = (STROKE[0] - 1, STROKE[1])
        d.key("ctrl+alt+Left")
        time.sleep(0.3)
        check(shown(STROKE) == MOUNTAIN_60 and shown(left) == LAND_50,
              "Ctrl+Alt+Left reached the program under openbox")
        d.key("ctrl+shift+Left")
        time.sleep(0.3)
        check(shown(left) == MOUNTAIN_60 and shown(STROKE) == LAND_50, "Ctrl+Shift+Left did not shift the map")

        session.file_menu(xdrive.FILE_EXIT)
        d.find_window("Confirm")
        d.key("Escape")
        session.wait_ended("Exit and No")

    session.run(steps)
    session.check(lambda: None)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1]))
