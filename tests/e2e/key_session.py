#!/usr/bin/env python3
"""End-to-end: the keys, as real X key events on a private X server, judged by
the pixels on screen and by the picture read back from the X clipboard.

  key_session.py PROGRAM WORKDIR

Chooses the rounded-rectangle tool and a pen width by their keys and draws a
rectangle, fills it (the fill tool by its key), then undoes both steps back to
the start picture and redoes them with Ctrl+Y and Ctrl+Shift+Z. Starts a line,
cancels it with Esc while the button is still held, moves on and releases:
nothing may be drawn and no step recorded. Ctrl+C then puts the picture on the
clipboard, which is read back with xclip as PNG and compared pixel for pixel
with the screen. Screenshots of the rubber band before and after Esc, of a
failing step and the program's output are left in WORKDIR.
"""
import os
import shutil
import signal
import sys

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import AREA, AREA_SIZE, SWATCH_POINT, colour_square, in_area, on_screen, pattern_button, start_pixel
from png_image import PngError, decode
from screen_checks import Check, expect
from xdrive import DriveError, Image, Session, XServer, rgb, wait_for

OUTLINE = (0xFF, 0x00, 0x00)  # picker colours as red, green, blue
FILL = (0x00, 0xD0, 0x00)
BAND = (0x00, 0x00, 0xFF)
ANSWER = (0x00, 0x00, 0x00)  # picked after the cancelled drag, to know when its release was handled

# Drawing-area coordinates, the corners off the grid lines.
RECT = (203, 157, 427, 333)
RADIUS = 10  # of the rounded corners: the edges are straight between them
FILL_SEED = (315, 245)
PEN_WIDTH = 2  # chosen with its key; bands of width 2 reach one pixel right and down from a line
PEN_KEY = "2"

# The cancelled line: a rubber band along BAND_Y up to BAND_ESC, Esc, then on
# to the release point with the button still held.
BAND_Y = 450
BAND_FROM, BAND_ESC = 500, 640
BAND_AFTER = [(660, 480), (700, 520), (740, 560)]
ESC_REACH = (BAND_FROM - 2, BAND_Y - 2, 760, 580)  # everything the line could have touched, and then some

# What a run leaves in WORKDIR, removed first: a picture from an earlier run
# would pass for this one's.
LEFT_BEHIND = ("before-esc.png", "after-esc.png", "failed-step.png", "clipboard.png", "screen.png")


def start_box(check, what, x1, y1, x2, y2):
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            check.at(what, x, y, start_pixel(x, y))


def rectangle(filled, apart=None):
    """The checks of the picture with the rectangle, its fill or not, and nothing
    else but apart, a box (inclusive) that the caller checks."""
    x1, y1, x2, y2 = RECT
    r, w = RADIUS, PEN_WIDTH

    def checks(check):
        outline = on_screen(*OUTLINE, level=0)
        check.box("the outline", x1 + r, y1, x2 - r, y1 + w - 1, outline)
        check.box("the outline", x1 + r, y2, x2 - r, y2 + w - 1, outline)
        check.box("the outline", x1, y1 + r, x1 + w - 1, y2 - r, outline)
        check.box("the outline", x2, y1 + r, x2 + w - 1, y2 - r, outline)
        inside = [(x1 + w, y1 + r, x2 - 1, y2 - r), (x1 + r, y1 + w, x2 - r, y2 - 1)]
        for box in inside:
            if filled:
                check.box("the fill", *box, on_screen(*FILL, level=2))
            else:
                start_box(check, "the grid inside the unfilled rectangle", *box)
        # Just outside the bands, where a pen width of 3 or 4 would reach.
        start_box(check, "the grid just outside the rectangle", x1 + r, y1 - 1, x2 - r, y1 - 1)
        start_box(check, "the grid just outside the rectangle", x1 + r, y2 + w, x2 - r, y2 + w)
        start_box(check, "the grid just outside the rectangle", x1 - 1, y1 + r, x1 - 1, y2 - r)
        start_box(check, "the grid just outside the rectangle", x2 + w, y1 + r, x2 + w, y2 - r)
        check.start_picture_except([(x1 - 2, y1 - 2, x2 + w + 1, y2 + w + 1)] + ([apart] if apart else []))
    return checks


def start_picture(check):
    check.start_picture_except([])


def rubber_band(check):
    band = (BAND_FROM, BAND_Y, BAND_ESC + PEN_WIDTH - 1, BAND_Y + PEN_WIDTH - 1)
    rectangle(filled=True, apart=band)(check)
    check.box("the rubber band", *band, on_screen(*BAND, level=0))


def rectangle_and_no_line(filled):
    def checks(check):
        rectangle(filled, apart=ESC_REACH)(check)
        start_box(check, "the picture where the cancelled line went", *ESC_REACH)
    return checks


def clipboard_picture(s):
    """The clipboard as PNG, decoded; fails unless it is an opaque picture of the drawing area's size."""
    def offered():
        targets = s.clipboard("TARGETS")
        return targets.split() if targets else None
    targets = wait_for("the clipboard to be offered after Ctrl+C", offered, 15)
    if b"image/png" not in targets:
        raise DriveError(f"the clipboard offers {b' '.join(targets).decode()} but not image/png")
    blob = s.clipboard("image/png")
    if not blob:
        raise DriveError("the clipboard offered image/png but gave nothing as it")
    try:
        png = decode(blob)
    except PngError as e:
        raise DriveError(f"the clipboard's PNG: {e}")
    if (png.width, png.height) != AREA_SIZE:
        raise DriveError(f"the clipboard holds a {png.width} x {png.height} picture, not {AREA_SIZE[0]} x "
                         f"{AREA_SIZE[1]}")
    for y in range(png.height):
        alpha = png.alpha_row(y)
        if alpha is not None and alpha.count(255) != png.width:
            x = next(i for i, a in enumerate(alpha) if a != 255)
            raise DriveError(f"the clipboard's picture is not opaque: alpha {alpha[x]} at {x, y}")
    return Image(png.width, png.height, b"".join(png.rgb_row(y) for y in range(png.height)))


def compare_with_screen(copied, screen, workdir):
    """Every pixel of the copied picture against the drawing area on the screenshot."""
    width, height = AREA_SIZE
    wrong = [(x, y) for y in range(height) if copied.row(y, 0, width) != screen.row(AREA[1] + y, AREA[0], width)
             for x in range(width) if copied.pixel(x, y) != screen.pixel(AREA[0] + x, AREA[1] + y)]
    if wrong:
        copied_png, screen_png = os.path.join(workdir, "clipboard.png"), os.path.join(workdir, "screen.png")
        copied.save_png(copied_png)
        screen.save_png(screen_png)
        x, y = wrong[0]
        raise DriveError(f"the clipboard's picture differs from the screen at {len(wrong)} "
                         f"pixel{'s' if len(wrong) > 1 else ''}, first at drawing-area {x, y}: "
                         f"{rgb(copied.pixel(x, y))} copied, {rgb(screen.pixel(AREA[0] + x, AREA[1] + y))} on screen "
                         f"(pictures: {copied_png}, {screen_png})")


def run(program, workdir):
    with XServer() as server, Session(server, [program], os.path.join(workdir, "program.log")) as s:
        s.find_window("Tintwell", timeout=30)
        width, height = s.size
        if width < AREA[0] + AREA_SIZE[0] + 2 or height < AREA[1] + AREA_SIZE[1] + 2:
            raise DriveError(f"the window's client area is {width} x {height}, too small for the drawing area")
        expect(s, "the start picture after start-up", start_picture, workdir, timeout=30)
        if s.clipboard("TARGETS") is not None:
            raise DriveError("the clipboard is taken before anything was copied")

        def key(name, **kwargs):
            s.key(s.window, name, **kwargs)

        key("r")
        key(PEN_KEY)
        s.click(*colour_square(*OUTLINE))
        x1, y1, x2, y2 = RECT
        s.drag([in_area(x1, y1), in_area((x1 + x2) // 2, (y1 + y2) // 2), in_area(x2, y2)])
        expect(s, "the rectangle drawn with the tool and pen width chosen by R and 2", rectangle(filled=False),
               workdir)
        key("f")
        s.click(*pattern_button(15))
        s.click(*colour_square(*FILL))
        s.click(*in_area(*FILL_SEED))
        expect(s, "the rectangle filled with the tool chosen by F", rectangle(filled=True), workdir)

        key("ctrl+z")
        expect(s, "the fill undone by Ctrl+Z", rectangle(filled=False), workdir)
        key("ctrl+z")
        expect(s, "the start picture after a second Ctrl+Z", start_picture, workdir)
        key("ctrl+y")
        expect(s, "the rectangle redone by Ctrl+Y", rectangle(filled=False), workdir)
        key("ctrl+shift+z")
        expect(s, "the fill redone by Ctrl+Shift+Z", rectangle(filled=True), workdir)

        key("l")
        s.click(*colour_square(*BAND))
        s.move(*in_area(BAND_FROM, BAND_Y))
        s.press()
        for x in range(BAND_FROM + 20, BAND_ESC + 1, 20):
            s.move(*in_area(x, BAND_Y))
        expect(s, "the rubber band of a line chosen by L", rubber_band, workdir)
        s.screenshot().save_png(os.path.join(workdir, "before-esc.png"))
        key("Escape", clear_modifiers=False)  # clearing them would release the button first
        expect(s, "the rubber band gone after Esc, the button still held", rectangle_and_no_line(filled=True),
               workdir)
        s.screenshot().save_png(os.path.join(workdir, "after-esc.png"))
        for p in BAND_AFTER:
            s.move(*in_area(*p))
        s.release()
        # Events are handled in order: once the swatch answers the click, the moves
        # and the release before it were handled, so one look suffices.
        s.click(*colour_square(*ANSWER))
        wait_for("the pen-colour swatch to answer a palette click after the cancelled drag",
                 lambda: s.screenshot().pixel(*SWATCH_POINT) == ANSWER, 15)
        expect(s, "after Esc, moves and the release with the button held all along",
               rectangle_and_no_line(filled=True), workdir, timeout=0)
        # The cancelled line left no step, so the undo takes back the fill.
        key("ctrl+z")
        expect(s, "after Esc, moves and the release, Ctrl+Z undoing the fill and nothing else",
               rectangle_and_no_line(filled=False), workdir)
        key("ctrl+y")
        expect(s, "the fill redone by Ctrl+Y", rectangle_and_no_line(filled=True), workdir)

        key("ctrl+c")
        copied = clipboard_picture(s)
        check = Check(copied, origin=(0, 0))
        rectangle_and_no_line(filled=True)(check)
        if check.faults:
            copied_png = os.path.join(workdir, "clipboard.png")
            copied.save_png(copied_png)
            raise DriveError(f"the clipboard's picture ({copied_png}):\n  " + "\n  ".join(check.faults[:10]))
        compare_with_screen(copied, s.screenshot(), workdir)

        s.close_window()
        s.expect_exit_0("closing the window")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, workdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    for name in LEFT_BEHIND:
        if os.path.exists(os.path.join(workdir, name)):
            os.remove(os.path.join(workdir, name))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("e2e keys: stopped from outside"))
    try:
        if not shutil.which("xclip"):
            raise DriveError("xclip is missing (Debian package xclip); it reads the picture back from the clipboard")
        run(program, workdir)
    except DriveError as e:
        sys.exit(f"e2e keys: {e}")
    print("e2e keys: tool and pen-width keys, undo, both redos, Esc in a drag and the copied picture all as expected")


if __name__ == "__main__":
    main()
