#!/usr/bin/env python3
"""End-to-end: the window reads under any colour scheme, and a failed open says so.

  scheme_cases.py CASE PROGRAM WORKDIR
  scheme_cases.py --list

On a private X server, with PATH holding no program that could open a web page:
the ellipse tool chosen, so that the status line shows its name, then the link
picture clicked. Measured on the screenshots with the relative luminance of
sRGB colours and the contrast ratio (L1 + 0.05) / (L2 + 0.05): every label, the
status line and the text of the box that says the page could not be opened
against what lies behind them, at least 4.5 : 1; the dark sides of the sunken
frames round the drawing area and the swatch and of the colour picker's frame,
at least 4.5 : 1, the frames' grey sides at least 3 : 1 (the least for a
graphical object), the clear button's large bold "X" at least 3 : 1 (the least
for large text). The drawing area shows the start picture.

  default  no colour scheme of the desktop's (no platform theme).
  dark     qt6ct's "darker" scheme through a qt6ct.conf in a temporary
           XDG_CONFIG_HOME; the window's client area and the box are then also
           compared, pixel for pixel, with those of a session under the default
           scheme.

Screenshots of the window and the box and the program's output are left in
WORKDIR.
"""
import os
import sys
from collections import Counter

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive_errors import DriveError, require, wait_for
from layout import TOOL_ELLIPSE, tool_button
from screen_checks import differing_pixels, expect, start_picture, wait_for_start_picture
from screen_image import Image
from x_server import XServer
from x_session import Session
from xdrive import run_cases

LEFT_BEHIND = ("*.png", "*.log")

DARK_SCHEME = "/usr/share/qt6ct/colors/darker.conf"

# Text the window draws, as (what, left, top, width, height) in client pixels:
# the labels, each box a pixel beyond the label (its text's size) on every
# side, and the status line.
TEXTS = [
    ("the label 'pen width'", 15, 7, 62, 18),
    ("the label 'pen color'", 87, 7, 62, 18),
    ("the label 'menu'", 439, 7, 40, 18),
    ("the label 'clear'", 855, 7, 36, 18),
    ("the label 'fill pattern'", 15, 183, 62, 18),
    ("the status line 'paint ellipses'", 423, 87, 371, 35),
]
# Inside the button's frame, on its face.
CLEAR_CAPTION = ("the clear button's 'X'", 859, 35, 24, 24)
LINK_PICTURE = (808 + 39, 88 + 9)

# Sides of frames, as (what, side, behind): side and behind are (x1, y1, x2, y2)
# inclusive, behind the face just outside that side.
DARK_SIDES = [
    ("the drawing area's frame, top", (86, 150, 890, 150), (86, 149, 890, 149)),
    ("the drawing area's frame, left", (86, 150, 86, 753), (85, 150, 85, 753)),
    ("the swatch's frame, top", (86, 30, 154, 30), (86, 29, 154, 29)),
    ("the swatch's frame, left", (86, 30, 86, 97), (85, 30, 85, 97)),
    ("the colour picker's frame, bottom", (169, 96, 412, 96), (169, 97, 412, 97)),
    ("the colour picker's frame, right", (412, 33, 412, 96), (413, 33, 413, 96)),
]
GREY_SIDES = [
    ("the drawing area's frame, bottom", (86, 754, 890, 754), (86, 755, 890, 755)),
    ("the drawing area's frame, right", (890, 151, 890, 754), (891, 151, 891, 754)),
    ("the swatch's frame, bottom", (86, 98, 154, 98), (86, 99, 154, 99)),
    ("the swatch's frame, right", (154, 31, 154, 98), (155, 31, 155, 98)),
]
TEXT_MINIMUM, LARGE_MINIMUM = 4.5, 3.0


def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = map(linear, colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def pixels(image, x1, y1, x2, y2):
    return [image.pixel(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)]


def ring(image, left, top, width, height):
    """The pixels on the edge of a box."""
    right, bottom = left + width - 1, top + height - 1
    return (pixels(image, left, top, right, top) + pixels(image, left, bottom, right, bottom)
            + pixels(image, left, top + 1, left, bottom - 1) + pixels(image, right, top + 1, right, bottom - 1))


def text_contrast(image, left, top, width, height):
    """(ink, behind, ratio) of a text inside a box whose edge it does not touch:
    the ink is the colour inside that stands out most from the edge's commonest
    colour, behind the edge's colour it stands out least from (a face may be a
    gradient). None when the box shows only what its edge shows."""
    edge = ring(image, left, top, width, height)
    common = Counter(edge).most_common(1)[0][0]
    inside = set(pixels(image, left + 1, top + 1, left + width - 2, top + height - 2)) - set(edge)
    if not inside:
        return None
    ink = max(inside, key=lambda c: contrast(c, common))
    behind = min(set(edge), key=lambda c: contrast(c, ink))
    return ink, behind, contrast(ink, behind)


def side_contrast(image, side, behind):
    """The lowest contrast between a side's pixels and the pixels behind it."""
    return min(contrast(a, b) for a, b in zip(pixels(image, *side), pixels(image, *behind)))


def measure(window, box):
    """Every measured contrast, and the faults among them."""
    lines, faults = [], []

    def judge(what, ratio, minimum, detail=""):
        lines.append(f"{what} {ratio:.2f} : 1{detail}")
        if ratio < minimum:
            faults.append(f"{what}: contrast {ratio:.2f} : 1, below {minimum} : 1{detail}")

    for what, *where in TEXTS + [CLEAR_CAPTION]:
        found = text_contrast(window, *where)
        if found is None:
            faults.append(f"{what}: nothing drawn in {where}")
            continue
        ink, behind, ratio = found
        minimum = LARGE_MINIMUM if (what, *where) == CLEAR_CAPTION else TEXT_MINIMUM
        judge(what, ratio, minimum, f" (rgb{ink} on rgb{behind})")
    for what, side, behind in DARK_SIDES:
        judge(what, side_contrast(window, side, behind), TEXT_MINIMUM)
    for what, side, behind in GREY_SIDES:
        judge(what, side_contrast(window, side, behind), LARGE_MINIMUM)
    # The box's text stands right of its icon and above its button.
    found = text_contrast(box, 60, 4, box.width - 64, box.height - 44)
    if found is None:
        faults.append(f"the box's text: nothing drawn in a {box.width} x {box.height} box")
    else:
        ink, behind, ratio = found
        judge("the box's text", ratio, TEXT_MINIMUM, f" (rgb{ink} on rgb{behind})")
    return lines, faults


def client_area(s):
    shot = s.screenshot()
    return Image(s.size[0], s.size[1], b"".join(shot.row(y, 0, s.size[0]) for y in range(s.size[1])))


def session(server, program, workdir, name, settings):
    """Runs the program under settings (environment names to values, None to
    unset), with no browser to be found; returns the client area with the status
    line showing and the box of the failed open, both saved in workdir."""
    empty = os.path.join(workdir, "no-browser")
    os.makedirs(empty, exist_ok=True)
    settings = {"PATH": empty, "BROWSER": None, "DEFAULT_BROWSER": None, **settings}
    # env takes its -u options before its assignments.
    command = ["/usr/bin/env"] + [f"--unset={key}" for key, value in settings.items() if value is None]
    command += [f"{key}={value}" for key, value in settings.items() if value is not None]
    with Session(server, command + [program], workdir, log=f"{name}.log") as s:
        wait_for_start_picture(s, workdir)
        s.click(*tool_button(TOOL_ELLIPSE))

        def status_shown():
            shown = client_area(s)
            return shown if text_contrast(shown, *TEXTS[-1][1:]) else None
        window = wait_for("the status line to name the ellipse tool", status_shown, 10)
        expect(s, "the start picture with the ellipse tool chosen", start_picture, workdir)
        window.save_png(os.path.join(workdir, f"{name}-window.png"))
        s.click(*LINK_PICTURE)
        found = wait_for("the box that says the page could not be opened", s.other_window, 15)
        box = s.screenshot_of(found)
        box.save_png(os.path.join(workdir, f"{name}-box.png"))
        s.key(found, "Return")
        wait_for("the box to close on its OK key", lambda: not s.other_window(), 15)
        s.close_window()
        s.expect_exit_0("closing the window")
    return window, box


DEFAULT = {"QT_QPA_PLATFORMTHEME": None}


def dark_settings(workdir):
    require("qt6ct", "qt6ct", "it gives the toolkit the dark colour scheme")
    if not os.path.exists(DARK_SCHEME):
        raise DriveError(f"{DARK_SCHEME} is missing (Debian package qt6ct)")
    config = os.path.join(workdir, "config")
    os.makedirs(os.path.join(config, "qt6ct"), exist_ok=True)
    with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
        f.write(f"[Appearance]\ncolor_scheme_path={DARK_SCHEME}\ncustom_palette=true\nstyle=Fusion\n")
    # The plugin says that it is in use, so that a scheme that never took
    # effect cannot pass for one the window stood up to.
    return {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config, "QT_LOGGING_RULES": "qt6ct.debug=true"}


def expect_scheme_used(workdir, name):
    with open(os.path.join(workdir, f"{name}.log")) as f:
        if "using qt6ct plugin" not in f.read():
            raise DriveError(f"qt6ct did not say it was in use; see {name}.log")


def judged(window, box, name):
    lines, faults = measure(window, box)
    print(f"under the {name} scheme:\n  " + "\n  ".join(lines))
    if faults:
        raise DriveError(f"under the {name} scheme:\n  " + "\n  ".join(faults))


def same(what, a, b):
    if (a.width, a.height) != (b.width, b.height):
        raise DriveError(f"{what}: {a.width} x {a.height} under the dark scheme, {b.width} x {b.height} under the "
                         f"default one")
    differ = differing_pixels(a, b)
    if differ:
        raise DriveError(f"{what}: {len(differ)} pixels differ from the default scheme's, the first at {differ[0]}")


def default(program, workdir):
    with XServer() as server:
        window, box = session(server, program, workdir, "default", DEFAULT)
    judged(window, box, "default")
    return "every text and frame measured reads; the start picture is the same"


def dark(program, workdir):
    settings = dark_settings(workdir)
    with XServer() as server:
        light_window, light_box = session(server, program, workdir, "default", DEFAULT)
        window, box = session(server, program, workdir, "dark", settings)
    expect_scheme_used(workdir, "dark")
    judged(window, box, "dark")
    same("the window", window, light_window)
    same("the box", box, light_box)
    return "every text and frame measured reads, and the window and the box are those of the default scheme"


CASES = {"scheme_default": default, "scheme_dark": dark}

if __name__ == "__main__":
    run_cases("e2e scheme", __doc__, CASES, left_behind=LEFT_BEHIND)
