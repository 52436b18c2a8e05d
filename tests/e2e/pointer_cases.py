#!/usr/bin/env python3
"""End-to-end cases of the pointer, each on a private X server of its own:

  pointer_cases.py CASE PROGRAM WORKDIR
  pointer_cases.py --list      the names of the cases, one a line

  hint              under a window manager (openbox), with the window active:
                    the pointer resting on the link picture brings up its hint,
                    a tool-tip window that shows on screen; resting on the other
                    controls brings up none
  pointer-shape     the pointer over the drawing area is the arrow with no tool
                    and a crosshair once a tool is chosen; over the colour
                    picker it stays the picker's own (read with XFixes)
  drag-unmapped     a line dragged, the window unmapped with the button held,
                    the button released, the window mapped again: a click on a
                    palette then draws no line and presses the palette's button
  drag-desktop      the same under openbox, the desktop switched away and back
                    as a pager switches it (the EWMH request, through xdotool)

Screenshots (the hint, the crosshair drawn in where the pointer rests, a
failing step) and the program's output are left in WORKDIR.
"""
import contextlib
import ctypes
import os
import subprocess
import sys
import time
from functools import partial

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive_errors import DriveError, wait_for
from layout import SWATCH_POINT, TITLE, TOOL_LINE, colour_square, in_area, on_screen, tool_button, width_button
from raw_xlib import x_connection
from screen_checks import expect, start_picture
from screen_image import Image
from x_server import WindowManager, XServer
from x_session import Session
from x_windows import frame_extents, map_state, settled_client_corner, window_property
from xdrive import run_cases

LINK_PICTURE = (808, 88, 79, 19)  # left, top, width, height in the client area
# Other controls the pointer rests on, none of which may show a hint.
QUIET_PLACES = {
    "the drawing area": in_area(400, 300),
    "the clear button": (856 + 15, 32 + 15),
    "a tool button": tool_button(TOOL_LINE),
    "the colour picker": colour_square(0x00, 0x00, 0x00),
    "a pen-width button": width_button(1),
    "the pen-colour swatch": SWATCH_POINT,
    "the label 'menu'": (440 + 10, 8 + 7),
    "the status line": (424 + 100, 88 + 15),
}

LINE = (0xFF, 0x00, 0x00)  # picker colours as red, green, blue
ANSWER = (0x00, 0xD0, 0x00)
LOST_LINE = [(100, 100), (180, 140), (260, 180), (340, 220)]  # press, then moves with the button held
AFTER_LINE = (120, 400, 420, 400)  # drawn after the click, to show that drawing goes on as ever


def open_window(s, workdir, is_managed=False):
    """Finds the main window and, under a window manager, waits until it is
    framed, settled and active; the pointer coordinates then follow the client area."""
    window = s.find_window(TITLE, timeout=30)
    env = s.server.env()
    if is_managed:
        wait_for("the window manager's frame", lambda: frame_extents(env, window), 15)
        wait_for("the window to be the active one",
                 lambda: s.xdotool("getactivewindow", check=False).strip() == str(window), 15)
        s.origin = wait_for("the window to settle in its frame", lambda: settled_client_corner(env, window), 15)
    expect(s, "the start picture after start-up", start_picture, workdir, timeout=30)
    return window


def hint_windows(s):
    """The program's mapped tool-tip windows."""
    return [w for w in s.visible_windows()
            if "_NET_WM_WINDOW_TYPE_TOOLTIP" in window_property(s.server.env(), w, "_NET_WM_WINDOW_TYPE")]


def rest_at(s, point):
    """The pointer comes from elsewhere and rests at point, as a hand would bring it."""
    s.move(point[0] - 3, point[1] - 2)
    s.move(*point)


def hint(program, workdir):
    with contextlib.ExitStack() as stack:
        server = stack.enter_context(XServer())
        stack.enter_context(WindowManager(server))
        s = stack.enter_context(Session(server, [program], workdir))
        open_window(s, workdir, is_managed=True)
        env = server.env()
        left, top, width, height = LINK_PICTURE
        rest_at(s, (left + width // 2, top + height // 2))
        rested = time.monotonic()
        found = wait_for("the link picture's hint", lambda: hint_windows(s), 10)
        waited = time.monotonic() - rested
        # A hint that shows only for a moment is not one a user can read.
        time.sleep(1.0)
        if hint_windows(s) != found:
            raise DriveError(f"the hint came up after {waited:.1f} s and was gone a second later")
        tip = found[0]
        (tx, ty), (tw, th) = s.geometry(tip)
        px, py = s.origin[0] + left + width // 2, s.origin[1] + top + height // 2
        screen = Image.grab(env, "root")
        screen.save_png(os.path.join(workdir, "hint.png"))
        if not (px - 40 <= tx <= px + 40 and py <= ty <= py + 60):
            raise DriveError(f"the hint is at {tx, ty}, not just below the pointer at {px, py}")
        if not (30 <= tw <= 300 and 10 <= th <= 40):
            raise DriveError(f"the hint is {tw} x {th} pixels, not a line of text")
        own = s.screenshot_of(tip)
        shown = [screen.row(ty + y, tx, tw) for y in range(th)]
        if shown != [own.row(y, 0, tw) for y in range(th)]:
            raise DriveError("the hint's window is mapped but the screen does not show it (hint.png)")
        dark = sum(1 for y in range(th) for x in range(tw) if sum(own.pixel(x, y)) < 3 * 96)
        if dark < 20:
            raise DriveError(f"the hint shows {dark} dark pixels: no text")

        # Off the picture the hint goes; elsewhere none comes, resting longer than it took.
        rest_at(s, QUIET_PLACES["the drawing area"])
        wait_for("the hint to go once the pointer left the picture", lambda: not hint_windows(s), 15)
        rest = max(1.5, 2 * waited)
        for name, point in QUIET_PLACES.items():
            rest_at(s, point)
            time.sleep(rest)
            if hint_windows(s):
                Image.grab(env, "root").save_png(os.path.join(workdir, "failed-step.png"))
                raise DriveError(f"a hint came up over {name} (failed-step.png)")
        s.close_window()
        s.expect_exit_0("closing the window")
    return (f"the link picture's hint came up after {waited:.1f} s and stayed on screen; "
            f"none over {len(QUIET_PLACES)} other controls in {rest:.1f} s each")


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class Pointer:
    """The pointer's picture as the X server shows it (XFixesGetCursorImage):
    width, height, hot spot, name (empty when the cursor has none) and ARGB words."""

    def __init__(self, display):
        try:
            xfixes = ctypes.cdll.LoadLibrary("libXfixes.so.3")
        except OSError:
            raise DriveError("libXfixes.so.3 is missing (Debian package libxfixes3); it reads the pointer's picture")
        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        with x_connection(display) as (x11, dpy):
            x11.XFree.argtypes = [ctypes.c_void_p]
            found = xfixes.XFixesGetCursorImage(dpy)
            if not found:
                raise DriveError("XFixesGetCursorImage gave no picture")
            image = found.contents
            self.width, self.height = image.width, image.height
            self.hot = (image.xhot, image.yhot)
            self.name = (image.name or b"").decode(errors="replace")
            self.words = [image.pixels[i] & 0xFFFFFFFF for i in range(self.width * self.height)]
            x11.XFree(found)

    def opaque(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height and self.words[y * self.width + x] >> 24 >= 128

    def is_crosshair(self):
        """Opaque arms at least 5 pixels long on all four sides of the hot spot."""
        hx, hy = self.hot
        return all(all(self.opaque(hx + dx * i, hy + dy * i) for i in range(6))
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))

    def is_arrow(self):
        """The hot spot at the tip: nothing opaque more than its outline's two pixels
        above or left of it, and the body reaching 8 pixels right and down."""
        hx, hy = self.hot
        points = [(x, y) for y in range(self.height) for x in range(self.width) if self.opaque(x, y)]
        return (bool(points) and all(x >= hx - 2 and y >= hy - 2 for x, y in points)
                and max(x for x, _ in points) >= hx + 8 and max(y for _, y in points) >= hy + 8)

    def describe(self):
        return f"'{self.name}', {self.width} x {self.height}, hot spot {self.hot}"

    def png(self, path):
        rgba = b"".join(bytes((w >> 16 & 255, w >> 8 & 255, w & 255, w >> 24)) for w in self.words)
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgba:-", path],
                       input=rgba, check=True)


def pointer_at(s, point, want, what, timeout=10):
    """Rests the pointer at point and waits until its picture passes want."""
    rest_at(s, point)
    seen = []

    def probe():
        seen[:] = [Pointer(s.server.display)]
        return want(seen[0])
    try:
        wait_for(what, probe, timeout)
    except DriveError as e:
        raise DriveError(f"{e}; the pointer is {seen[0].describe()}")
    return seen[0]


def pointer_shape(program, workdir):
    with XServer() as server, Session(server, [program], workdir) as s:
        open_window(s, workdir)
        area = in_area(400, 300)
        pointer_at(s, area, Pointer.is_arrow, "the arrow over the drawing area with no tool")
        s.click(*tool_button(TOOL_LINE))
        cross = pointer_at(s, area, Pointer.is_crosshair, "a crosshair over the drawing area with the line tool")
        cross.png(os.path.join(workdir, "crosshair-pointer.png"))
        # The screenshot leaves the pointer out: draw it in where it rests, for a look.
        shot = os.path.join(workdir, "crosshair.png")
        Image.grab(server.env(), "root").save_png(shot)
        x, y = s.origin[0] + area[0] - cross.hot[0], s.origin[1] + area[1] - cross.hot[1]
        subprocess.run(["convert", shot, os.path.join(workdir, "crosshair-pointer.png"), "-geometry", f"+{x}+{y}",
                        "-composite", shot], check=True)
        picker = pointer_at(s, colour_square(0x00, 0x00, 0x00), lambda p: not p.is_crosshair() and not p.is_arrow(),
                            "the colour picker's own pointer over it, with a tool chosen")
        s.key(s.window, "f")
        pointer_at(s, area, Pointer.is_crosshair, "a crosshair over the drawing area with the fill tool, chosen by F")
        s.close_window()
        s.expect_exit_0("closing the window")
    return (f"over the drawing area the arrow with no tool, {cross.describe()} with a tool; over the "
            f"colour picker {picker.describe()}")


def lost_drag(program, workdir, desktop):
    """desktop: switch the desktop away and back under openbox; else unmap and map the window."""
    with contextlib.ExitStack() as stack:
        server = stack.enter_context(XServer())
        manager = stack.enter_context(WindowManager(server)) if desktop else None
        s = stack.enter_context(Session(server, [program], workdir))
        window = open_window(s, workdir, is_managed=desktop)
        env = server.env()
        s.click(*tool_button(TOOL_LINE))
        s.click(*colour_square(*LINE))
        s.move(*in_area(*LOST_LINE[0]))
        s.press()
        for p in LOST_LINE[1:]:
            s.move(*in_area(*p))

        def band(check):
            check.somewhere("the rubber band", 220, 155, 165, on_screen(*LINE, level=0))
        expect(s, "the rubber band of the line", band, workdir)
        if desktop:
            manager.show_desktop(1)
        else:
            s.xdotool("windowunmap", "--sync", window)
        wait_for("the window to be unmapped", lambda: map_state(env, window) != "IsViewable", 15)
        s.release()  # where the window is not: the drawing area cannot see it
        if desktop:
            manager.show_desktop(0)
        else:
            s.xdotool("windowmap", "--sync", window)
        wait_for("the window to be mapped again", lambda: map_state(env, window) == "IsViewable", 15)
        # The pointer has not moved since: the window's return alone shows no band.
        expect(s, "the window back, before the pointer moves", start_picture, workdir)
        s.pointer = None  # the pointer may have been warped while the window was away
        s.click(*colour_square(*ANSWER))
        wait_for("the pen-colour swatch to answer the click on the colour picker",
                 lambda: s.shows(SWATCH_POINT, ANSWER), 15)
        expect(s, "no line after the drag that lost its release and the click on the palette", start_picture,
               workdir, timeout=1)
        x1, y1, x2, y2 = AFTER_LINE
        s.drag([in_area(x1, y1), in_area((x1 + x2) // 2, y1), in_area(x2, y2)])

        def after(check):
            check.box("the next line", x1, y1, x2, y2, on_screen(*ANSWER, level=0))
            check.start_picture_except([(x1, y1, x2, y2)])
        expect(s, "the next line, drawn in the colour the click chose", after, workdir)
        s.close_window()
        s.expect_exit_0("closing the window")
    how = "desktop switched away and back" if desktop else "window unmapped and mapped again"
    return f"with the {how} during a drag, the click on the palette drew no line and chose its colour"


# Every case by its name, as the build lists them (pointer_cases.py --list).
CASES = {
    "hint": hint,
    "pointer-shape": pointer_shape,
    "drag-unmapped": partial(lost_drag, desktop=False),
    "drag-desktop": partial(lost_drag, desktop=True),
}


if __name__ == "__main__":
    run_cases("pointer cases", __doc__, CASES)
