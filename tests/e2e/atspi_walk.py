"""Walks Cookiora's accessibility tree over AT-SPI, as a screen reader would:
checks that every control a user can act on has a role and a name, chooses
the middle cookie through its accessible action, and reads the fortune back.

Then it leaves through the fortune window's Exit button, ticks the exit
screen's check box through its accessible action (which must open the home
page once and leave the box unticked), checks that the refer-a-friend fields
have names of their own, and ends the program with the exit screen's Exit.

Every wait asks the bus afresh: the application and its frames are looked up
again on each poll, since windows (the fortune window, the exit screen) are
made after the walk starts, and an object or a reply that a busy program
drops counts as "not yet" until the wait's deadline. The deadlines are long
enough for a loaded machine; a wait that runs out still fails.

usage: atspi_walk.py PID CATALOGUE_SOURCE OPENED_LOG
"""
import re
import sys
import time

import pyatspi

ACTIONABLE = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_LINK,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_MENU,
    pyatspi.ROLE_TEXT,
}

# Seconds a wait may take. The program answers in well under one; a machine
# busy with builds can hold it up for many.
APPEAR = 60
# A call to the program that gets no answer in this many milliseconds fails
# (libatspi's own default is 800, short for a loaded machine).
CALL_TIMEOUT_MS = 10000


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def applications(pid):
    """The program's application objects as the bus lists them now. A program
    that registered again (its bridge reconnected) may be listed twice."""
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            found.append(app)
    return found


def frames(pid):
    """The program's top-level frames as they are now."""
    found = []
    for app in applications(pid):
        for i in range(app.childCount):
            frame = app.getChildAtIndex(i)
            if frame is not None:
                found.append(frame)
    return found


def describe(pid):
    """What the bus shows of the program, for a failure's message."""
    lines = []
    try:
        for frame in frames(pid):
            labels = [n.name for n in walk(frame) if n.getRole() == pyatspi.ROLE_LABEL]
            lines.append(f"  frame {frame.name!r} showing={showing(frame)} labels={labels}")
    except Exception as e:
        lines.append(f"  (the tree could not be read: {e})")
    return "\n".join(lines) or "  no frames"


def wait_for(what, probe, limit=APPEAR, pid=None):
    """Polls probe() until it returns something; fails after limit seconds,
    showing the program's frames when pid is given."""
    deadline = time.monotonic() + limit
    error = None
    while True:
        try:
            found = probe()
        except Exception as e:  # a frame that went away, a reply that timed out
            found, error = None, e
        if found is not None:
            return found
        if time.monotonic() > deadline:
            fail(f"waited {limit} s in vain for {what}" + (f" (last error: {error})" if error else "")
                 + (f"; the program's frames:\n{describe(pid)}" if pid is not None else ""))
        time.sleep(0.2)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def shown_frame(pid, test):
    """The first showing frame of the program for which test(frame) holds."""
    for frame in frames(pid):
        if showing(frame) and test(frame):
            return frame
    return None


def check_named(frame, what):
    for node in walk(frame):
        if node.getRole() in ACTIONABLE and showing(node) and not node.name.strip():
            fail(f"{what}: a {node.getRoleName()} without a name")


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = next((i for i, n in enumerate(names) if n.lower() in ("press", "click", "toggle")), None)
    if index is None:
        fail(f"{node.name}: no press action among {names}")
    action.doAction(index)


def fortune_label(frame, fortunes):
    for node in walk(frame):
        if node.getRole() == pyatspi.ROLE_LABEL and node.name in fortunes and showing(node):
            return node
    return None


def by_role_and_name(frame, role, name):
    for node in walk(frame):
        if node.getRole() == role and node.name.replace("&", "") == name:
            return node
    fail(f"no {role} named {name!r}")


def choose_cookie(pid, fortunes):
    wait_for("the program on the accessibility bus", lambda: applications(pid) or None)
    cookies = wait_for("a shown cookie window",
                       lambda: shown_frame(pid, lambda f: f.name == "Cookiora v1.75"), pid=pid)
    check_named(cookies, "cookie window")
    buttons = {n.name: n for n in walk(cookies) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    for name in ("Left cookie", "Middle cookie", "Right cookie"):
        if name not in buttons:
            fail(f"no button named {name!r}; buttons: {sorted(buttons)}")
    press(buttons["Middle cookie"])

    # The fortune window is made and shown after the press (a short wait is
    # part of the draw), so it is looked for among the frames as they become.
    fortune_window = wait_for(
        "the fortune to be read back",
        lambda: shown_frame(pid, lambda f: fortune_label(f, fortunes) is not None), pid=pid)
    print("fortune read back:", fortune_label(fortune_window, fortunes).name)
    check_named(fortune_window, "fortune window")
    return fortune_window


def leave(pid, fortune_window, opened_log):
    press(by_role_and_name(fortune_window, pyatspi.ROLE_PUSH_BUTTON, "Exit"))

    def exit_screen(frame):
        return any(n.getRole() == pyatspi.ROLE_CHECK_BOX for n in walk(frame))

    screen = wait_for("an exit screen after Exit",
                      lambda: shown_frame(pid, exit_screen), pid=pid)
    check_named(screen, "exit screen")
    names = {n.name for n in walk(screen) if n.getRole() == pyatspi.ROLE_TEXT}
    for field in ("Your name", "Your e-mail address", "Friend's name",
                  "Friend's e-mail address", "Your message to your friend"):
        if field not in names:
            fail(f"no text field named {field!r}; fields: {sorted(names)}")

    box = by_role_and_name(screen, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit Zorvane Now")
    press(box)

    def opened():
        try:
            return open(opened_log, encoding="utf-8").read().split() or None
        except FileNotFoundError:
            return None

    wait_for("the check box to open a page", opened, limit=APPEAR)
    # A second opening would come soon after the first.
    time.sleep(0.5)
    lines = opened()
    if len(lines) != 1:
        fail(f"the check box opened {lines}")
    if box.getState().contains(pyatspi.STATE_CHECKED):
        fail("the check box stayed ticked")
    print("check box opened:", lines[0])
    press(by_role_and_name(screen, pyatspi.ROLE_PUSH_BUTTON, "Exit"))


def main():
    pid = int(sys.argv[1])
    source = open(sys.argv[2], encoding="utf-8").read()
    fortunes = set(re.findall(r'^\s+"(.*)",$', source, re.M))
    if len(fortunes) != 156:
        fail(f"read {len(fortunes)} fortunes from the catalogue")
    pyatspi.setTimeout(CALL_TIMEOUT_MS, 60000)
    fortune_window = choose_cookie(pid, fortunes)
    leave(pid, fortune_window, sys.argv[3])


if __name__ == "__main__":
    main()
