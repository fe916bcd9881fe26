"""Generated land and erosion on a real display: Ctrl+G, "Создать" with the dialog's defaults
makes a 256 map whose saved bytes are the map tool's `generate`; Ctrl+E, "Применить" wears it as
the tool's `erode` does; Ctrl+Z gives the land back; the erode mode E wears cells under a drag,
panel 4 reading "эрозия", and Ctrl+Z takes that stroke back."""

import filecmp
import subprocess
import sys
import time

import xdrive
from xdrive import check

LAND_TITLE = "Создать рельеф"
EROSION_TITLE = "Эрозия"


def body(program, maptool):
    session = xdrive.Session(program, b"[Optins]\r\nmapSzIndex=0\r\npointSz=21\r\nWizard=0\r\n",
                             accessibility=True)
    made, eroded, undone = session.path("made.png"), session.path("eroded.png"), session.path("undone.png")
    stroked, unstroked = session.path("stroked.png"), session.path("unstroked.png")

    def panels():
        return session.a11y.texts("Карта", "status bar")

    def dialog(title, keys):
        """Opens a land dialog with its key from the tool window and takes its default button."""
        d = session.display
        d.xdo("windowfocus", "--sync", session.main_window())
        d.key(keys)
        d.find_window(title)
        time.sleep(0.5)
        d.key("Return")
        d.window_gone(title, timeout=60)
        time.sleep(0.5)

    def steps(d):
        session.main_window()
        dialog(LAND_TITLE, "ctrl+g")
        session.save_as(made)
        dialog(EROSION_TITLE, "ctrl+e")
        session.save_as(eroded)
        # Save As leaves the editor's caption as New gave it.
        editor = d.find_window(xdrive.EDITOR_NEW_TITLE)
        d.xdo("windowfocus", "--sync", editor)
        d.key("ctrl+z")
        time.sleep(0.3)
        session.save_as(undone)

        grid = xdrive.find_grid(d, editor, session.home)
        d.xdo("windowfocus", "--sync", editor)
        d.key("e")
        time.sleep(0.3)
        check(panels()[4] == "эрозия", f"panel 4 reads {panels()[4]!r} after E")
        start, end = xdrive.cell_point(grid, 20, 20), xdrive.cell_point(grid, 40, 30)
        d.drag([(start[0] + (end[0] - start[0]) * i // 10, start[1] + (end[1] - start[1]) * i // 10)
                for i in range(11)])
        session.save_as(stroked)
        d.xdo("windowfocus", "--sync", editor)
        d.key("ctrl+z")
        time.sleep(0.3)
        session.save_as(unstroked)
        session.exit()

    session.run(steps)

    def checks():
        tool_made, tool_eroded = session.path("tool-made.png"), session.path("tool-eroded.png")
        subprocess.run([maptool, "generate", tool_made], check=True, timeout=60)
        subprocess.run([maptool, "erode", tool_made, tool_eroded], check=True, timeout=60)
        check(filecmp.cmp(made, tool_made, shallow=False), "the dialog's land is not the tool's generate")
        check(filecmp.cmp(eroded, tool_eroded, shallow=False), "the dialog's erosion is not the tool's erode")
        check(not filecmp.cmp(made, eroded, shallow=False), "the erosion changed nothing")
        check(filecmp.cmp(undone, made, shallow=False), "Ctrl+Z did not give the land back")
        before = xdrive.saved_cells(maptool, undone, 256)
        after = xdrive.saved_cells(maptool, stroked, 256)
        changed = [(x, y) for y in range(256) for x in range(256) if before(x, y) != after(x, y)]
        check(len(changed) > 20, f"the erode stroke changed {len(changed)} cells")
        check(all(5 <= x <= 55 and 5 <= y <= 45 for x, y in changed), "the erode stroke changed cells far from it")
        check(filecmp.cmp(unstroked, undone, shallow=False), "Ctrl+Z did not take the erode stroke back")

    session.check(checks)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
