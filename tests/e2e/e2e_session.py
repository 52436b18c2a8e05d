#!/usr/bin/env python3
"""End-to-end: a user session on a private X server, driven by real pointer events
and judged by the pixels on screen.

  e2e_session.py [--on-display] PROGRAM WORKDIR

With --on-display it runs on the X server that DISPLAY names instead of an Xvfb
of its own (as under xvfb-run, whose screen must hold the 917 x 808 window).

Draws a rounded rectangle, fills it with the solid pattern, draws a freehand
stroke, checks outline, fill, stroke and the untouched grid, clears, checks that
the start picture is back, and closes the window. Screenshots of a failing step
and the program's output are left in WORKDIR.
"""
import os
import signal
import sys

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import (AREA, AREA_SIZE, CLEAR_BUTTON, TOOL_FILL, TOOL_FREEHAND, TOOL_ROUNDRECT, colour_square,
                    in_area, on_screen, pattern_button, start_pixel, tool_button, width_button)
from screen_checks import expect
from xdrive import DriveError, Session, XServer

OUTLINE = (0xFF, 0x00, 0x00)  # picker colours as red, green, blue
FILL = (0x00, 0xD0, 0x00)
STROKE = (0x00, 0x00, 0xFF)

# Drawing-area coordinates. The corners lie off the grid lines so that the
# outline cannot be mistaken for the grid.
RECT = (203, 157, 427, 333)
FILL_SEED = (315, 245)
STROKE_FROM, STROKE_TO, STROKE_Y = 500, 700, 450
PEN_WIDTH = 2  # bands of width 2 reach from a line one pixel right and down


def rectangle_checks(check):
    x1, y1, x2, y2 = RECT
    outline = on_screen(*OUTLINE, level=0)
    fill = on_screen(*FILL, level=2)
    r, w = 10, PEN_WIDTH
    # Straight parts of the four edge bands.
    check.box("the outline", x1 + r, y1, x2 - r, y1 + w - 1, outline)
    check.box("the outline", x1 + r, y2, x2 - r, y2 + w - 1, outline)
    check.box("the outline", x1, y1 + r, x1 + w - 1, y2 - r, outline)
    check.box("the outline", x2, y1 + r, x2 + w - 1, y2 - r, outline)
    # Solid pattern: every pixel inside, grid lines included, takes the fill colour.
    check.box("the fill", x1 + w, y1 + r, x2 - 1, y2 - r, fill)
    check.box("the fill", x1 + r, y1 + w, x2 - r, y2 - 1, fill)
    # Just outside the bands.
    mid_x, mid_y = (x1 + x2) // 2, (y1 + y2) // 2
    for x, y in ((mid_x, y1 - 1), (mid_x, y2 + w), (x1 - 1, mid_y), (x2 + w, mid_y)):
        check.at("the grid outside the rectangle", x, y, start_pixel(x, y))


def stroke_checks(check):
    check.box("the freehand stroke", STROKE_FROM, STROKE_Y, STROKE_TO + PEN_WIDTH - 1, STROKE_Y + PEN_WIDTH - 1,
              on_screen(*STROKE, level=0))
    for x in (STROKE_FROM - 1, (STROKE_FROM + STROKE_TO) // 2, STROKE_TO + PEN_WIDTH):
        check.at("the grid beside the stroke", x, STROKE_Y - 1, start_pixel(x, STROKE_Y - 1))
        check.at("the grid beside the stroke", x, STROKE_Y + PEN_WIDTH, start_pixel(x, STROKE_Y + PEN_WIDTH))


def drawn_elsewhere():
    x1, y1, x2, y2 = RECT
    margin = 2  # the pen's reach beyond a line, and then some
    return [(x1 - margin, y1 - margin, x2 + PEN_WIDTH + margin, y2 + PEN_WIDTH + margin),
            (STROKE_FROM - margin, STROKE_Y - margin, STROKE_TO + PEN_WIDTH + margin, STROKE_Y + PEN_WIDTH + margin)]


def run(program, workdir, on_display):
    with XServer(existing=on_display) as server, Session(server, [program], os.path.join(workdir, "program.log")) as s:
        s.find_window("Tintwell", timeout=30)
        width, height = s.size
        if width < AREA[0] + AREA_SIZE[0] + 2 or height < AREA[1] + AREA_SIZE[1] + 2:
            raise DriveError(f"the window's client area is {width} x {height}, too small for the drawing area")
        expect(s, "the start picture after start-up", lambda c: c.start_picture_except([]), workdir, timeout=30)

        s.click(*tool_button(TOOL_ROUNDRECT))
        s.click(*width_button(PEN_WIDTH - 1))
        s.click(*colour_square(*OUTLINE))
        x1, y1, x2, y2 = RECT
        s.drag([in_area(x1, y1), in_area((x1 + x2) // 2, (y1 + y2) // 2), in_area(x2, y2)])

        s.click(*tool_button(TOOL_FILL))
        s.click(*pattern_button(15))
        s.click(*colour_square(*FILL))
        s.click(*in_area(*FILL_SEED))

        s.click(*tool_button(TOOL_FREEHAND))
        s.click(*colour_square(*STROKE))
        s.drag([in_area(x, STROKE_Y) for x in range(STROKE_FROM, STROKE_TO + 1, 50)])

        def drawing(check):
            rectangle_checks(check)
            stroke_checks(check)
            check.start_picture_except(drawn_elsewhere())
        expect(s, "after the rectangle, its fill and the stroke", drawing, workdir)

        s.click(*CLEAR_BUTTON)
        expect(s, "the start picture after the clear button", lambda c: c.start_picture_except([]), workdir)

        s.close_window()
        s.expect_exit_0("closing the window")


def main():
    args = sys.argv[1:]
    on_display = args[:1] == ["--on-display"]
    if on_display:
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__)
    program, workdir = os.path.abspath(args[0]), args[1]
    os.makedirs(workdir, exist_ok=True)
    # A stop from outside (CTest's timeout, ^C) still ends the program and the server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("e2e: stopped from outside"))
    try:
        run(program, workdir, on_display)
    except DriveError as e:
        sys.exit(f"e2e: {e}")
    print("e2e: rectangle, fill, stroke and clear all showed as expected")


if __name__ == "__main__":
    main()
