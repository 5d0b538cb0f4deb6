"""The keyboard mode as a screen reader hears it, through AT-SPI.

Starts the program with --keyboard, listens on the accessibility bus as Orca does
(focus, name and showing events), presses keys with xdotool as a pupil would, and
checks what the reader is told: the caption, the first question, the focused
cell's name at levels 1 and 5, the grade and the question after an answer, the
level after a change, the focus going from picture to picture, the information as
a dialog, the tab strip; with --procvicovani besides, the verdict, the pressed cell
and where the asked element was after a miss, and the next question when the
window's timer elapses; and that without the option the window is as before.

Usage: keyboard_atspi_test.py PROGRAM (on a display and a D-Bus session of its
own: x_session.sh).
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 30  # seconds for anything to arrive; a slow machine only waits longer

CAPTION_START = "Ovládání klávesnicí"
WINDOW_NAME = "Periodická tabulka"


class Reader:
    """What a screen reader receives: the events it listens to, in order."""

    def __init__(self):
        self.events = []
        for kind in (
            "object:state-changed:focused",
            "object:state-changed:showing",
            "object:property-change:accessible-name",
        ):
            pyatspi.Registry.registerEventListener(self._keep, kind)
        # Wakes the loop below now and then, so that a deadline is seen.
        GLib.timeout_add(50, lambda: True)

    def _keep(self, event):
        try:
            role = event.source.getRole()
            name = event.source.name
            focused = event.source.getState().contains(pyatspi.STATE_FOCUSED)
            if role == pyatspi.ROLE_NOTIFICATION:
                # Orca reads a notification by the labels inside it that show
                # and label nothing else.
                name = (name, " ".join(
                    child.name for child in event.source
                    if child.getRole() == pyatspi.ROLE_LABEL and not child.getRelationSet()
                    and child.getState().contains(pyatspi.STATE_SHOWING)))
        except Exception:  # the object may be gone by now
            return
        self.events.append((event.type, role, event.detail1, name, focused))

    def wait(self, what, found):
        """Runs the event loop until found() returns something, and returns it."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            result = found()
            if result:
                return result
            context.iteration(True)
        fail("no %s within %d s; events seen:\n  %s"
             % (what, TIMEOUT, "\n  ".join(map(repr, self.events[-30:]))))
        return None

    def take(self):
        taken, self.events = self.events, []
        return taken

    def focused_name(self, expected):
        """The name of the picture's cell once it has the focus with this name, said
        by a focus event or, on the focused cell, by a name change."""
        def found():
            for kind, role, detail, name, focused in self.events:
                if role != pyatspi.ROLE_TABLE_CELL or name != expected:
                    continue
                if kind.startswith("object:state-changed:focused") and detail == 1:
                    return name
                if kind.startswith("object:property-change:accessible-name") and focused:
                    return name
            return None
        return self.wait("focused cell named %r" % expected, found)

    def announced(self, pattern):
        """The text of a notification shown, matching the pattern."""
        def found():
            for kind, role, detail, name, _ in self.events:
                if kind.startswith("object:state-changed:showing") \
                        and role == pyatspi.ROLE_NOTIFICATION:
                    check(detail == 1, "a notification hides: a reader would read it again")
                    if re.fullmatch(pattern, name[0]):
                        check(name[1] == name[0], "its labels read %r, its name %r" % name[::-1])
                        return name[0]
            return None
        return self.wait("announcement matching %r" % pattern, found)


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    raise SystemExit(1)


def check(condition, message):
    if not condition:
        fail(message)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def application(reader, pid):
    def found():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    return reader.wait("program on the accessibility bus", found)


def question_label(app):
    """The question line as the reader finds it in the window (not in what was
    announced)."""
    label = pyatspi.findDescendant(
        app, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.name.startswith("Označte prvek")
        and o.parent.getRole() != pyatspi.ROLE_NOTIFICATION)
    check(label is not None, "no question line in the window")
    return label.name


def start(reader, program, *options):
    """The program, on the accessibility bus, its window given the keyboard as a
    desktop gives it; returns the process, its application and its window."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    proc = subprocess.Popen([program, *options], env=env)
    app = application(reader, proc.pid)
    # A window in the mode; Qt's filler for a plain top-level widget without it.
    frame = reader.wait("the window", lambda: next(
        (w for w in app if w is not None and w.getRole() in (
            pyatspi.ROLE_FRAME, pyatspi.ROLE_FILLER)), None))
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(proc.pid)],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    return proc, app, frame


def stop(proc):
    proc.terminate()
    proc.wait(TIMEOUT)


def focused_object(reader, what, accept):
    """The object that a focus event gives the focus to, once accept(it) holds."""
    def found():
        for kind, role, detail, name, _ in reader.events:
            if kind.startswith("object:state-changed:focused") and detail == 1 \
                    and accept(role, name):
                return role, name
        return None
    return reader.wait(what, found)


def keyboard_mode(reader, program):
    proc, app, frame = start(reader, program, "--keyboard")
    try:
        # The caption says the mode; the window's accessible name is short, read
        # again each time the focus comes back to the window.
        window = subprocess.run(["xdotool", "search", "--pid", str(proc.pid)], check=True,
                                capture_output=True, text=True).stdout.split()[0]
        caption = subprocess.run(["xdotool", "getwindowname", window], check=True,
                                 capture_output=True, text=True).stdout.strip()
        check(caption.startswith(CAPTION_START), "the caption %r does not say the mode" % caption)
        check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == WINDOW_NAME,
              "the window is named %r" % frame.name)

        # Level 1: the first question is said (again, once the program reached the
        # accessibility bus), and the picture has the focus and names hydrogen's cell.
        first = reader.announced(r"Typ dne: .+ Označte prvek \S+")
        check(first.endswith(question_label(app)), "the first question said is %r" % first)
        reader.focused_name("H, číslo 1, 1. perioda, 1. skupina")
        reader.take()
        key("Right")
        reader.focused_name("He, číslo 2, 1. perioda, 18. skupina")

        # An answer: the verdict, the grade and the new question, which the
        # question line then shows.
        reader.take()
        key("Return")
        said = reader.announced(r"(Správně|Špatně)\. Hodnocení [^.]+\. Označte prvek \S+")
        question = question_label(app)
        check(said.endswith(question),
              "announced %r, but the question line says %r" % (said, question))

        # Four levels on: each one said; level 5 names the position alone.
        reader.take()
        key("ctrl+Tab", "ctrl+Tab", "ctrl+Tab", "ctrl+Tab")
        reader.announced(r"Úroveň 5: Superman\. Označte prvek \S+")
        reader.focused_name("1. perioda, 18. skupina")
        # The focus went from picture to picture (each passing it on to its cell)
        # and nowhere else on the way, each cell named by its own level's text as
        # the focus came.
        passed = [(role, name) for kind, role, detail, name, _ in reader.events
                  if kind.startswith("object:state-changed:focused") and detail == 1
                  and role != pyatspi.ROLE_TABLE]
        expected = [(pyatspi.ROLE_TABLE_CELL, name) for name in (
            "číslo 2, 1. perioda, 18. skupina", "1. perioda, 18. skupina",
            "1. perioda, 18. skupina", "1. perioda, 18. skupina")]
        # A level whose cell had not been reported before the next key came is
        # passed over (a reader would have been cut off there anyway): the focus
        # goes through the levels in order and ends on the last.
        remaining = list(expected)
        for step in passed:
            check(step in remaining, "the focus passed over %r" % passed)
            remaining = remaining[remaining.index(step) + 1:]
        check(passed and passed[-1] == expected[-1] and len(passed) >= 2,
              "the focus passed over %r" % passed)
        renamed = [name for kind, role, _, name, focused in reader.events
                   if kind.startswith("object:property-change:accessible-name")
                   and role == pyatspi.ROLE_TABLE_CELL and focused]
        check(not renamed, "a focused picture was renamed after the focus came: %r" % renamed)
        reader.take()
        key("Down")
        reader.focused_name("2. perioda, 18. skupina")

        # The information is an ordinary dialog: its OK button has the focus, and
        # closing it gives the focus back to the cell.
        reader.take()
        key("Menu")
        focused_object(reader, "the information's OK button",
                       lambda role, name: role == pyatspi.ROLE_PUSH_BUTTON and name == "OK")
        check(pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_ALERT
                                     and o.getState().contains(pyatspi.STATE_ACTIVE)) is not None,
              "no dialog is active")
        reader.take()
        key("Return")
        reader.focused_name("2. perioda, 18. skupina")

        # The tab strip is next in the focus chain; its arrows change the level.
        reader.take()
        key("Tab")
        focused_object(reader, "the tab strip",
                       lambda role, name: role == pyatspi.ROLE_PAGE_TAB_LIST)
        reader.take()
        key("Left")
        focused_object(reader, "the tab of level 4",
                       lambda role, name: role == pyatspi.ROLE_PAGE_TAB and name == "Expert")
        reader.announced(r"Úroveň 4: Expert\. Označte prvek \S+")
    finally:
        stop(proc)


def practice_mode(reader, program):
    """With the practice mode a miss is said whole: the verdict, the cell pressed,
    where the asked element was and the grade; the next question comes by itself."""
    proc, app, frame = start(reader, program, "--keyboard", "--procvicovani")
    try:
        check(frame.name == "Procvičování – Periodická tabulka",
              "the window %r does not say that it practises, shortly" % frame.name)
        reader.announced(r"Typ dne: .+ Označte prvek \S+")
        asked = question_label(app).split()[-1]
        pressed = "vodík"
        if asked == pressed:  # the cursor starts on hydrogen: helium is then the miss
            reader.take()
            key("Right")
            reader.focused_name("He, číslo 2, 1. perioda, 18. skupina")
            pressed = "helium"
        reader.take()
        key("Return")
        reader.announced(r"Špatně\. Označili jste %s\. %s .+\. Hodnocení nedostatečně"
                         % (pressed, re.escape(asked[0].upper() + asked[1:])))
        reader.announced(r"Označte prvek \S+")  # the next question, which the miss is not
    finally:
        stop(proc)


def without_the_mode(reader, program):
    """Without the option the window is as it always was: its caption, the first
    control of its focus chain focused, the pictures not focusable, nothing that
    announces."""
    proc, app, frame = start(reader, program)
    try:
        check(not frame.name.startswith(CAPTION_START), "the caption %r says the mode" % frame.name)
        role, name = focused_object(reader, "the first control focused", lambda r, n: True)
        check(role != pyatspi.ROLE_IMAGE, "a picture has the focus without the mode")
        for found in pyatspi.findAllDescendants(app, lambda o: o.getRole() in (
                pyatspi.ROLE_IMAGE, pyatspi.ROLE_NOTIFICATION)):
            check(found.getRole() != pyatspi.ROLE_NOTIFICATION, "a notification without the mode")
            check(not found.getState().contains(pyatspi.STATE_FOCUSABLE),
                  "a focusable picture without the mode")
    finally:
        stop(proc)


def main():
    program = sys.argv[1]
    reader = Reader()  # listening before the program starts, as a reader would be
    keyboard_mode(reader, program)
    reader.take()
    practice_mode(reader, program)
    reader.take()
    without_the_mode(reader, program)
    print("keyboard mode heard through AT-SPI: ok")


if __name__ == "__main__":
    main()
