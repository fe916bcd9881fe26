"""Recovery copies of the real program: painted under a umask of 002 and killed with SIGKILL, the
copy is private and the next start offers the map and Yes brings it back for Save As to write
byte for byte; No deletes the copy for good;
Exit after "No" to the save prompt leaves no copy; two programs at once keep a copy each and a
third start offers only the one whose program is gone; a damaged copy is reported once and set
aside; a stroke every second, never a quiet spell, still leaves a copy at most about 10 s behind."""

import os
import shutil
import sys
import time

import xdrive
from xdrive import check

# 64 cells, mountains at level 100 (red 190), the 3 x 3 pencil; no wizard.
SETTINGS = b"[Optins]\r\nmapSzIndex=0\r\npointSz=3\r\ncurColorVal=100\r\nRColor=1\r\nGColor=0\r\nBColor=0\r\nWizard=0\r\n"
BOX_TITLE = "Veltrana"
MOUNTAIN_100 = (190, 0, 0)
WATER = (0, 0, 215)
SIDE = 64
COPY_WAIT = 10.0
WATER_100 = (0, 0, 190)
# Steady painting: a stroke begun every second for twelve seconds, each on a row of its own, right
# of the overview, which stays on top of the editor's lower left corner.
STEADY_STROKES = 12
STEADY_PERIOD = 1.0
STEADY_ROW = lambda i: 2 + 3 * i
# The copy is written at the end of the stroke that ends 10 s after the first began (the 11th or,
# late, the 12th): it holds every stroke but the last two at least.
STEADY_HELD = STEADY_STROKES - 2
QUIET_SPELL = 2.0


def recovery_folder(state):
    return os.path.join(state, "Veltrana", "recovery")


def copies(state):
    """The slots that hold a copy (a record), by name."""
    folder = recovery_folder(state)
    if not os.path.isdir(folder):
        return []
    return sorted(name for name in os.listdir(folder)
                  if os.path.exists(os.path.join(folder, name, "record")))


def entries(state):
    folder = recovery_folder(state)
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def start(program, state, umask=None):
    # The umask is set by a shell that then becomes the program.
    launch = ("sh", "-c", f'umask {umask:03o}; exec "$0" "$@"') if umask is not None else ()
    session = xdrive.Session(program, SETTINGS, env={"XDG_STATE_HOME": state}, launch=launch)
    session.state = state
    return session


def paint(session, row):
    """A new map with a stroke of mountains along the given row; the copy's bytes once written."""
    d = session.display
    session.main_window()
    d.find_window("Карта")
    before = set(copies_with_maps(session))
    session.file_menu(xdrive.FILE_NEW)
    grid = xdrive.find_grid(d, d.find_window(xdrive.EDITOR_NEW_TITLE), session.home)
    start, end = xdrive.cell_point(grid, 2, row), xdrive.cell_point(grid, 10, row)
    d.drag([(x, start[1]) for x in range(start[0], end[0] + 1, 4)])
    deadline = time.time() + COPY_WAIT
    while time.time() < deadline:
        fresh = [p for p in copies_with_maps(session) if p not in before]
        if fresh:
            time.sleep(0.3)
            with open(os.path.join(fresh[0], "map.png"), "rb") as f:
                return fresh[0], f.read()
        time.sleep(0.2)
    raise xdrive.Failure("no recovery copy was written after painting")


def copies_with_maps(session):
    state = session.state
    folder = recovery_folder(state)
    return [os.path.join(folder, name) for name in copies(state)
            if os.path.exists(os.path.join(folder, name, "map.png"))]


def kill(session):
    session.proc.kill()
    session.proc.wait(10)


def no_box(d, seconds=2.0):
    time.sleep(seconds)
    check(not d.has_window(BOX_TITLE), "a box was shown")


def exit_saying_no(session):
    """Exit, "No" to the save prompt, and the program ends."""
    session.file_menu(xdrive.FILE_EXIT)
    session.display.find_window("Confirm")
    time.sleep(0.3)
    session.display.key("Escape")
    session.proc.wait(15)


def restore_and_save(session, saved):
    """Takes the offered copy with Yes, saves it as saved and exits."""

    def restore(d):
        d.find_window(BOX_TITLE)
        time.sleep(0.3)
        d.key("Return")
        d.window_gone(BOX_TITLE)
        d.find_window(xdrive.EDITOR_NEW_TITLE)
        session.save_as(saved)
        # Saved: Exit asks nothing.
        session.exit()

    session.run(restore)


def modes(folder):
    """The mode bits of folder and everything in it, by the path relative to it."""
    found = {".": os.lstat(folder).st_mode & 0o7777}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = os.lstat(path).st_mode & 0o7777
    return found


def killed_then_restored(program, maptool, state):
    # The umask of a user with a private group lets the group write; the copy is private all the same.
    first = start(program, state, umask=0o002)
    seen = {}

    def paint_and_die(d):
        seen["slot"], seen["copy"] = paint(first, 3)
        kill(first)

    first.run(paint_and_die)
    slot = os.path.basename(seen["slot"])
    check(copies(state) == [slot], f"copies after the kill: {copies(state)}")
    private = {".": 0o700, slot: 0o700, **{f"{slot}/{name}": 0o600 for name in ("lock", "map.png", "record")}}
    found = {path: oct(mode) for path, mode in modes(recovery_folder(state)).items()}
    check(found == {path: oct(mode) for path, mode in private.items()}, f"the copy's modes: {found}")

    second = start(program, state)
    saved = second.path("restored.png")

    restore_and_save(second, saved)

    def checks():
        with open(saved, "rb") as f:
            check(f.read() == seen["copy"], "Save As did not write the copy's map byte for byte")
        xdrive.check_cells(xdrive.saved_cells(maptool, saved, SIDE), {
            (2, 3): (MOUNTAIN_100, 100), (10, 3): (MOUNTAIN_100, 100), (6, 4): (MOUNTAIN_100, 100),
        })
        check(entries(state) == [], f"the recovery folder keeps {entries(state)} after a normal exit")
        shutil.rmtree(first.home, ignore_errors=True)

    second.check(checks)


def killed_then_declined(program, state):
    first = start(program, state)
    first.run(lambda d: (paint(first, 5), kill(first)))
    check(len(copies(state)) == 1, "no copy after the kill")

    second = start(program, state)

    def decline(d):
        d.find_window(BOX_TITLE)
        time.sleep(0.3)
        d.key("Escape")
        d.window_gone(BOX_TITLE)
        second.main_window()
        check(copies(state) == [], f"copies after No: {copies(state)}")
        second.exit()

    second.run(decline)
    third = start(program, state)

    def nothing_offered(d):
        third.main_window()
        no_box(d)
        third.exit()

    third.run(nothing_offered)
    for session in (first, second, third):
        session.check(lambda: None)


def exit_leaves_no_copy(program, state):
    session = start(program, state)

    def steps(d):
        paint(session, 7)
        exit_saying_no(session)

    session.run(steps)
    session.check(lambda: check(entries(state) == [], f"Exit left {entries(state)}"))


def two_programs_at_once(program, state):
    first, second, third = start(program, state), None, None
    try:
        first_slot, _ = paint(first, 3)
        second = start(program, state)
        second.main_window()
        no_box(second.display)
        second_slot, _ = paint(second, 9)
        check(first_slot != second_slot, "two programs share one copy")
        kill(first)

        third = start(program, state)
        d = third.display
        d.find_window(BOX_TITLE)
        time.sleep(0.3)
        d.key("Escape")
        d.window_gone(BOX_TITLE)
        third.main_window()
        no_box(d)
        check(copies(state) == [os.path.basename(second_slot)],
              f"after No to the dead program's copy: {copies(state)}")
        third.exit()
        exit_saying_no(second)
        check(entries(state) == [], f"left after both ended: {entries(state)}")
    finally:
        for session in (first, second, third):
            if session:
                if session.proc.poll() is None:
                    session.proc.kill()
                session.display.close()
    for session in (first, second, third):
        session.check(lambda: None)


def damaged_copy(program, maptool, state):
    slot = os.path.join(recovery_folder(state), "broken")
    os.makedirs(slot)
    open(os.path.join(slot, "lock"), "wb").close()
    with open(os.path.join(slot, "record"), "wb") as f:
        f.write(b"Veltrana recovery record 1\nside 64\nname /maps/old.png\n")
    xdrive.write_map(maptool, os.path.join(slot, "map.png"), SIDE, WATER, 40)
    with open(os.path.join(slot, "map.png"), "r+b") as f:
        f.seek(40)
        f.write(b"damage")

    session = start(program, state)

    def steps(d):
        d.find_window(BOX_TITLE)
        time.sleep(0.3)
        d.key("Return")
        d.window_gone(BOX_TITLE)
        session.main_window()
        no_box(d)
        check(not d.has_window("/maps/old.png"), "the damaged copy was opened")
        check(entries(state) == ["broken.damaged"], f"the damaged copy was not set aside: {entries(state)}")
        session.exit()

    session.run(steps)
    again = start(program, state)

    def nothing_offered(d):
        again.main_window()
        no_box(d)
        again.exit()

    again.run(nothing_offered)
    for s in (session, again):
        s.check(lambda: None)


def steady_painting(program, maptool, state):
    """A stroke of water every second, so the quiet spell never passes, then SIGKILL: the next
    start offers a copy holding the work up to about 10 s before."""
    first = start(program, state)

    def paint_steadily(d):
        first.main_window()
        d.find_window("Карта")
        first.file_menu(xdrive.FILE_NEW)
        grid = xdrive.find_grid(d, d.find_window(xdrive.EDITOR_NEW_TITLE), first.home)
        d.key("2")
        ended = None
        zero = time.time()
        for i in range(STEADY_STROKES):
            time.sleep(max(0.0, zero + i * STEADY_PERIOD - time.time()))
            check(ended is None or time.time() - ended < QUIET_SPELL - 0.3,
                  "the strokes came too far apart to leave no quiet spell")
            a, b = xdrive.cell_point(grid, 10, STEADY_ROW(i)), xdrive.cell_point(grid, 14, STEADY_ROW(i))
            d.drag([(x, a[1]) for x in range(a[0], b[0] + 1, 8)])
            ended = time.time()
        check(copies_with_maps(first), "no recovery copy after steady painting")
        kill(first)

    first.run(paint_steadily)

    second = start(program, state)
    saved = second.path("restored.png")

    restore_and_save(second, saved)

    def checks():
        cell = xdrive.saved_cells(maptool, saved, SIDE)
        xdrive.check_cells(cell, {(12, STEADY_ROW(i)): (WATER_100, 100) for i in range(STEADY_HELD)})
        check(cell(12, STEADY_ROW(STEADY_STROKES) + 5) != (WATER_100, 100), "the whole map is water")
        shutil.rmtree(first.home, ignore_errors=True)

    second.check(checks)


def body(program, maptool):
    for scenario in (lambda state: killed_then_restored(program, maptool, state),
                     lambda state: killed_then_declined(program, state),
                     lambda state: exit_leaves_no_copy(program, state),
                     lambda state: two_programs_at_once(program, state),
                     lambda state: damaged_copy(program, maptool, state),
                     lambda state: steady_painting(program, maptool, state)):
        state = xdrive.scratch_dir()
        scenario(state)
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
