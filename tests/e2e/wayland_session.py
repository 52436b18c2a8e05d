#!/usr/bin/env python3
"""End-to-end on Wayland: weston nested in a private X server (its x11 backend)
and the program on it as a Wayland client, driven by real pointer and key
events on the X server, which weston passes on, and judged by the pixels weston
shows, against the same session run on the X server itself.

  wayland_session.py CASE PROGRAM WORKDIR DESKTOP_FILE

  platform  the program started with QT_QPA_PLATFORM=wayland and no DISPLAY
  session   started as a Wayland session starts it: XDG_SESSION_TYPE=wayland,
            WAYLAND_DISPLAY set, DISPLAY naming an X server (here the private
            one, where a session has its Xwayland) and no QT_QPA_PLATFORM; it
            must choose Wayland and open no X window

In both the program must name DESKTOP_FILE as its app id; its drawing area must
show at 801 x 601 in its frame, pixel for pixel as on X at start, after an
ellipse drawn with the pointer and after a pattern fill; Ctrl+C must put that
picture on the Wayland clipboard, read back with wl-paste; the title bar's close
button must end it with status 0. Screenshots of weston's screen, a failing
step, the pictures that differ, the program's protocol log and weston's log are
left in WORKDIR.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from functools import partial

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive_errors import DriveError, require, wait_for
from layout import (AREA, AREA_SIZE, STRONG_LINE, TITLE, TOOL_ELLIPSE, TOOL_FILL, colour_square, in_area,
                    on_screen, pattern_button, tool_button, width_button)
from processes import start, stop
from screen_checks import copied_picture, differing_pixels, drawing_area, expect
from screen_image import Image, rgb
from x_server import XServer
from x_session import Session
from xdrive import run_cases

CLIENT_SIZE = (901, 769)  # the window's client area, without the title bar the toolkit draws on Wayland
OUTPUT_SIZE = (1200, 960)  # weston's screen, inside the 1280 x 1024 X server
OUTSIDE_WESTON = (1279, 1023)  # where the pointer waits, so that it enters weston's window with the first move

OUTLINE = (0xFF, 0x00, 0x00)  # picker colours as red, green, blue
FILL = (0x00, 0xD0, 0x00)
PEN_WIDTH = 3
ELLIPSE = (150, 110, 460, 390)  # drawing-area corners of the drag
FILL_SEED = (305, 250)
FILL_PATTERN = 3
# The close button of the toolkit's own title bar: 14 pixels in from the client
# area's right edge, 15 above its top.
CLOSE_BUTTON = (CLIENT_SIZE[0] - 14, -15)
FACE_POINT = (700, 135)  # below the status line, above the drawing area's frame
LEFT_BEHIND = ("*.png",)  # a picture from an earlier run would pass for this one's


class Weston:
    """weston on the X server, in a window of its own at the server's corner, with
    its socket in a runtime folder of its own."""

    def __init__(self, server, log_path):
        self.server = server
        self.log_path = log_path
        self.proc = None
        self.runtime = None
        self.socket = "wayland-tintwell"
        self.window = None
        self.corner = (0, 0)  # of weston's window on the X server

    def __enter__(self):
        # A short path: a socket's path may not be longer than 107 bytes.
        self.runtime = tempfile.mkdtemp(prefix="tintwell-wayland-")
        env = dict(self.server.env(), XDG_RUNTIME_DIR=self.runtime)
        env.pop("QT_QPA_PLATFORM", None)
        width, height = OUTPUT_SIZE
        # No configuration of the machine's or the user's, no screen blanking, and
        # the software renderer, which an X server without GL serves too.
        self.proc = start(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}", f"--height={height}",
             "--no-config", "--idle-time=0", f"--socket={self.socket}", f"--log={self.log_path}"], env=env)
        try:
            self.window = wait_for("weston's window on the X server", self.find_window, 30)
            self.corner = window_corner(self.server.env(), self.window)
            # The X server's keyboard focus stays on weston's window from now on:
            # weston drops its own keyboard focus when the window loses it, and
            # moving it there again races with the keys that follow.
            subprocess.run(["xdotool", "windowfocus", "--sync", str(self.window)], env=self.server.env(), check=True,
                           capture_output=True)
            wait_for("weston's desktop: the panel and the background", self.desktop_drawn, 30)
        except DriveError:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        stop(self.proc)
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    def check_running(self):
        if self.proc.poll() is not None:
            raise DriveError(f"weston ended with status {self.proc.returncode}; see {self.log_path}")

    def find_window(self):
        self.check_running()
        if not os.path.exists(os.path.join(self.runtime, self.socket)):
            return None
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "^Weston Compositor$"],
                           env=self.server.env(), capture_output=True, text=True)
        found = r.stdout.split()
        return int(found[0]) if found else None

    def screen(self):
        return Image.grab(self.server.env(), self.window)

    def desktop_drawn(self):
        """The shell's client draws the panel along the top and the background
        below it; a window mapped before that could be placed under the panel."""
        self.check_running()
        shot = self.screen()
        black = (0, 0, 0)
        return shot.pixel(OUTPUT_SIZE[0] // 2, 5) != black and shot.pixel(OUTPUT_SIZE[0] // 2, 100) != black

    def client_env(self):
        """A Wayland session's view of the compositor, for its clients. The
        desktop's name goes too: the toolkit takes X in some desktops' Wayland
        sessions, and the test's outcome must not depend on where it runs."""
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket)
        for name in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "XDG_SESSION_TYPE",
                     "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP"):
            env.pop(name, None)
        return env

    def paste(self, *args):
        """wl-paste's output, or None when it fails (as it does while nothing is copied)."""
        try:
            r = subprocess.run(["wl-paste", *args], env=self.client_env(), capture_output=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise DriveError(f"wl-paste {' '.join(args)} took more than 30 s")
        return r.stdout if r.returncode == 0 else None


class WaylandSession(Session):
    """The program as a client of weston. The pointer and keys go to weston's window
    on the X server, in the program's client coordinates once its drawing area has
    been found on weston's screen; screenshots are of its client area."""

    def __init__(self, weston, command, env, workdir):
        super().__init__(weston.server, command, workdir)
        self.weston = weston
        self.env = env
        self.on_screen = (0, 0)  # the client area's corner on weston's screen; origin is on the X server's

    def __enter__(self):
        self.log = open(self.log_path, "w")
        self.proc = start(self.command, env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.window = self.weston.window
        return self

    def check_running(self):
        self.weston.check_running()
        super().check_running()

    def check_no_x_window(self):
        """A program that took the X server instead shows its window there."""
        found = self.visible_windows()
        if found:
            raise DriveError(f"the program opened X windows {found} on {self.server.display}, not a Wayland one")

    def find_client_area(self, timeout):
        """Waits for the start picture's top row, the one row of 801 strong grid
        pixels on the screen, and takes the client area's corner from it."""
        row = bytes(STRONG_LINE) * AREA_SIZE[0]

        def probe():
            self.check_running()
            self.check_no_x_window()
            shot = self.weston.screen()
            at = shot.data.find(row)
            while at >= 0 and at % 3:
                at = shot.data.find(row, at + 1)
            return divmod(at // 3, shot.width)[::-1] if at >= 0 else None
        x, y = wait_for("the drawing area's top grid line on weston's screen", probe, timeout)
        self.on_screen = (x - AREA[0], y - AREA[1])
        self.origin = (self.weston.corner[0] + self.on_screen[0], self.weston.corner[1] + self.on_screen[1])
        self.size = CLIENT_SIZE

    def screenshot(self):
        shot = self.weston.screen()
        (x, y), (width, height) = self.on_screen, self.size
        if x < 0 or y < 0 or x + width > shot.width or y + height > shot.height:
            raise DriveError(f"the client area at {self.on_screen} reaches off weston's {shot.width} x "
                             f"{shot.height} screen")
        return Image(width, height, b"".join(shot.row(y + i, x, width) for i in range(height)))

    def key(self, name):
        """A key press and release into weston's window, which holds the X server's
        focus; weston gives it to the window it has activated."""
        self.xdotool("key", "--clearmodifiers", name)

    def park(self):
        """Weston draws the pointer into its screen: it waits on the panel, out of
        the window, whenever the window is looked at."""
        target = (self.weston.corner[0] + OUTPUT_SIZE[0] // 2, self.weston.corner[1] + 10)
        if target != self.pointer:
            self.xdotool("mousemove", "--sync", *target)
            self.pointer = target


def window_corner(env, window):
    r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)], env=env, capture_output=True,
                       text=True)
    values = dict(line.partition("=")[::2] for line in r.stdout.splitlines())
    if "X" not in values or "Y" not in values:
        raise DriveError(f"xdotool getwindowgeometry {window} gave no position: {r.stderr.strip()}")
    return int(values["X"]), int(values["Y"])


def frame_checks(check):
    """The sunken frame just outside the drawing area: it is 801 x 601 and unscaled.
    Each ring is black along its top and left, grey along its bottom and right."""
    width, height = AREA_SIZE
    black, grey = (0, 0, 0), (0x80, 0x80, 0x80)
    for d in (1, 2):
        left, top, right, bottom = -d, -d, width - 1 + d, height - 1 + d
        check.box("the frame's top", left, top, right, top, black)
        check.box("the frame's left", left, top, left, bottom - 1, black)
        check.box("the frame's bottom", left, bottom, right, bottom, grey)
        check.box("the frame's right", right, top + 1, right, bottom, grey)


def check_drawn(check, with_fill):
    x1, y1, x2, y2 = ELLIPSE
    reach = (x1 - 2, y1 - 2, x2 + PEN_WIDTH + 2, y2 + PEN_WIDTH + 2)
    mid_x = (x1 + x2) // 2
    frame_checks(check)
    outline = on_screen(*OUTLINE, level=0)
    check.somewhere("the ellipse's top", mid_x, y1 - 2, y1 + PEN_WIDTH + 1, outline)
    check.somewhere("the ellipse's bottom", mid_x, y2 - 2, y2 + PEN_WIDTH + 1, outline)
    if with_fill:
        check.somewhere("the pattern fill", FILL_SEED[0], FILL_SEED[1] - 8, FILL_SEED[1] + 8,
                        on_screen(*FILL, level=2))
    check.start_picture_except([reach])


# What the drawing area shows at each step, in its frame.

def framed_start_picture(check):
    frame_checks(check)
    check.start_picture_except([])


def ellipse(check):
    check_drawn(check, with_fill=False)


def ellipse_filled(check):
    check_drawn(check, with_fill=True)


def session_steps(s, settle):
    """Draws an ellipse and fills it; yields (step, checks) whenever the screen is
    to be looked at, after settle() has moved the pointer out of the way."""
    settle()
    yield "the start picture", framed_start_picture
    s.click(*tool_button(TOOL_ELLIPSE))
    s.click(*width_button(PEN_WIDTH - 1))
    s.click(*colour_square(*OUTLINE))
    x1, y1, x2, y2 = ELLIPSE
    s.drag([in_area(x1, y1), in_area((x1 + x2) // 2, (y1 + y2) // 2), in_area(x2, y2)])
    settle()
    yield "the ellipse", ellipse
    s.click(*tool_button(TOOL_FILL))
    s.click(*pattern_button(FILL_PATTERN))
    s.click(*colour_square(*FILL))
    s.click(*in_area(*FILL_SEED))
    settle()
    yield "the pattern fill", ellipse_filled


def look(s, steps, workdir):
    """Runs the steps, waiting at each until the screen passes its checks; returns
    {step: the drawing area}."""
    pictures = {}
    for step, checks in steps:
        expect(s, f"{step} ({s.platform})", checks, workdir, timeout=30 if not pictures else 10)
        pictures[step] = drawing_area(s.screenshot())
    return pictures


def on_x(program, workdir):
    """The same steps with the program on the X server itself, as the reference."""
    with XServer() as server, Session(server, [program], workdir, "program-x.log") as s:
        s.platform = "on X"
        s.find_window(TITLE, timeout=30)
        if s.size != CLIENT_SIZE:
            raise DriveError(f"on X the client area is {s.size[0]} x {s.size[1]}, not {CLIENT_SIZE[0]} x "
                             f"{CLIENT_SIZE[1]}")
        pictures = look(s, session_steps(s, settle=lambda: None), workdir)
        s.close_window()
        s.expect_exit_0("closing the window on X")
    return pictures


def same_picture(what, wayland, x11, workdir):
    wrong = differing_pixels(wayland, x11)
    if wrong:
        name = re.sub(r"\W+", "-", what)
        shown, reference = (os.path.join(workdir, f"{name}-{platform}.png") for platform in ("wayland", "x"))
        wayland.save_png(shown)
        x11.save_png(reference)
        x, y = wrong[0]
        raise DriveError(f"{what}: the drawing area on Wayland differs from the one on X at {len(wrong)} "
                         f"pixel{'s' if len(wrong) > 1 else ''}, first at {x, y}: {rgb(wayland.pixel(x, y))} "
                         f"instead of {rgb(x11.pixel(x, y))} (pictures: {shown}, {reference})")


def app_ids(log_path):
    """The app ids the program asked the compositor for, from its protocol log."""
    with open(log_path, errors="replace") as f:
        return re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', f.read())


def program_env(case, weston):
    env = weston.client_env()
    env["WAYLAND_DEBUG"] = "client"  # the requests it sends, app id included, into its log
    if "ASAN_OPTIONS" in env:
        # The toolkit's Wayland client library leaves its protocol objects, and the
        # clipboard's picture it holds, unfreed at exit, beyond what a suppression
        # can single out. The program's own leaks are looked for in the run on X.
        env["ASAN_OPTIONS"] += ":detect_leaks=0"
    if case == "platform":
        env["QT_QPA_PLATFORM"] = "wayland"
    else:
        env["XDG_SESSION_TYPE"] = "wayland"
        env["DISPLAY"] = weston.server.display
    return env


def as_started(program, workdir):
    """The program under a file name of its own: the toolkit falls back on the file
    name for the app id, so only a program that names its desktop file gets the
    entry's name."""
    path = os.path.join(workdir, "tintwell-as-started")
    if os.path.exists(path):
        os.remove(path)
    try:
        os.link(program, path)
    except OSError:
        shutil.copy2(program, path)
    return path


def on_wayland(case, program, desktop_id, workdir, reference):
    command = [as_started(program, workdir)]
    with XServer() as server:
        # With the pointer already in its window weston would not see it enter.
        subprocess.run(["xdotool", "mousemove", *map(str, OUTSIDE_WESTON)], env=server.env(), check=True)
        with Weston(server, os.path.join(workdir, "weston.log")) as weston, \
                WaylandSession(weston, command, program_env(case, weston), workdir) as s:
            s.platform = "on Wayland"
            s.find_client_area(timeout=30)
            weston.screen().save_png(os.path.join(workdir, "weston-screen.png"))
            s.check_no_x_window()
            pictures = look(s, session_steps(s, settle=s.park), workdir)
            for step, picture in pictures.items():
                same_picture(step, picture, reference[step], workdir)
            weston.screen().save_png(os.path.join(workdir, "weston-screen.png"))

            if weston.paste("--list-types") is not None:
                raise DriveError("the Wayland clipboard is taken before anything was copied")
            # wl-paste takes the keyboard with a surface of its own for a moment; a
            # click on the window's face, between the controls, gives it back.
            s.click(*FACE_POINT)
            s.park()
            s.key("ctrl+c")
            copied = copied_picture(lambda: weston.paste("--list-types"),
                                    lambda: weston.paste("--no-newline", "--type", "image/png"))
            same_picture("the picture copied by Ctrl+C", copied, pictures["the pattern fill"], workdir)

            ids = app_ids(s.log_path)
            if ids != [desktop_id]:
                raise DriveError(f"the program asked for the app ids {ids}, not just {desktop_id!r}, the name of "
                                 f"its desktop file (protocol log: {s.log_path})")
            s.click(*CLOSE_BUTTON)
            s.expect_exit_0("the close button of the window's title bar")


def run(program, workdir, desktop_file, case):
    require("weston", "weston", "the compositor the program runs on")
    require("wl-paste", "wl-clipboard", "it reads the copied picture back")
    desktop_id = os.path.basename(desktop_file).removesuffix(".desktop")
    reference = on_x(program, workdir)
    on_wayland(case, program, desktop_id, workdir, reference)
    return (f"the drawing area at 801 x 601 and the same as on X at start, after an ellipse and after a fill; "
            f"the copied picture read back with wl-paste; app id {desktop_id!r}; closed with status 0")


CASES = {
    "platform": partial(run, case="platform"),
    "session": partial(run, case="session"),
}


if __name__ == "__main__":
    run_cases("e2e wayland", __doc__, CASES, arguments=3, left_behind=LEFT_BEHIND)
