#!/usr/bin/python3
"""A season outlives a killed program: plays days in the desktop program through its windows,
buys a futures contract through the Trade window (the margin deposited in Account Management
first), kills it with SIGKILL, starts it again, takes up the resume offer and compares the season.

    kill_and_resume.py PROGRAM DATA_DIRECTORY

The windows are driven and read over the AT-SPI bus, as a screen reader does, in a world of the
check's own (X server, session bus, home and data location): see check_tree.py. What is compared
is what the player reads: the main window (the day, the market panel), the Financial Position,
the Trading Log and the Account Management windows.
"""
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_tree  # noqa: E402
from check_tree import children, find, press, showing, type_into, walk, window  # noqa: E402

import pyatspi  # noqa: E402

DAYS_PLAYED = 4


def fail(message):
    sys.exit(f"kill_and_resume: {message}")


def on_display(app):
    """The program's windows on display with their buttons, and what a message says, for a
    failure's message."""
    def shown(w):
        buttons = [n.name for n in walk(w)
                   if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)]
        said = [n.name for n in walk(w) if n.getRole() == pyatspi.ROLE_LABEL and showing(n)]
        text = f"{w.name} [" + ", ".join(buttons) + "]"
        return text + (": " + " ".join(said) if said and len(buttons) <= 2 else "")
    return "; ".join(shown(w) for w in children(app) if w is not None and showing(w))


def wait(app, what, look):
    """wait_for, telling on failure what the program had on display instead."""
    deadline = time.monotonic() + check_tree.TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = look()
        except Exception:  # a window that closed while it was read
            found = None
        if found is not None:
            return found
        time.sleep(0.2)
    fail(f"never appeared: {what}; on display: {on_display(app)}")


def application(pid):
    """The program on the bus. The killed program may still be listed on the desktop for a while,
    and reading it fails: each application is read on its own."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def start(program, data, env):
    proc = subprocess.Popen([program, data], env=env)
    app = check_tree.wait_for_program(proc)
    return proc, app


def main_window(app):
    return wait(app, "the main window with its controls",
                    lambda: next((w for w in children(app)
                                  if w is not None and w.name == "FarmRisk"
                                  and find(w, pyatspi.ROLE_PUSH_BUTTON, "Trade")), None))


def message_box(app):
    """A FarmRisk message on display (not the main window): its window, or None."""
    try:
        return find_message_box(app)
    except Exception:  # a window that closed while it was read
        return None


def find_message_box(app):
    for w in children(app):
        if (w is not None and showing(w) and w.name == "FarmRisk"
                and find(w, pyatspi.ROLE_PUSH_BUTTON, "Trade") is None
                and find(w, pyatspi.ROLE_PUSH_BUTTON, "OK") is not None):
            return w
    return None


def texts(root):
    """What a reader reads in root, in tree order: every showing node's role and name, and the
    contents of its text boxes."""
    seen = []
    for node in walk(root):
        if not showing(node):
            continue
        entry = f"{node.getRoleName()}: {node.name}"
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
            try:
                t = node.queryText()
                entry += " = " + t.getText(0, t.characterCount)
            except NotImplementedError:
                pass
        seen.append(entry)
    return seen


def read_window(app, main, button, title):
    """Presses the main window's button, reads the window it opens and closes that window."""
    press(find(main, pyatspi.ROLE_PUSH_BUTTON, button))
    w = wait(app, f"the {title} window", lambda: window(app, title))
    time.sleep(0.5)  # the window fills its grids once it is on display
    read = texts(w)
    press(find(w, pyatspi.ROLE_PUSH_BUTTON, "Close"))
    wait(app, f"the {title} window to close",
             lambda: None if window(app, title) is not None else True)
    return read


def the_season(app):
    """The season as the player reads it."""
    main = main_window(app)
    season = {"main window": [t for t in texts(main) if not t.startswith("menu")]}
    season["Financial Position"] = read_window(app, main, "Status", "Financial Position")
    season["Trading Log"] = read_window(app, main, "Log", "Trading Log")
    season["Account Management"] = read_window(app, main, "Bank", "Account Management")
    return season


def day_label(app):
    main = main_window(app)
    return [t for t in texts(main) if t.startswith("label")]


def play_days(app, days):
    """Presses Next Day, answering every message a day brings with OK."""
    for _ in range(days):
        before = day_label(app)
        press(find(main_window(app), pyatspi.ROLE_PUSH_BUTTON, "Next Day"))
        deadline = time.monotonic() + check_tree.TIMEOUT
        while time.monotonic() < deadline:
            box = message_box(app)
            if box is not None:
                press(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
                time.sleep(0.3)
                continue
            if day_label(app) != before:
                break
            time.sleep(0.2)
        else:
            fail("Next Day never moved the day on")
        time.sleep(0.3)
        while (box := message_box(app)) is not None:
            press(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
            time.sleep(0.3)


def answer(app, part, button):
    """Waits for the message or question whose text holds part and presses its button."""
    def look():
        for w in children(app):
            if w is None or not showing(w):
                continue
            b = find(w, pyatspi.ROLE_PUSH_BUTTON, button)
            if b is not None and any(part in t for t in texts(w)):
                return b
        return None
    press(wait(app, f"the message \"{part}\"", look))
    time.sleep(0.3)


def window_closed(app, title):
    wait(app, f"the {title} window to close",
         lambda: None if window(app, title) is not None else True)


def buy_one_futures_contract(app):
    """Margin money moved in Account Management, then one futures contract of the displayed month
    bought in the Trade window, as the player does it."""
    main = main_window(app)
    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Bank"))
    bank = wait(app, "the Account Management window", lambda: window(app, "Account Management"))
    press(find(bank, pyatspi.ROLE_PUSH_BUTTON, "Deposit in Margin"))
    type_into(bank, "Amount", "5000")
    press(wait(app, "the amount's OK", lambda: find(bank, pyatspi.ROLE_PUSH_BUTTON, "OK")))
    answer(app, "Are you sure you want to transfer $5,000.00", "Yes")
    press(find(bank, pyatspi.ROLE_PUSH_BUTTON, "Close"))
    window_closed(app, "Account Management")

    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Trade"))
    trade = wait(app, "the Trade window", lambda: window(app, "Trade"))
    buy = wait(app, "the Buy option", lambda: find(trade, pyatspi.ROLE_RADIO_BUTTON, "Buy"))
    press(buy)
    # The option is clicked a moment after the press, as a click the player sees.
    wait(app, "the Buy option chosen",
         lambda: True if buy.getState().contains(pyatspi.STATE_CHECKED) else None)
    time.sleep(0.3)
    press(find(trade, pyatspi.ROLE_PUSH_BUTTON, "Execute Order"))
    answer(app, "You have entered an order to buy 1", "Yes")
    answer(app, "Your order has been executed.", "No")
    window_closed(app, "Trade")


def journal_has_bank_last(data_home):
    """True once the season's journal on disk ends with the Account Management visit, the last
    action played before the kill."""
    for path in glob.glob(os.path.join(data_home, "**", "*.farmrisk"), recursive=True):
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = [l for l in f.read().splitlines() if l and not l.startswith("#")]
        if lines and lines[-1].startswith("bank"):
            return True
    return None


def run():
    program, data = sys.argv[1], sys.argv[2]
    seasons = tempfile.TemporaryDirectory()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", ASAN_OPTIONS="detect_leaks=0",
               XDG_DATA_HOME=seasons.name)

    proc, app = start(program, data, env)
    try:
        press(wait(app, "the introduction's Continue",
                       lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Continue")))
        login = wait(app, "the Login window", lambda: window(app, "Login"))
        type_into(login, "First Name", "Ann")
        type_into(login, "Last Name", "Lee")
        press(find(login, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        # The commodity choice (its first choice taken) and the mission notice, up to the
        # main window with its controls.
        deadline = time.monotonic() + check_tree.TIMEOUT
        while time.monotonic() < deadline:
            step = window(app, "Commodity") or message_box(app)
            if step is not None:
                press(find(step, pyatspi.ROLE_PUSH_BUTTON, "OK"))
                time.sleep(0.5)
            elif any(w is not None and w.name == "FarmRisk"
                     and find(w, pyatspi.ROLE_PUSH_BUTTON, "Trade") for w in children(app)):
                break
            else:
                time.sleep(0.2)
        main_window(app)
        play_days(app, DAYS_PLAYED)
        buy_one_futures_contract(app)
        play_days(app, 1)  # the position revalued on a day after the trade
        before = the_season(app)
        wait(app, "the last action in the journal on disk",
                 lambda: journal_has_bank_last(seasons.name))
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
    if proc.returncode != -signal.SIGKILL:
        fail(f"the program ended with {proc.returncode} before it was killed")

    proc, app = start(program, data, env)
    try:
        offer = wait(app, "the resume offer",
                         lambda: next((w for w in children(app)
                                       if w is not None and showing(w)
                                       and find(w, pyatspi.ROLE_PUSH_BUTTON, "Yes")), None))
        offered = " ".join(texts(offer))
        if "Ann Lee" not in offered:
            fail(f"the resume offer does not name the player: {offered}")
        press(find(offer, pyatspi.ROLE_PUSH_BUTTON, "Yes"))
        after = the_season(app)
    finally:
        proc.kill()
        proc.wait()

    # The position bought is a row of the log: an empty log would compare equal to anything.
    positions = [t for t in before["Trading Log"] if t.startswith("table cell") and "Futures" in t]
    if len(positions) != 1:
        fail("the Trading Log before the kill shows " + str(len(positions)) +
             " futures positions, not the one bought: " + " | ".join(before["Trading Log"]))

    differences = 0
    for part, lines in before.items():
        if after[part] != lines:
            differences += 1
            print(f"{part} differs after the resume:")
            print("  before the kill: " + " | ".join(lines))
            print("  resumed:         " + " | ".join(after[part]))
    if not any("/" in t for t in before["main window"]):
        fail("the main window showed no day to compare")
    print(f"kill_and_resume: {DAYS_PLAYED + 1} days played, a futures contract bought, killed, "
          "resumed; "
          f"{len(before)} windows compared, {differences} differ")
    return 1 if differences else 0


def main():
    if os.environ.get("CHECK_TREE_INSIDE") != "1":
        return check_tree.run_in_own_session_of(os.path.abspath(__file__))
    return run()


if __name__ == "__main__":
    sys.exit(main())
