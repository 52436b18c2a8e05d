#!/usr/bin/env python3
"""End-to-end cases of the window itself, each on a private X server of its own:

  window_cases.py CASE PROGRAM WORKDIR
  window_cases.py --list      the names of the cases, one a line

  box-destroyed      the "buffer full" box is destroyed from outside; the program
                     carries on and answers a palette click
  window-destroyed   the main window is destroyed from outside; the program ends
                     with status 0
  placement-WxH      on a W x H screen the window opens centred where it fits, with
                     its top-left corner on the screen where it does not
  placement-managed-WxH  the same under a window manager (openbox): the frame's
                     corner, where the title bar begins
  side-buttons       the side buttons (X buttons 8 and 9) draw like any other
  icon               the window carries the installed icon in every size it is
                     installed in (_NET_WM_ICON); TINTWELL_ICON_DIR names the build's
                     icons, laid out as share/icons

Without a window manager the private server shows no title bars: there the
placement is judged by the window's geometry, whose top-left corner is where a
manager puts the frame's. Screenshots and the program's output are left in WORKDIR.
"""
import contextlib
import os
import re
import subprocess
import sys
from functools import partial

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from drive_errors import DriveError, require, wait_for
from full_chain import STROKE, run_the_chain_full
from layout import (SWATCH_POINT, TITLE, TOOL_FREEHAND, TOOL_LINE, colour_square, in_area, on_screen, start_pixel,
                    tool_button)
from screen_checks import expect, wait_for_start_picture
from screen_image import Image
from x_server import WindowManager, XServer
from x_session import Session
from x_windows import frame_extents, settled_client_corner
from xdrive import run_cases


LINE = (0xFF, 0x00, 0x00)  # picker colours as red, green, blue
ANSWER = (0x00, 0xD0, 0x00)

# Client-area corner expected on each screen: the window is 917 x 808 with its frame.
PLACEMENTS = {
    "1280x1024": (181, 107),  # fits: centred
    "1366x768": (224, 0),     # too low: centred across, at the top
    "800x600": (0, 0),        # too small: at the corner
}

SIDE_LINES = {8: 100, 9: 200}  # X button number -> the drawing-area row of its line


def box_destroyed(program, workdir):
    with XServer() as server, Session(server, [program], workdir) as s:
        s.find_window(TITLE, timeout=30)
        s.click(*tool_button(TOOL_FREEHAND))
        s.click(*colour_square(*STROKE))
        box, _ = run_the_chain_full(s, timeout=30)
        s.screenshot_of(box).save_png(os.path.join(workdir, "buffer-full.png"))
        s.destroy_window(box)
        wait_for("the box's window to be gone", lambda: not s.other_window(), 15)
        s.release()
        # Only a program that has left the box's loop answers the palette.
        s.click(*colour_square(*ANSWER))
        wait_for("the swatch to answer a palette click", lambda: s.shows(SWATCH_POINT, ANSWER), 15)
        s.close_window()
        s.expect_exit_0("closing the window")
    return "with the box destroyed from outside the program carried on and answered a palette click"


def window_destroyed(program, workdir):
    with XServer() as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)
        s.destroy_window()
        s.expect_exit_0("destroying the window")
    return "the main window destroyed from outside ended the program with status 0"


def placement(program, workdir, screen, managed):
    """The corner checked is the window's outer one: with a window manager the
    frame's, where the title bar begins; without one the client area's."""
    width, height = map(int, screen.split("x"))
    want = PLACEMENTS[screen]
    name = f"{screen}{'-managed' if managed else ''}"
    with contextlib.ExitStack() as stack:
        server = stack.enter_context(XServer(screen=f"{screen}x24"))
        if managed:
            stack.enter_context(WindowManager(server))
        s = stack.enter_context(Session(server, [program], workdir))
        window = s.find_window(TITLE, timeout=30)
        left = top = 0
        if managed:
            left, _, top, _ = wait_for("the window manager's frame", lambda: frame_extents(server.env(), window), 15)
        client = wait_for("the window to settle", lambda: settled_client_corner(server.env(), window), 15)
        corner = (client[0] - left, client[1] - top)
        shot = os.path.join(workdir, f"screen-{name}.png")
        Image.grab(server.env(), "root").save_png(shot)
        x, y = corner
        if not (0 <= x < width and 0 <= y < height):
            raise DriveError(f"on a {screen} screen the window's corner {corner} lies off the screen ({shot})")
        if corner != want:
            raise DriveError(f"on a {screen} screen the window opened at {corner}, not at {want} ({shot})")
    return f"on a {screen} screen the window's {'frame' if managed else 'client area'} opened at {want}"


def side_lines(check):
    for y in SIDE_LINES.values():
        check.box("the side button's line", 101, y, 301, y, on_screen(*LINE, level=0))
        check.at("the grid above the line", 150, y - 1, start_pixel(150, y - 1))
    check.start_picture_except([(101, y, 301, y) for y in SIDE_LINES.values()])


def side_buttons(program, workdir):
    with XServer() as server, Session(server, [program], workdir) as s:
        s.find_window(TITLE, timeout=30)
        s.click(*tool_button(TOOL_LINE))
        s.click(*colour_square(*LINE))
        for button, y in SIDE_LINES.items():
            s.drag([in_area(101, y), in_area(200, y), in_area(301, y)], button=button)
        expect(s, "after a line drawn with each side button", side_lines, workdir)
    return "both side buttons drew their lines"


def installed_icons():
    """{size: path} of the PNG icons laid out for installing."""
    folder = os.path.join(os.environ.get("TINTWELL_ICON_DIR", ""), "hicolor")
    if not os.path.isdir(folder):
        raise DriveError(f"no icons in {folder}: TINTWELL_ICON_DIR must name the build's icon folder")
    found = {}
    for name in os.listdir(folder):
        size = re.fullmatch(r"(\d+)x\1", name)
        path = os.path.join(folder, name, "apps", "tintwell.png")
        if size and os.path.exists(path):
            found[int(size.group(1))] = path
    if not found:
        raise DriveError(f"no PNG icons under {folder}")
    return found


def icon_pixels(path):
    """A PNG icon as (alpha, red, green, blue) per pixel."""
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return [(raw[i + 3], raw[i], raw[i + 1], raw[i + 2]) for i in range(0, len(raw), 4)]


def window_icons(env, window):
    """The images of _NET_WM_ICON: {(width, height): [(alpha, red, green, blue), ...]}."""
    # Without -len xprop cuts a long property short; all sizes together are some 90 000 words.
    r = subprocess.run(["xprop", "-len", "10000000", "-id", str(window), "-notype", "32c", "_NET_WM_ICON"], env=env,
                       capture_output=True, text=True)
    values = [int(v) for v in re.findall(r"\d+", r.stdout.partition("=")[2])]
    icons = {}
    while len(values) >= 2:
        w, h = values[:2]
        words, values = values[2:2 + w * h], values[2 + w * h:]
        icons[(w, h)] = [(v >> 24 & 255, v >> 16 & 255, v >> 8 & 255, v & 255) for v in words]
    return icons


def icon(program, workdir):
    require("xprop", "x11-utils", "it reads the window's icon")
    with XServer() as server, Session(server, [program], workdir) as s:
        window = s.find_window(TITLE, timeout=30)
        icons = wait_for("_NET_WM_ICON on the window", lambda: window_icons(server.env(), window), 15)
        installed = installed_icons()
        for size, path in sorted(installed.items()):
            if (size, size) not in icons:
                raise DriveError(f"_NET_WM_ICON holds {sorted(icons)} but no {size} x {size} picture")
            want, got = icon_pixels(path), icons[(size, size)]
            # The toolkit keeps colours premultiplied by alpha: only opaque pixels keep them exactly.
            wrong = [i for i, (a, b) in enumerate(zip(want, got)) if a[0] != b[0] or (a[0] == 255 and a != b)]
            if wrong:
                i = wrong[0]
                raise DriveError(f"the {size} x {size} icon differs from {path} at {len(wrong)} pixels, first at "
                                 f"{i % size, i // size}: {got[i]} instead of {want[i]} (alpha, red, green, blue)")
    return (f"the window carries the installed icon in all {len(installed)} sizes "
            f"({', '.join(map(str, sorted(installed)))})")


# Every case by its name, as the build lists them (window_cases.py --list).
CASES = {
    "box-destroyed": box_destroyed,
    "window-destroyed": window_destroyed,
    "side-buttons": side_buttons,
    "icon": icon,
    "placement-1280x1024": partial(placement, screen="1280x1024", managed=False),
    "placement-1366x768": partial(placement, screen="1366x768", managed=False),
    "placement-800x600": partial(placement, screen="800x600", managed=False),
    "placement-managed-1280x1024": partial(placement, screen="1280x1024", managed=True),
    "placement-managed-1366x768": partial(placement, screen="1366x768", managed=True),
    "placement-managed-800x600": partial(placement, screen="800x600", managed=True),
}


if __name__ == "__main__":
    run_cases("window cases", __doc__, CASES)
