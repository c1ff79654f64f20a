"""Walks Cookiora's accessibility tree over AT-SPI, as a screen reader would:
checks that every control a user can act on has a role and a name, chooses
the middle cookie through its accessible action, and reads the fortune back.

Then it leaves through the fortune window's Exit button, ticks the exit
screen's check box through its accessible action (which must open the home
page once and leave the box unticked), checks that the refer-a-friend fields
have names of their own, and ends the program with the exit screen's Exit.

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


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def find_app(pid, limit=20.0):
    deadline = time.time() + limit
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    fail("the program never showed up on the accessibility bus")


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(app, title, limit=10.0):
    deadline = time.time() + limit
    while time.time() < deadline:
        for frame in app:
            if frame is not None and frame.name == title and showing(frame):
                return frame
        time.sleep(0.1)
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


def main():
    pid = int(sys.argv[1])
    source = open(sys.argv[2], encoding="utf-8").read()
    fortunes = set(re.findall(r'^\s+"(.*)",$', source, re.M))
    if len(fortunes) != 156:
        fail(f"read {len(fortunes)} fortunes from the catalogue")

    opened_log = sys.argv[3]
    app = find_app(pid)
    cookies = window(app, "Cookiora v1.75", 20)
    if cookies is None:
        fail("no cookie window")
    check_named(cookies, "cookie window")
    buttons = {n.name: n for n in walk(cookies) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    for name in ("Left cookie", "Middle cookie", "Right cookie"):
        if name not in buttons:
            fail(f"no button named {name!r}; buttons: {sorted(buttons)}")
    press(buttons["Middle cookie"])

    fortune_window = None
    deadline = time.time() + 12
    while fortune_window is None and time.time() < deadline:
        for frame in app:
            if frame is None or not showing(frame):
                continue
            for node in walk(frame):
                if node.getRole() == pyatspi.ROLE_LABEL and node.name in fortunes:
                    check_named(frame, "fortune window")
                    print("fortune read back:", node.name)
                    fortune_window = frame
                    break
            if fortune_window is not None:
                break
        time.sleep(0.2)
    if fortune_window is None:
        fail("the fortune was never read back")
    return fortune_window


def by_role_and_name(frame, role, name):
    for node in walk(frame):
        if node.getRole() == role and node.name.replace("&", "") == name:
            return node
    fail(f"no {role} named {name!r}")


def leave(app, fortune_window, opened_log):
    press(by_role_and_name(fortune_window, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
    deadline = time.time() + 10
    screen = None
    while screen is None and time.time() < deadline:
        for frame in app:
            if frame is not None and showing(frame) and frame is not fortune_window:
                if any(n.getRole() == pyatspi.ROLE_CHECK_BOX for n in walk(frame)):
                    screen = frame
        time.sleep(0.2)
    if screen is None:
        fail("no exit screen after Exit")
    check_named(screen, "exit screen")
    names = {n.name for n in walk(screen) if n.getRole() == pyatspi.ROLE_TEXT}
    for field in ("Your name", "Your e-mail address", "Friend's name",
                  "Friend's e-mail address", "Your message to your friend"):
        if field not in names:
            fail(f"no text field named {field!r}; fields: {sorted(names)}")

    box = by_role_and_name(screen, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit Zorvane Now")
    press(box)
    deadline = time.time() + 5
    lines = []
    while time.time() < deadline:
        try:
            lines = open(opened_log, encoding="utf-8").read().split()
        except FileNotFoundError:
            lines = []
        if lines:
            break
        time.sleep(0.1)
    time.sleep(0.5)
    lines = open(opened_log, encoding="utf-8").read().split()
    if len(lines) != 1:
        fail(f"the check box opened {lines}")
    if box.getState().contains(pyatspi.STATE_CHECKED):
        fail("the check box stayed ticked")
    print("check box opened:", lines[0])
    press(by_role_and_name(screen, pyatspi.ROLE_PUSH_BUTTON, "Exit"))


if __name__ == "__main__":
    application_pid = int(sys.argv[1])
    fortune = main()
    leave(find_app(application_pid), fortune, sys.argv[3])
