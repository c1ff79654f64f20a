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

With "keyboard" after the arguments it goes the way a keyboard user goes,
with keys sent to the focused window (xdotool) and the screen reader's events
listened to: Enter on a cookie draws, and what is heard meanwhile includes
"Please Wait" and then the fortune; Tab and Enter go Back, where the focus
is on the cookie drawn; Enter draws again. No page may open on the way.

usage: atspi_walk.py PID CATALOGUE_SOURCE OPENED_LOG [keyboard]
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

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


class Heard:
    """What a screen reader hears: the names of the objects that get the
    focus and the descriptions that change, in order."""

    EVENTS = ("object:state-changed:focused", "object:property-change:accessible-description")

    def __init__(self):
        self.said = []
        pyatspi.Registry.registerEventListener(self.on_event, *self.EVENTS)

    def register_again(self):
        """A program that set up its bridge while the listener registered can
        miss it; registering anew tells it again."""
        pyatspi.Registry.deregisterEventListener(self.on_event, *self.EVENTS)
        pyatspi.Registry.registerEventListener(self.on_event, *self.EVENTS)

    def on_event(self, event):
        if event.type.startswith("object:state-changed") and not event.detail1:
            return
        try:
            if event.type.startswith("object:property-change"):
                said = event.source.description
            else:
                said = event.source.name
        except Exception:
            said = None
        if said:
            self.said.append(said)

    def listen(self, seconds=0.0):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= deadline:
                return
            time.sleep(0.05)


def key(name):
    """One key to the focused window, pressed and released."""
    subprocess.run(["xdotool", "keydown", name, "keyup", name], check=True)


def focused(frame):
    for node in walk(frame):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def no_page_opened(opened_log, when):
    try:
        lines = open(opened_log, encoding="utf-8").read().split()
    except FileNotFoundError:
        lines = []
    if lines:
        fail(f"{when}: a page opened: {lines}")


COOKIES = ("Left cookie", "Middle cookie", "Right cookie")


def active_cookie_window(pid):
    def probe():
        frame = shown_frame(pid, lambda f: f.name == "Cookiora v1.75" and any(
            n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name in COOKIES for n in walk(f)))
        if frame is not None and frame.getState().contains(pyatspi.STATE_ACTIVE):
            return frame
        return None
    return wait_for("an active cookie window", probe, pid=pid)


def draw_by_keyboard(pid, heard, fortunes, opened_log, round_):
    """Enter on the focused cookie; returns the fortune window once the
    fortune has been heard."""
    heard.said.clear()
    key("Return")
    # Keys pressed while the cookie opens must not reach a link.
    heard.listen(1.5)
    key("Return")
    key("space")

    def fortune_heard():
        heard.listen()
        said = heard.said
        after = said[said.index("Please Wait") + 1:] if "Please Wait" in said else said
        return next((s for s in after if s in fortunes), None)

    deadline = time.monotonic() + APPEAR
    while fortune_heard() is None and time.monotonic() < deadline:
        time.sleep(0.2)
    said = list(heard.said)
    if "Please Wait" not in said:
        fail(f"draw {round_}: \"Please Wait\" was not heard; heard {said}")
    if fortune_heard() is None:
        fail(f"draw {round_}: no fortune was heard after \"Please Wait\"; heard {said}")
    print(f"draw {round_} heard:", said)
    no_page_opened(opened_log, f"draw {round_}")
    window = wait_for("the fortune window", lambda: shown_frame(
        pid, lambda f: fortune_label(f, fortunes) is not None), pid=pid)
    return window


def keyboard_round(pid, fortunes, opened_log):
    wait_for("the program on the accessibility bus", lambda: applications(pid) or None)
    cookies = active_cookie_window(pid)
    heard = Heard()
    # Tab until a cookie has the focus and its name is heard: the program's
    # events reach the listener.
    for attempt in range(16):
        heard.said.clear()
        key("Tab")
        heard.listen(1.0)
        node = focused(cookies)
        if node is not None and node.name in COOKIES and node.name in heard.said:
            break
        if attempt % 4 == 3:
            heard.register_again()
    else:
        fail(f"Tab never reached a cookie that was heard; heard {heard.said}")
    drawn = node.name
    print("cookie chosen with the keyboard:", drawn)

    fortune_window = draw_by_keyboard(pid, heard, fortunes, opened_log, 1)
    # Back, reached with Tab from the fortune, pressed with Enter.
    for _ in range(8):
        node = focused(fortune_window)
        if node is not None and node.getRole() == pyatspi.ROLE_PUSH_BUTTON and \
                node.name.replace("&", "") == "Back":
            break
        key("Tab")
        heard.listen(0.3)
    else:
        fail("Tab never reached Back")
    key("Return")
    cookies = active_cookie_window(pid)
    node = wait_for("the focus on a cookie after Back",
                    lambda: (lambda n: n if n is not None and n.name in COOKIES else None)(
                        focused(active_cookie_window(pid))), pid=pid)
    print("focus after Back:", node.name)
    if node.name != drawn:
        fail(f"after Back the focus is on {node.name!r}, not on the cookie drawn ({drawn!r})")
    no_page_opened(opened_log, "Back")

    fortune_window = draw_by_keyboard(pid, heard, fortunes, opened_log, 2)
    # Out through the exit screen, by the accessible actions.
    press(by_role_and_name(fortune_window, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
    screen = wait_for("an exit screen after Exit", lambda: shown_frame(
        pid, lambda f: any(n.getRole() == pyatspi.ROLE_CHECK_BOX for n in walk(f))), pid=pid)
    no_page_opened(opened_log, "the whole round")
    press(by_role_and_name(screen, pyatspi.ROLE_PUSH_BUTTON, "Exit"))


def main():
    pid = int(sys.argv[1])
    source = open(sys.argv[2], encoding="utf-8").read()
    fortunes = set(re.findall(r'^\s+"(.*)",$', source, re.M))
    if len(fortunes) != 156:
        fail(f"read {len(fortunes)} fortunes from the catalogue")
    pyatspi.setTimeout(CALL_TIMEOUT_MS, 60000)
    if sys.argv[4:] == ["keyboard"]:
        keyboard_round(pid, fortunes, sys.argv[3])
        return
    fortune_window = choose_cookie(pid, fortunes)
    leave(pid, fortune_window, sys.argv[3])


if __name__ == "__main__":
    main()
