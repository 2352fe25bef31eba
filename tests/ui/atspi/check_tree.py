#!/usr/bin/python3
"""Reads the desktop program the way a screen reader does: over the AT-SPI bus.

Starts the program on the bundled data, plays the start-up through the accessible tree alone
(the introduction's Continue, the login by name, the mission notice), then reads the main window
and the Trade window and fails on every control a screen reader would announce without a name.

    check_tree.py PROGRAM DATA_DIRECTORY

It makes its own world first, so that runs side by side never meet: an X server (Xvfb on a
display number the server picks itself), a runtime directory (where the accessibility bus puts
its socket, and the program its season journals) and a session bus (dbus-run-session), and then runs itself again inside them.
"""
import os
import random
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi

# The roles a player acts on or reads a value from: each must carry a name of its own.
NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_IMAGE,
}
# A list's, a table's or a text's own scroll bars are announced with it.
SCROLLING_ROLES = {pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TEXT, pyatspi.ROLE_TREE,
                   pyatspi.ROLE_SCROLL_PANE}
TIMEOUT = 60.0


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a window that closed while it was read
        return []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def wait_for(what, find, process=None):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        if process is not None and process.poll() is not None:
            sys.exit(f"check_tree: the program ended with status {process.returncode} "
                     f"before {what} appeared")
        time.sleep(0.2)
    sys.exit(f"check_tree: never appeared: {what}")


def wait_for_program(process):
    """The program's application on the accessibility bus, once it shows itself there.

    On a loaded machine a fresh X server now and then refuses the program's first connection
    ("could not connect to display", and Qt gives up), though the server answers a moment
    later. A program that ends before it ever shows itself is therefore tried again in a new
    world, a few times, before it counts as a fault; a fault of the program itself fails every
    try."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = application(process.pid)
        if found is not None:
            return found
        if process.poll() is not None:
            print(f"check_tree: the program ended with status {process.returncode} before it "
                  "showed itself on the accessibility bus", file=sys.stderr)
            sys.exit(LOST_X_SERVER)
        time.sleep(0.2)
    sys.exit("check_tree: never appeared: the program on the accessibility bus")


def application(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRole() == role and (name is None or node.name == name) and showing(node):
            return node
    return None


def window(app, title):
    for node in children(app):
        if node is not None and node.name == title and showing(node):
            return node
    return None


def press(node):
    node.queryAction().doAction(0)


def type_into(root, name, text):
    entry = wait_for(f"text box {name}", lambda: find(root, pyatspi.ROLE_TEXT, name))
    entry.queryEditableText().setTextContents(text)


def nameless(root):
    """The controls in root that a screen reader would announce by their role alone."""
    found = []

    def visit(node, parent_role, path):
        role = node.getRole()
        here = f"{path}/{node.getRoleName()}"
        needs = role in NAMED_ROLES or node.getState().contains(pyatspi.STATE_FOCUSABLE)
        if role == pyatspi.ROLE_SCROLL_BAR and parent_role in SCROLLING_ROLES:
            needs = False
        if needs and showing(node) and not node.name.strip():
            found.append(here)
        for child in children(node):
            if child is not None:
                visit(child, role if role != pyatspi.ROLE_FILLER else parent_role,
                      f"{here}[{node.name}]" if node.name else here)

    visit(root, None, "")
    return found


# The exit status of an inner run whose program never reached its X server: the outer run tries
# again in a world of its own (see wait_for_program).
LOST_X_SERVER = 75


def x_socket(display):
    return f"/tmp/.X11-unix/X{display.lstrip(':')}"


def x_server_answers(display):
    """True once the server at display accepts a connection on its socket in /tmp."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(x_socket(display))
            return True
        except OSError:
            return False


def start_x_server():
    """An Xvfb on a free display; returns the server and its display name.

    The display number is drawn at random from a wide range rather than the lowest free one:
    a server started just as another on the lowest number shuts down can lose its socket to the
    other's clean-up (its clients then cannot connect), and X servers of other runs on the same
    machine come and go on the low numbers. The socket is tried until it answers; a server that
    does not come up is started again on another number."""
    for _attempt in range(10):
        display = f":{random.randint(200, 9999)}"
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", display, "-displayfd", str(write_end), "-screen", "0",
                                   "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                  stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            named = pipe.readline().strip()
        deadline = time.monotonic() + 10
        while named and server.poll() is None and time.monotonic() < deadline:
            if x_server_answers(display):
                return server, display
            time.sleep(0.1)
        server.kill()
        server.wait()
    sys.exit("check_tree: the X server did not start")


def run_in_own_session_of(script):
    """Runs script again inside a world of its own; returns its exit status."""
    for attempt in range(3):
        server, display = start_x_server()
        try:
            with tempfile.TemporaryDirectory(prefix="check-tree-") as runtime:
                # A home of its own too: no season journal left by an earlier run offers a resume.
                env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, HOME=runtime,
                           XDG_DATA_HOME=os.path.join(runtime, "data"),
                           XDG_CONFIG_HOME=os.path.join(runtime, "config"),
                           CHECK_TREE_INSIDE="1")
                status = subprocess.call(["dbus-run-session", "--", sys.executable,
                                          script, *sys.argv[1:]], env=env)
        finally:
            server.terminate()
            server.wait()
        if status != LOST_X_SERVER:
            return status
        if attempt < 2:
            print("check_tree: trying again in a new world", file=sys.stderr)
    print("check_tree: the program never showed itself, in three worlds", file=sys.stderr)
    return 1


def main():
    if os.environ.get("CHECK_TREE_INSIDE") != "1":
        return run_in_own_session_of(os.path.abspath(__file__))
    program, data = sys.argv[1], sys.argv[2]
    # A data location of its own: the program saves every season there as it is played, and the
    # journal of the season this check kills would be offered for resume at the next start.
    seasons = tempfile.TemporaryDirectory()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", ASAN_OPTIONS="detect_leaks=0",
               XDG_DATA_HOME=seasons.name)
    proc = subprocess.Popen([program, data], env=env)
    failures = []
    try:
        app = wait_for_program(proc)
        # The start-up, as a screen-reader user goes through it.
        press(wait_for("the introduction's Continue",
                       lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Continue")))
        login = wait_for("the Login window", lambda: window(app, "Login"))
        type_into(login, "First Name", "kernel")
        type_into(login, "Last Name", "7853")
        press(find(login, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        mission = wait_for("the mission notice",
                           lambda: next((w for w in children(app)
                                         if w is not None and w.name == "FarmRisk"
                                         and find(w, pyatspi.ROLE_PUSH_BUTTON, "OK")), None))
        press(find(mission, pyatspi.ROLE_PUSH_BUTTON, "OK"))

        main_window = wait_for("the main window with its controls",
                               lambda: next((w for w in children(app)
                                             if w is not None and w.name == "FarmRisk"
                                             and find(w, pyatspi.ROLE_PUSH_BUTTON, "Trade")),
                                            None))
        failures += [f"FarmRisk: {p}" for p in nameless(main_window)]
        press(find(main_window, pyatspi.ROLE_PUSH_BUTTON, "Trade"))
        trade = wait_for("the Trade window", lambda: window(app, "Trade"))
        failures += [f"Trade: {p}" for p in nameless(trade)]
        for path in failures:
            print(f"nameless control: {path}")
        print(f"check_tree: main window and Trade window read, {len(failures)} nameless controls")
    finally:
        proc.kill()
        proc.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
