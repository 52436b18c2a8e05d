#!/usr/bin/env python3
"""End-to-end cases of the window itself, each on a private X server of its own:

  window_cases.py CASE PROGRAM WORKDIR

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
import os
import contextlib
import re
import shutil
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from layout import SWATCH_POINT, TOOL_FREEHAND, TOOL_LINE, colour_square, in_area, on_screen, start_pixel, tool_button
from screen_checks import expect
from xdrive import DriveError, Image, Session, WindowManager, XServer, wait_for, window_property

SKIPPED = 77  # the exit status CTest is told means "not run"


STROKE = (0x00, 0x00, 0xFF)
LINE = (0xFF, 0x00, 0x00)
ANSWER = (0x00, 0xD0, 0x00)

# The chain holds 7999 codes of at most two steps each: more than 15998 steps of
# movement always fill it.
ZIGZAG = [(20 + 760 * (i % 2), 100 + 15 * i) for i in range(31)]  # 30 runs of 760 steps

# Client-area corner expected on each screen: the window is 917 x 808 with its frame.
PLACEMENTS = {
    "1280x1024": (181, 107),  # fits: centred
    "1366x768": (224, 0),     # too low: centred across, at the top
    "800x600": (0, 0),        # too small: at the corner
}


def start(server, program, workdir):
    return Session(server, [program], os.path.join(workdir, "program.log"))


def other_window(s, main_window):
    s.check_running()
    found = [w for w in s.visible_windows() if w != main_window]
    return found[0] if found else None


def shows(s, point, colour):
    return s.screenshot().pixel(*point) == colour


def fill_the_chain(s):
    """Draws a freehand zig-zag with the button held until the "buffer full" box
    comes up; returns the box, the button still down."""
    main_window = s.window
    s.move(*in_area(*ZIGZAG[0]))
    s.press()
    for p in ZIGZAG[1:]:
        s.move(*in_area(*p))
        # Waiting until the segment shows keeps the moves apart, so none is merged away.
        seen = wait_for(f"the stroke to reach {p} or the 'buffer full' box",
                        lambda: other_window(s, main_window) or shows(s, in_area(*p), on_screen(*STROKE, level=0)),
                        30)
        if seen is not True:
            return seen
    raise DriveError(f"no 'buffer full' box after {len(ZIGZAG) - 1} zig-zag runs of 760 pixels")


def box_destroyed(program, workdir):
    with XServer() as server, start(server, program, workdir) as s:
        s.find_window("Tintwell", timeout=30)
        s.click(*tool_button(TOOL_FREEHAND))
        s.click(*colour_square(*STROKE))
        box = fill_the_chain(s)
        s.screenshot_of(box).save_png(os.path.join(workdir, "buffer-full.png"))
        s.destroy_window(box)
        wait_for("the box's window to be gone", lambda: not other_window(s, s.window), 15)
        s.release()
        # Only a program that has left the box's loop answers the palette.
        s.click(*colour_square(*ANSWER))
        wait_for("the swatch to answer a palette click", lambda: shows(s, SWATCH_POINT, ANSWER), 15)
        s.close_window()
        s.expect_exit_0("closing the window")
    print("window cases: with the box destroyed from outside the program carried on and answered a palette click")


def window_destroyed(program, workdir):
    with XServer() as server, start(server, program, workdir) as s:
        s.find_window("Tintwell", timeout=30)
        expect(s, "the start picture after start-up", lambda c: c.start_picture_except([]), workdir, timeout=30)
        s.destroy_window()
        s.expect_exit_0("destroying the window")
    print("window cases: the main window destroyed from outside ended the program with status 0")


def frame_extents(env, window):
    """(left, right, top, bottom) of the window manager's frame, or None before it is set."""
    line = window_property(env, window, "_NET_FRAME_EXTENTS")
    values = [int(v) for v in re.findall(r"\d+", line.partition("=")[2])]
    return tuple(values) if len(values) == 4 else None


def placement(program, workdir, screen, managed):
    """The corner checked is the window's outer one: with a window manager the
    frame's, where the title bar begins; without one the client area's."""
    width, height = map(int, screen.split("x"))
    want = PLACEMENTS[screen]
    name = f"{screen}{'-managed' if managed else ''}"
    with contextlib.ExitStack() as stack:
        server = stack.enter_context(XServer(screen=f"{screen}x24"))
        if managed:
            if not shutil.which("openbox"):
                print("window cases: openbox is missing (Debian package openbox); the managed case is skipped")
                sys.exit(SKIPPED)
            stack.enter_context(WindowManager(server))
        s = stack.enter_context(start(server, program, workdir))
        window = s.find_window("Tintwell", timeout=30)
        left = top = 0
        if managed:
            left, _, top, _ = wait_for("the window manager's frame", lambda: frame_extents(server.env(), window), 15)
        corner = wait_for("the window to settle", lambda: settled_corner(server.env(), window, left, top), 15)
        shot = os.path.join(workdir, f"screen-{name}.png")
        Image.grab(server.env(), "root").save_png(shot)
        x, y = corner
        if not (0 <= x < width and 0 <= y < height):
            raise DriveError(f"on a {screen} screen the window's corner {corner} lies off the screen ({shot})")
        if corner != want:
            raise DriveError(f"on a {screen} screen the window opened at {corner}, not at {want} ({shot})")
    print(f"window cases: on a {screen} screen the window's {'frame' if managed else 'client area'} opened at {want}")


def settled_corner(env, window, left, top):
    """The outer corner once two looks agree: a window manager moves the window into its frame."""
    first = client_corner(env, window)
    time.sleep(0.2)
    second = client_corner(env, window)
    return (second[0] - left, second[1] - top) if first == second else None


def client_corner(env, window):
    """The client area's corner on the screen. xwininfo's, since xdotool counts a
    manager's frame twice."""
    out = subprocess.run(["xwininfo", "-id", str(window)], env=env, capture_output=True, text=True).stdout
    x, y = (re.search(rf"Absolute upper-left {axis}:\s*(-?\d+)", out) for axis in "XY")
    if not (x and y):
        raise DriveError(f"xwininfo -id {window} gave no position: {out.strip()}")
    return int(x.group(1)), int(y.group(1))


def side_buttons(program, workdir):
    lines = {8: 100, 9: 200}  # X button number -> the row of its line
    with XServer() as server, start(server, program, workdir) as s:
        s.find_window("Tintwell", timeout=30)
        s.click(*tool_button(TOOL_LINE))
        s.click(*colour_square(*LINE))
        for button, y in lines.items():
            s.drag([in_area(101, y), in_area(200, y), in_area(301, y)], button=button)

        def drawn(check):
            for y in lines.values():
                check.box("the side button's line", 101, y, 301, y, on_screen(*LINE, level=0))
                check.at("the grid above the line", 150, y - 1, start_pixel(150, y - 1))
            check.start_picture_except([(101, y, 301, y) for y in lines.values()])
        expect(s, "after a line drawn with each side button", drawn, workdir)
    print("window cases: both side buttons drew their lines")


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
    if not shutil.which("xprop"):
        raise DriveError("xprop is missing (Debian package x11-utils)")
    with XServer() as server, start(server, program, workdir) as s:
        window = s.find_window("Tintwell", timeout=30)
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
    print(f"window cases: the window carries the installed icon in all {len(installed)} sizes "
          f"({', '.join(map(str, sorted(installed)))})")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    case, program, workdir = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    os.makedirs(workdir, exist_ok=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("window cases: stopped from outside"))
    cases = {"box-destroyed": box_destroyed, "window-destroyed": window_destroyed, "side-buttons": side_buttons,
             "icon": icon}
    try:
        managed = case.startswith("placement-managed-")
        screen = case.rpartition("-")[2]
        if case.startswith("placement-") and screen in PLACEMENTS:
            placement(program, workdir, screen, managed)
        elif case in cases:
            cases[case](program, workdir)
        else:
            sys.exit(__doc__)
    except DriveError as e:
        sys.exit(f"window cases: {case}: {e}")


if __name__ == "__main__":
    main()
