"""The unpacked Debian package used as an ordinary user would use it: `veltrana MAP` started as
user nobody through /usr/bin, the map shown under its full name with no first-start wizard prompt
over it, the ReadMe opened from beside the program behind the link, a setting changed, and the
settings found in that user's configuration folder after Exit, the program's folder untouched."""

import os
import pwd
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import xdrive  # noqa: E402
from xdrive import check  # noqa: E402

WIZARD_TITLE = "Маг"
SIDE = 64
LAND_100 = (0, 190, 0)
# Menus right of "Файл": "Размер точки" then "Справки".
POINT_SIZE_MENU, HELP_MENU = 1, 5
# A fake opener stands in for the desktop's: it notes what the program asked it to open.
OPENER = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$HOME/opened\"\n"


def owned_by(path, user):
    os.chown(path, user.pw_uid, user.pw_gid)


def unpack(deb, into):
    subprocess.run(["dpkg-deb", "-x", deb, into], check=True, timeout=60)
    os.chmod(into, 0o755)


def body(deb_folder, maptool):
    if os.geteuid() != 0 or shutil.which("setpriv") is None or shutil.which("dpkg-deb") is None:
        print("skipped: needs root, setpriv and dpkg-deb")
        sys.exit(xdrive.SKIP)
    deb = next(os.path.join(deb_folder, f) for f in os.listdir(deb_folder) if f.endswith(".deb"))
    nobody = pwd.getpwnam("nobody")
    work = xdrive.scratch_dir()
    os.chmod(work, 0o755)
    root = os.path.join(work, "root")
    unpack(deb, root)
    home = os.path.join(work, "home")
    tools = os.path.join(work, "tools")
    for folder in (home, tools):
        os.mkdir(folder, 0o755)
    owned_by(home, nobody)
    with open(os.path.join(tools, "xdg-open"), "w") as f:
        f.write(OPENER)
    os.chmod(os.path.join(tools, "xdg-open"), 0o755)
    island = os.path.join(home, "island.png")
    xdrive.write_map(maptool, island, SIDE, LAND_100, 100)
    owned_by(island, nobody)
    program_folder = os.path.join(root, "usr", "lib", "veltrana")
    before = sorted(os.listdir(program_folder))

    session = xdrive.Session(
        os.path.join(root, "usr", "bin", "veltrana"), installed=True, args=[island], cwd=home,
        launch=["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"],
        env={"HOME": home, "XDG_CONFIG_HOME": "", "XDG_STATE_HOME": os.path.join(home, "state"),
             "PATH": tools + ":" + os.environ.get("PATH", "/usr/bin:/bin")})

    def steps(d):
        # A first start with a map given: the map opens and the wizard does not greet the user.
        d.find_window(island)
        time.sleep(1)
        check(not d.has_window(WIZARD_TITLE), "the wizard's start prompt shows over the map")
        session.menu(HELP_MENU, 1)
        opened = os.path.join(home, "opened")
        deadline = time.time() + 10
        while not os.path.exists(opened) and time.time() < deadline:
            time.sleep(0.2)
        check(os.path.exists(opened), "the ReadMe was not handed to the opener")
        with open(opened) as f:
            target = f.read().strip()
        check(target.removeprefix("file://") == os.path.join(program_folder, "ReadMe.txt"),
              f"the opener got {target!r}")
        session.menu(POINT_SIZE_MENU, 1)  # "3х3"
        session.exit()

    session.run(steps)

    def checks():
        ini = os.path.join(home, ".config", "Veltrana", "Veltrana.ini")
        xdrive.check_settings(ini, ["[Optins]", "pointSz=3"])
        check(os.stat(ini).st_uid == nobody.pw_uid, "the settings file is not the user's")
        check(sorted(os.listdir(program_folder)) == before, "the program's folder changed")
        shutil.rmtree(work)

    session.check(checks)


if __name__ == "__main__":
    xdrive.run_test(lambda: body(sys.argv[1], sys.argv[2]))
