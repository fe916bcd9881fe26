"""A map named on the command line: given by a relative name it opens in the editor under its
full name, also after "--" when it looks like one of Qt's options and when it is no UTF-8; a file
that is no map brings up the refusal and the program goes on with no map. --help and --version
answer without a display."""

import os
import shutil
import subprocess
import sys

import xdrive
from xdrive import check

NO_WIZARD = b"[Optins]\r\nWizard=0\r\n"
EDITOR_NEW_TITLE = "[Новый файл]"
ERROR_BOX_TITLE = "Veltrana"
SIDE = 64
LAND_100 = (0, 190, 0)


def answers_without_display(program):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for option, want in (("--version", "Veltrana 1.0.1\n"), ("--help", "Usage: veltrana [FILE]")):
        result = subprocess.run([program, option], env=env, capture_output=True, text=True, timeout=30)
        check(result.returncode == 0 and result.stdout.startswith(want),
              f"{option} gave {result.returncode}: {result.stdout!r} {result.stderr!r}")


def opens_the_map(program, maptool, name, args):
    """Opens the map named by its relative name (bytes) given in args; the editor's caption is the
    full name, its bytes read as UTF-8 with U+FFFD for what is none."""
    folder = xdrive.scratch_dir()
    path = os.path.join(os.fsencode(folder), name)
    xdrive.write_map(maptool, os.fsdecode(path), SIDE, LAND_100, 100)
    session = xdrive.Session(program, NO_WIZARD, args=args, cwd=folder)

    def steps(d):
        d.find_window(path.decode("utf-8", errors="replace"))
        session.exit()
        check(session.proc.returncode == 0, f"exit status {session.proc.returncode}")

    session.run(steps)
    session.check(lambda: shutil.rmtree(folder))


def goes_on_after_a_refusal(program):
    folder = xdrive.scratch_dir()
    notes = os.path.join(folder, "notes.png")
    with open(notes, "w") as f:
        f.write("not a picture\n")
    session = xdrive.Session(program, NO_WIZARD, args=[notes], cwd=folder)

    def steps(d):
        d.find_window(ERROR_BOX_TITLE)
        d.key("Return")
        d.window_gone(ERROR_BOX_TITLE)
        session.main_window()
        for title in (notes, EDITOR_NEW_TITLE):
            check(not d.has_window(title), f"a window {title!r} is open")
        session.exit()
        check(session.proc.returncode == 0, f"exit status {session.proc.returncode}")

    session.run(steps)
    session.check(lambda: shutil.rmtree(folder))


def body(program, maptool):
    answers_without_display(program)
    opens_the_map(program, maptool, b"island.png", ["island.png"])
    # Qt's own option -reverse, as a file name after "--"; a name that is no UTF-8.
    opens_the_map(program, maptool, b"-reverse", ["--", "-reverse"])
    opens_the_map(program, maptool, b"\xe9le.png", [b"\xe9le.png"])
    goes_on_after_a_refusal(program)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
