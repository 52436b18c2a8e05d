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
import sys

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rectangle_scene as scene
from layout import CLEAR_BUTTON, TOOL_FREEHAND, colour_square, in_area, on_screen, start_pixel, tool_button
from rectangle_scene import PEN_WIDTH, check_rectangle
from screen_checks import expect, start_picture, wait_for_start_picture
from x_server import XServer
from x_session import Session
from xdrive import run_script

STROKE = (0x00, 0x00, 0xFF)  # a picker colour as red, green, blue
STROKE_FROM, STROKE_TO, STROKE_Y = 500, 700, 450  # drawing-area coordinates
STROKE_REACH = (STROKE_FROM - 2, STROKE_Y - 2, STROKE_TO + PEN_WIDTH + 2, STROKE_Y + PEN_WIDTH + 2)


def stroke_checks(check):
    check.box("the freehand stroke", STROKE_FROM, STROKE_Y, STROKE_TO + PEN_WIDTH - 1, STROKE_Y + PEN_WIDTH - 1,
              on_screen(*STROKE, level=0))
    for x in (STROKE_FROM - 1, (STROKE_FROM + STROKE_TO) // 2, STROKE_TO + PEN_WIDTH):
        check.at("the grid beside the stroke", x, STROKE_Y - 1, start_pixel(x, STROKE_Y - 1))
        check.at("the grid beside the stroke", x, STROKE_Y + PEN_WIDTH, start_pixel(x, STROKE_Y + PEN_WIDTH))


def drawing(check):
    """The filled rectangle, the stroke and nothing else."""
    check_rectangle(check, filled=True, elsewhere=[STROKE_REACH])
    stroke_checks(check)


def run(program, workdir, on_display=False):
    with XServer(existing=on_display) as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)

        scene.draw_filled(s)

        s.click(*tool_button(TOOL_FREEHAND))
        s.click(*colour_square(*STROKE))
        s.drag([in_area(x, STROKE_Y) for x in range(STROKE_FROM, STROKE_TO + 1, 50)])
        expect(s, "after the rectangle, its fill and the stroke", drawing, workdir)

        s.click(*CLEAR_BUTTON)
        expect(s, "the start picture after the clear button", start_picture, workdir)

        s.close_window()
        s.expect_exit_0("closing the window")
    return "rectangle, fill, stroke and clear all showed as expected"


if __name__ == "__main__":
    run_script("e2e", __doc__, run, flags=("--on-display",))
