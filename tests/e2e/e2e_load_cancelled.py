"""Under a window manager: a new map painted until its recovery copy is on disk, then Ctrl+O, "No"
to the save prompt and Escape in the open dialog. Nothing was given up: the painted map stays,
its copy stays, and Exit still asks "Сохранить файл?"; "No" then ends the program and takes the
copy with it."""

import os
import sys
import time

import xdrive
from xdrive import check

# 64 cells, mountains at level 100 (red 190), the 3 x 3 pencil; no wizard.
SETTINGS = b"[Optins]\r\nmapSzIndex=0\r\npointSz=3\r\ncurColorVal=100\r\nRColor=1\r\nGColor=0\r\nBColor=0\r\nWizard=0\r\n"
MOUNTAIN_100 = (190, 0, 0)
OPEN_DIALOG_TITLE = "Open"
SAVE_PROMPT = "Сохранить файл?"
COPY_WAIT = 10.0


def copy_maps(state):
    folder = os.path.join(state, "Veltrana", "recovery")
    if not os.path.isdir(folder):
        return []
    return [os.path.join(folder, name, "map.png") for name in sorted(os.listdir(folder))
            if os.path.exists(os.path.join(folder, name, "map.png"))]


def wait_for_copy(state):
    deadline = time.time() + COPY_WAIT
    while time.time() < deadline:
        maps = copy_maps(state)
        if maps:
            return maps[0]
        time.sleep(0.2)
    raise xdrive.Failure("no recovery copy was written after painting")


def has_text(node, text):
    if node.get_name() == text:
        return True
    return any(has_text(node.get_child_at_index(i), text) for i in range(node.get_child_count()))


def body(program):
    session = xdrive.Session(program, SETTINGS, window_manager=True, accessibility=True)
    state = session.path("state")

    def steps(d):
        session.main_window()
        d.find_window("Карта")
        session.file_menu(xdrive.FILE_NEW)
        editor = d.find_window(xdrive.EDITOR_NEW_TITLE)
        grid = xdrive.find_grid(d, editor, session.home)
        start, end = xdrive.cell_point(grid, 2, 5), xdrive.cell_point(grid, 10, 5)
        d.drag([(x, start[1]) for x in range(start[0], end[0] + 1, 4)])
        copy = wait_for_copy(state)

        # Load, "No" to the prompt, the open dialog cancelled.
        d.key("ctrl+o")
        d.find_window("Confirm")
        time.sleep(0.3)
        d.key("Escape")
        d.window_gone("Confirm")
        d.find_window(OPEN_DIALOG_TITLE)
        time.sleep(0.5)
        d.key("Escape")
        d.window_gone(OPEN_DIALOG_TITLE)
        time.sleep(0.5)

        shot_path = session.path("after-cancel.png")
        d.screenshot(shot_path)
        got = xdrive.Screenshot(shot_path).pixel(*xdrive.cell_point(grid, 6, 5))
        check(got == MOUNTAIN_100, f"the painted cell shows {got} after the cancelled load")
        check(os.path.exists(copy), "the recovery copy went with the cancelled load")

        # Exit still asks; "No" ends the program, and the map is given up with its copy.
        session.file_menu(xdrive.FILE_EXIT)
        d.find_window("Confirm")
        check(has_text(session.a11y.window("Confirm"), SAVE_PROMPT), f"Exit did not ask {SAVE_PROMPT!r}")
        d.key("Escape")
        session.proc.wait(15)
        check(not copy_maps(state), "a copy was left after Exit with No")

    session.run(steps)
    session.check(lambda: None)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1]))
