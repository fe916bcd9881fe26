"""Where the windows and the boxes come to lie on a real display, without a window manager and
under openbox: the tool window's and the overview's client areas, the editor's outer frame, and
the save dialog and the "Confirm" box over the window that asked, above the stay-on-top windows."""

import shutil
import sys
import time

import xdrive
from xdrive import check

MAIN_CLIENT = (194, 154)
MAIN_CLIENT_WIDTH = 188
OVERVIEW_CLIENT = (170, 603, 286, 331)
EDITOR_OUTER = (428, 369, 804, 589)
EDITOR_NEW_TITLE = "[Новый файл]"
VIEW_TITLE = "Рельеф 3D"
SCREEN = (1280, 1024)
CONFIRM_TITLE = "Confirm"
SETTINGS = b"[Optins]\r\nmapSzIndex=0\r\npointSz=1\r\nWizard=0\r\n"


def outer(d, wid):
    x, y, w, h = d.geometry(wid)
    left, right, top, bottom = d.frame_extents(wid)
    return x - left, y - top, w + left + right, h + top + bottom


def check_box(d, title, owner, managed):
    """The box is the owner's transient, modal, on top and lies over the owner's middle."""
    box = d.find_window(title)
    time.sleep(0.5)
    check(d.prop(box, "WM_TRANSIENT_FOR").endswith(hex(int(owner))),
          f"{title!r} belongs to {d.prop(box, 'WM_TRANSIENT_FOR')!r}, not to {hex(int(owner))}")
    state = d.prop(box, "_NET_WM_STATE")
    check("_NET_WM_STATE_MODAL" in state and "_NET_WM_STATE_ABOVE" in state,
          f"{title!r} has the state {state!r}")
    bx, by, bw, bh = outer(d, box)
    ox, oy, ow, oh = outer(d, owner)
    middle = (ox + ow // 2, oy + oh // 2)
    check(bx <= middle[0] < bx + bw and by <= middle[1] < by + bh,
          f"{title!r} at {(bx, by, bw, bh)} is not over the middle {middle} of its window")
    if managed:
        stacking = xdrive.subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], env=d.env,
                                         capture_output=True, text=True, timeout=30).stdout
        top = stacking.replace(",", " ").split()[-1]
        check(int(top, 16) == int(box), f"{title!r} is not the top window: {stacking.strip()}")


def scenario(program, managed):
    session = xdrive.Session(program, SETTINGS, window_manager=managed)

    def menu(d, main, downs):
        x, y, _, _ = d.geometry(main)
        d.click(x + 15, y + 8)
        time.sleep(0.3)
        d.key(*(["Down"] * downs), "Return")
        time.sleep(0.3)

    def steps(d):
        main = session.main_window()
        overview = d.find_window("Карта")
        time.sleep(0.5)
        mx, my, mw, _ = d.geometry(main)
        check((mx, my, mw) == (*MAIN_CLIENT, MAIN_CLIENT_WIDTH), f"tool window client at {(mx, my, mw)}")
        check(d.geometry(overview) == OVERVIEW_CLIENT, f"overview client at {d.geometry(overview)}")

        menu(d, main, xdrive.FILE_NEW)
        editor = d.find_window(EDITOR_NEW_TITLE)
        time.sleep(0.5)
        check(outer(d, editor) == EDITOR_OUTER, f"editor's outer frame at {outer(d, editor)}")

        # One painted cell, so Exit asks.
        ex, ey, _, _ = d.geometry(editor)
        d.click(ex + 20, ey + 20)

        # The 3D view's frame lies within the screen, its title bar where a drag takes it.
        d.key("F3")
        view = d.find_window(VIEW_TITLE)
        time.sleep(0.5)
        vx, vy, vw, vh = outer(d, view)
        check(vx >= 0 and vy >= 0 and vx + vw <= SCREEN[0] and vy + vh <= SCREEN[1],
              f"the 3D view's frame at {(vx, vy, vw, vh)} is not within the screen")
        if managed:
            top = d.frame_extents(view)[2]
            check(top > 0, "the 3D view has no title bar")
            grip = (vx + vw // 2, vy + top // 2)
            d.drag([grip, (grip[0] - 60, grip[1] + 20), (grip[0] - 120, grip[1] + 40)])
            time.sleep(0.5)
            moved = outer(d, view)
            check(moved[:2] == (vx - 120, vy + 40), f"a drag of the title bar left the 3D view at {moved}")
        d.key("F3")
        d.window_gone(VIEW_TITLE)

        menu(d, main, xdrive.FILE_SAVE)
        check_box(d, xdrive.SAVE_DIALOG_TITLE, main, managed)
        d.key("Escape")
        d.window_gone(xdrive.SAVE_DIALOG_TITLE)

        menu(d, main, xdrive.FILE_EXIT)
        check_box(d, CONFIRM_TITLE, main, managed)
        d.key("Escape")
        session.wait_ended("Exit and No")

    session.run(steps)
    session.check(lambda: None)


def body(program):
    scenario(program, managed=False)
    if shutil.which("openbox") is None:
        # Half the scenario is not a pass: CTest shows it skipped.
        print("skipped under a window manager: openbox is missing")
        sys.exit(xdrive.SKIP)
    scenario(program, managed=True)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1]))
