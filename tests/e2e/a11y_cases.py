#!/usr/bin/env python3
"""End-to-end cases of the window as a screen reader and the keyboard reach it,
each on a private X server of its own:

  a11y_cases.py CASE PROGRAM WORKDIR
  a11y_cases.py --list      the names of the cases, one a line

  tree            on the accessibility bus (a D-Bus session of its own, made by
                  dbus-run-session, with at-spi2-core's bus; the program with
                  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; the tree read with
                  pyatspi): the frame "Tintwell" holds the four palettes as
                  named panels with all their buttons, the clear button and
                  the link picture, 91 controls each with its role, name and a
                  press action, and nothing hidden
  actions-fill    on the bus: the fill tool, the red square and the
                  checkerboard pattern pressed through their actions, then one
                  click on the drawing area: the picture the same, pixel for
                  pixel, as when the mouse chooses them; the radio buttons'
                  checked changes and the status bar's new name are heard as
                  events
  buffer-full     on the bus: the "buffer full" box is an alert
  keyboard-fill   on the bus, the keyboard alone: Tab to the colour picker,
                  arrows to red, Space; Tab to the patterns, arrows to the
                  checkerboard, Enter; F; one click on the drawing area: the
                  fill in red and the checkerboard, and the focused square and
                  button announced on the way. Screenshots of the whole screen (import
                  -window root) with the focus mark on each palette, the clear
                  button and the link picture are left as mark-*.png

Screenshots of a failing step and the program's output are left in WORKDIR.
"""
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from full_chain import STROKE, run_the_chain_full
from layout import (AREA_SIZE, TITLE, TOOL_FILL, TOOL_FREEHAND, colour_square, in_area, on_screen, pattern_button,
                    start_pixel, tool_button)
from screen_checks import drawing_area, expect, wait_for_start_picture
from xdrive import DriveError, Image, Session, XServer, require, run_cases, wait_for

# Set in the copy of this script that runs inside its own D-Bus session.
ON_BUS = "TINTWELL_A11Y_ON_BUS"

RED = (0xFF, 0x00, 0x00)
CHECKERBOARD = 7  # the fill pattern: a pixel painted where x + y is even
FILL_AT = (410, 290)  # drawing-area point clicked with the fill tool

LEVELS = (0x00, 0x70, 0xD0, 0xFF)
TOOLS = ["paint lines", "paint ellipses", "paint rectangle", "freehand drawing", "fill area"]
WIDTHS = ["1 pixel", "2 pixels", "3 pixels", "4 pixels"]
PATTERNS = ["cross-hatch with rings", "diagonals falling to the right", "diagonals rising to the right",
            "diagonal cross-hatch", "horizontal lines", "vertical lines", "square grid", "checkerboard",
            "wide diagonals falling to the right", "wide diagonals rising to the right", "wide diagonal cross-hatch",
            "wide horizontal lines", "wide vertical lines", "wide square grid", "small diamonds", "solid"]
COLOURS = [f"red {LEVELS[i & 3]}, green {LEVELS[(i >> 2) & 3]}, blue {LEVELS[i >> 4]}" for i in range(64)]

# The palettes: panel name, its buttons' role and names.
PALETTES = [
    ("color picker", "push button", COLOURS),
    ("pen width", "radio button", WIDTHS),
    ("fill pattern", "radio button", PATTERNS),
    ("menu", "radio button", TOOLS),
]
# The frame's other children, as role and name; the hidden images are not among them.
OTHERS = [("push button", "clear all"), ("label", "pen color"), ("label", "pen width"), ("label", "fill pattern"),
          ("image", "drawing area"), ("status bar", ""), ("label", "menu"), ("label", "clear"), ("image", "pen color"),
          ("link", "visit website")]
CONTROLS = 91  # the palettes' buttons, the clear button and the link picture

LEFT_BEHIND = ("failed-step.png", "mark-*.png", "by-*.png")


class AccessibleServer(XServer):
    """The X server whose programs put their accessibility tree on the bus."""

    def env(self):
        return dict(super().env(), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


def bus_python():
    """The interpreter with the system's pyatspi: this one, or the system's own."""
    for python in (sys.executable, "/usr/bin/python3"):
        if subprocess.run([python, "-c", "import pyatspi"], capture_output=True).returncode == 0:
            return python
    raise DriveError("pyatspi is missing (Debian package python3-pyatspi); it reads the accessibility tree")


def onto_the_bus(workdir):
    """Runs this script again inside a D-Bus session of its own, where the
    program and pyatspi find the same accessibility bus. The bus's socket goes
    in a runtime folder of the case's own: where there is none, every session
    would name the same one, and cases run side by side would meet."""
    require("dbus-run-session", "dbus-daemon", "it starts the session bus")
    require("/usr/libexec/at-spi-bus-launcher", "at-spi2-core", "it starts the accessibility bus")
    os.environ[ON_BUS] = "1"
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(workdir, "bus-runtime")
    os.makedirs(os.environ["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    python = bus_python()
    os.execvp("dbus-run-session", ["dbus-run-session", "--", python, os.path.abspath(__file__), *sys.argv[1:]])


class Tree:
    """The program's accessibility tree as pyatspi reads it."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:checked",
                                               "object:state-changed:focused",
                                               "object:property-change:accessible-name")

    def _heard(self, event):
        self.events.append((event.type, event.source.getRoleName(), event.source.name, event.detail1))

    def frame(self):
        def probe():
            self.pump()
            desktop = self.pyatspi.Registry.getDesktop(0)
            desktop.clear_cache()  # an application that came after the first look is in it
            for app in desktop:
                for child in (app or []):
                    if child is not None and child.getRoleName() == "frame" and child.name == TITLE:
                        return child
            return None
        return wait_for(f"a frame named '{TITLE}' on the accessibility bus", probe, 30)

    def pump(self, seconds=0.0):
        """Lets the events that have come in reach _heard."""
        deadline = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.02)

    def hear(self, what, event, timeout=10):
        def probe():
            self.pump()
            return event in self.events
        wait_for(f"the event {event} ({what}); heard {self.events}", probe, timeout)

    def checked(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_CHECKED)

    def press(self, accessible):
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise DriveError(f"{accessible.getRoleName()} '{accessible.name}' has no press action, only {names}")
        action.doAction(names.index("Press"))


def children(accessible):
    return [c for c in accessible if c is not None]


def check_tree(tree, frame):
    """Every control where it belongs, with its role, name and press action; the
    palettes' checked states as at start. Returns the palettes by name."""
    faults = []
    seen = [(c.getRoleName(), c.name) for c in children(frame)]
    palettes = {c.name: c for c in children(frame) if c.getRoleName() == "panel"}
    want = [("panel", name) for name, _, _ in PALETTES] + OTHERS
    if sorted(seen) != sorted(want):
        faults.append(f"the frame holds {sorted(seen)}, not {sorted(want)}")
    controls = 0
    for name, role, names in PALETTES:
        buttons = children(palettes.get(name, []))
        got = [(b.getRoleName(), b.name) for b in buttons]
        if got != [(role, n) for n in names]:
            faults.append(f"the panel '{name}' holds {got}")
        for b in buttons:
            controls += b.queryAction().nActions > 0
    for c in children(frame):
        if (c.getRoleName(), c.name) in (("push button", "clear all"), ("link", "visit website")):
            controls += c.queryAction().nActions > 0
    if controls != CONTROLS:
        faults.append(f"{controls} controls with an action, not {CONTROLS}")
    for name, down in (("pen width", "1 pixel"), ("fill pattern", PATTERNS[0])):
        checked = [b.name for b in children(palettes.get(name, [])) if tree.checked(b)]
        if checked != [down]:
            faults.append(f"at start the panel '{name}' has {checked} checked, not ['{down}']")
    if any(tree.checked(b) for b in children(palettes.get("menu", []))):
        faults.append("at start a tool is checked")
    if faults:
        raise DriveError("the accessibility tree:\n  " + "\n  ".join(faults))
    return palettes


def tree_case(program, workdir):
    tree = Tree()  # the bus and its listeners first: the program then finds them at its start
    with AccessibleServer() as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)
        check_tree(tree, tree.frame())
        s.close_window()
        s.expect_exit_0("closing the window")
    return f"the frame '{TITLE}' holds the four palettes and all {CONTROLS} controls with their roles and names"


def checkerboard_fill(check):
    """The whole drawing area filled in red with the checkerboard, the fill's
    edge ring left as it was."""
    width, height = AREA_SIZE
    red = on_screen(*RED, level=2)
    for y in range(height):
        for x in range(width):
            inside = 0 < x < width - 1 and 0 < y < height - 1
            check.at("the red checkerboard fill", x, y, red if inside and (x + y) % 2 == 0 else start_pixel(x, y))


def actions_fill_case(program, workdir):
    tree = Tree()  # the bus and its listeners first: the program then finds them at its start
    with AccessibleServer() as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)
        palettes = check_tree(tree, tree.frame())
        fill = children(palettes["menu"])[TOOL_FILL]
        red = children(palettes["color picker"])[COLOURS.index("red 255, green 0, blue 0")]
        pattern = children(palettes["fill pattern"])[CHECKERBOARD]
        for control in (fill, red, pattern):
            tree.press(control)
        tree.hear("the fill tool checked", ("object:state-changed:checked", "radio button", "fill area", 1))
        tree.hear("the status line saying the tool", ("object:property-change:accessible-name", "status bar",
                                                      "fill area", 0))
        tree.hear("the checkerboard checked", ("object:state-changed:checked", "radio button", "checkerboard", 1))
        tree.hear("the first pattern no longer checked", ("object:state-changed:checked", "radio button",
                                                          PATTERNS[0], 0))
        if not (tree.checked(fill) and tree.checked(pattern)):
            raise DriveError("after their presses the fill tool or the checkerboard is not checked")
        s.click(*in_area(*FILL_AT))
        expect(s, "the fill after the presses through the actions", checkerboard_fill, workdir)
        by_actions = drawing_area(s.screenshot())
        by_actions.save_png(os.path.join(workdir, "by-actions.png"))
        s.close_window()
        s.expect_exit_0("closing the window")
    with XServer() as server, Session(server, [program], workdir, log="program-mouse.log") as s:
        wait_for_start_picture(s, workdir)
        s.click(*tool_button(TOOL_FILL))
        s.click(*colour_square(*RED))
        s.click(*pattern_button(CHECKERBOARD))
        s.click(*in_area(*FILL_AT))
        expect(s, "the same fill chosen with the mouse", lambda c: c.same_as("the fill after the actions",
                                                                             by_actions), workdir)
        drawing_area(s.screenshot()).save_png(os.path.join(workdir, "by-mouse.png"))
        s.close_window()
        s.expect_exit_0("closing the window")
    return ("the fill tool, red and the checkerboard pressed through their actions fill as the mouse does; "
            "the checked changes and the status bar's name were heard")


def buffer_full_case(program, workdir):
    tree = Tree()  # the bus and its listeners first: the program then finds them at its start
    with AccessibleServer() as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)
        s.click(*tool_button(TOOL_FREEHAND))
        s.click(*colour_square(*STROKE))
        box, _ = run_the_chain_full(s, timeout=30)
        s.release()

        def alert():
            tree.pump()
            for app in tree.pyatspi.Registry.getDesktop(0):
                app.clear_cache()
                for child in (app or []):
                    if child is not None and child.getRoleName() != "frame":
                        return child
            return None
        found = wait_for("the box on the accessibility bus", alert, 15)
        role = found.getRoleName()
        texts = [c.name for c in children(found)]
        s.key(box, "Return")
        wait_for("the 'buffer full' box to close on its OK key", lambda: not s.other_window(), 15)
        if role != "alert":
            raise DriveError(f"the 'buffer full' box is a {role}, not an alert")
        if "buffer full" not in texts:
            raise DriveError(f"the alert says {texts}, not 'buffer full'")
        s.close_window()
        s.expect_exit_0("closing the window")
    return "the 'buffer full' box is an alert that says 'buffer full'"


# The keyboard's way: the keys and where the focus is afterwards, the
# screenshot taken there named after it.
TO_THE_PICKER = ["Tab", "Tab"]  # the pen widths first, then the picker
TO_RED = ["Right"] * 3  # red 255 is the fourth square of the first row
TO_THE_PATTERNS = ["Tab"] * 4  # the tools, the clear button, the link picture, the patterns
TO_CHECKERBOARD = ["Down"] * CHECKERBOARD


def keyboard_fill_case(program, workdir):
    tree = Tree()
    with AccessibleServer() as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)
        tree.frame()

        def focused(name):
            tree.hear("the focus announced", ("object:state-changed:focused", "push button", name, 1))

        def keys(names):
            for name in names:
                s.key(s.window, name)

        def mark(name):
            Image.grab(server.env(), "root").save_png(os.path.join(workdir, f"mark-{name}.png"))

        keys(["Tab"])
        expect(s, "the start picture with the pen widths focused", lambda c: c.start_picture_except([]), workdir)
        mark("pen-width")
        keys(TO_THE_PICKER[1:])
        focused(COLOURS[0])
        keys(TO_RED)
        focused("red 255, green 0, blue 0")
        mark("color-picker")
        keys(["space"])
        wait_for("the swatch to turn red", lambda: s.shows((88 + 32, 32 + 32), RED), 15)
        keys(["Tab"])
        mark("menu")
        keys(["Tab"])
        mark("clear")
        keys(["Tab"])
        mark("link")
        keys(["Tab"] + TO_CHECKERBOARD)
        tree.hear("the focus announced", ("object:state-changed:focused", "radio button", "checkerboard", 1))
        mark("fill-pattern")
        keys(["Return", "f"])
        s.click(*in_area(*FILL_AT))
        expect(s, "the fill in the colour and pattern chosen by the keys", checkerboard_fill, workdir)
        s.close_window()
        s.expect_exit_0("closing the window")
    return ("red and the checkerboard chosen by the keys alone fill as they should, the focused squares and "
            "buttons announced; the marks are in mark-*.png")


def bus_case(run):
    """A case that reads the accessibility bus runs inside a session of its own."""
    def on_bus(program, workdir):
        if not os.environ.get(ON_BUS):
            onto_the_bus(workdir)
        return run(program, workdir)
    return on_bus


CASES = {
    "tree": bus_case(tree_case),
    "actions-fill": bus_case(actions_fill_case),
    "buffer-full": bus_case(buffer_full_case),
    "keyboard-fill": bus_case(keyboard_fill_case),
}

if __name__ == "__main__":
    run_cases("e2e a11y", __doc__, CASES, left_behind=LEFT_BEHIND)
