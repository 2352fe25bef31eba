#!/usr/bin/python3
"""A season file on the command line, as the desktop's "open with" passes it:

    open_from_command_line.py PROGRAM RUNNER DATA_DIRECTORY

A journal written by the runner (RUNNER --journal) is opened by PROGRAM JOURNAL: the main window
shows the season's last day and Next Day plays on from it, while the file itself, handed in from
elsewhere, stays as it was. The same journal damaged by hand is refused with its file and line,
and the program goes on to a new season without touching the file.

The windows are read over the AT-SPI bus in a world of the check's own, as kill_and_resume.py
reads them.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_tree  # noqa: E402
import kill_and_resume as k  # noqa: E402
from check_tree import find, press  # noqa: E402

import pyatspi  # noqa: E402

SCRIPT = "seed 5\nlogin Ann Lee\nchoose grain\nnext 6\n"


def fail(message):
    sys.exit(f"open_from_command_line: {message}")


k.fail = fail  # the shared waits tell their failures under this check's name


def read(path):
    with open(path, "rb") as f:
        return f.read()


def shown_day(app):
    """The day label of the main window, "Tue 3/12/85"."""
    labels = [t.split(": ", 1)[1] for t in k.day_label(app)]
    days = [t for t in labels if t.count("/") == 2]
    return days[0] if days else None


def run():
    program, runner, data = sys.argv[1], sys.argv[2], sys.argv[3]
    work = tempfile.TemporaryDirectory()
    seasons = tempfile.TemporaryDirectory()
    script = os.path.join(work.name, "season.script")
    journal = os.path.join(work.name, "Ann-Lee.farmrisk")
    with open(script, "w", encoding="utf-8") as f:
        f.write(SCRIPT)
    played = subprocess.run([runner, "--data", data, "--journal", journal, script],
                            capture_output=True, text=True,
                            env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0",
                                     QT_QPA_PLATFORM="offscreen"))
    if played.returncode != 0:
        fail(f"the runner did not play the season: {played.stderr}")
    last_day = [l.split("day ", 1)[1] for l in played.stdout.splitlines()
                if l.startswith("  day ")][-1]
    handed_in = read(journal)
    damaged = os.path.join(work.name, "Ann-Lee-edited.farmrisk")
    with open(damaged, "wb") as f:
        f.write(handed_in + b"frobnicate  # Tue\n")
    damaged_line = handed_in.count(b"\n") + 1
    damaged_text = read(damaged)

    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", ASAN_OPTIONS="detect_leaks=0",
               XDG_DATA_HOME=seasons.name)

    # The season opened from the command line, at its last day, and played on.
    proc = subprocess.Popen([program, data, journal], env=env)
    try:
        app = check_tree.wait_for_program(proc)
        k.main_window(app)
        day = k.wait(app, f"the season's last day {last_day} on display",
                     lambda: shown_day(app) if shown_day(app) == last_day else None)
        k.play_days(app, 1)
        if shown_day(app) == day:
            fail(f"Next Day did not play on from {day}")
    finally:
        proc.kill()
        proc.wait()
    if read(journal) != handed_in:
        fail("the season file opened from the command line was written to")

    # A damaged season file: told by file and line, then a new season's introduction; a season
    # file that is not there: told, and not taken for the data directory. (A data location of
    # their own: the season killed above would be offered for resume first.)
    missing = os.path.join(work.name, "handed-in-late.farmrisk")
    for path, told in ((damaged, f"{damaged} line {damaged_line}: unknown command 'frobnicate'"),
                       (missing, f"The season cannot be opened:  {missing}: ")):
        fresh = tempfile.TemporaryDirectory()
        proc = subprocess.Popen([program, data, path], env=dict(env, XDG_DATA_HOME=fresh.name))
        try:
            app = check_tree.wait_for_program(proc)
            k.answer(app, told, "OK")
            k.wait(app, "the introduction of a new season",
                   lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Continue"))
            time.sleep(0.5)
        finally:
            proc.kill()
            proc.wait()
    if read(damaged) != damaged_text:
        fail("the damaged season file was written to")
    if os.path.exists(missing):
        fail("a season file that was not there was made")
    print(f"open_from_command_line: opened at {last_day} and played on; the damaged file told "
          f"at line {damaged_line} and left as it was")
    return 0


def main():
    if os.environ.get("CHECK_TREE_INSIDE") != "1":
        return check_tree.run_in_own_session_of(os.path.abspath(__file__))
    return run()


if __name__ == "__main__":
    sys.exit(main())
