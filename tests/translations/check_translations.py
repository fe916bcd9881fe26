"""The English translation file against the code: lupdate is run over the program's sources into a
copy of the file, exactly as the update_translations target runs it but keeping what the code no
longer uses; then every text must have a finished translation and none may be left over."""

import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def fail(message):
    print(f"FAILED: {message}")
    sys.exit(1)


def main():
    lupdate, ts_file, source_list, *options = sys.argv[1:]
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch) / Path(ts_file).name
        shutil.copy(ts_file, copy)
        run = subprocess.run([lupdate, *options, f"@{source_list}", "-ts", str(copy)],
                             capture_output=True, text=True)
        report = (run.stdout + run.stderr).strip()
        print(report)
        if run.returncode != 0:
            fail(f"lupdate ended with {run.returncode}")
        # lupdate only warns about a text it cannot read (tr() on a class without the macro, a text
        # built at run time): such a text would be missing from the file.
        warnings = [line for line in report.splitlines() if "warning" in line.lower() or "error" in line.lower()]
        if warnings:
            fail("lupdate warned:\n" + "\n".join(warnings))
        root = ElementTree.parse(copy).getroot()

    problems = []
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            text = "".join(translation.itertext()) if translation is not None else ""
            if kind in ("vanished", "obsolete"):
                problems.append(f"{name}: {source!r} is no longer used by the code")
            elif kind == "unfinished" or not text.strip():
                problems.append(f"{name}: {source!r} has no finished English translation")
    if count == 0:
        fail("lupdate found no texts at all")
    if problems:
        fail("\n".join(problems) + "\n(cmake --build build --target update_translations, then translate)")
    print(f"{count} texts, each with its English translation")


if __name__ == "__main__":
    main()
