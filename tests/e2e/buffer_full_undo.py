#!/usr/bin/env python3
"""End-to-end: a freehand stroke that fills the chain is one step like any other.

  buffer_full_undo.py PROGRAM WORKDIR

On a private X server, with real pointer and key events: a freehand zig-zag
with the button held until the "buffer full" box comes up, the button released
while the box is open, OK by its key. The stroke is on screen. One Ctrl+Z then
gives back the start picture, and one Ctrl+Y the stroke, pixel for pixel as it
was. Screenshots of the box, of a failing step and the program's output are
left in WORKDIR.
"""
import os
import sys

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive_errors import DriveError, wait_for
from full_chain import STROKE, run_the_chain_full
from layout import TOOL_FREEHAND, colour_square, tool_button
from screen_checks import drawing_area, expect, wait_for_start_picture
from x_server import XServer
from x_session import Session
from xdrive import run_script

LEFT_BEHIND = ("buffer-full.png", "failed-step.png", "stroke.png")


def run(program, workdir):
    with XServer() as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)
        start = drawing_area(s.screenshot())
        s.click(*tool_button(TOOL_FREEHAND))
        s.click(*colour_square(*STROKE))
        box, _ = run_the_chain_full(s, timeout=30)
        s.screenshot_of(box).save_png(os.path.join(workdir, "buffer-full.png"))
        s.release()  # while the box is open, as a user lets go before reaching for OK
        s.key(box, "Return")
        wait_for("the 'buffer full' box to close on its OK key", lambda: not s.other_window(), 15)
        shot = s.screenshot()
        stroke = drawing_area(shot)
        shot.save_png(os.path.join(workdir, "stroke.png"))
        if stroke.data == start.data:
            raise DriveError("after OK the drawing area shows the start picture, not the stroke")

        s.key(s.window, "ctrl+z")
        expect(s, "the whole stroke taken back by one Ctrl+Z after OK", lambda c: c.same_as("the start picture", start),
               workdir)
        s.key(s.window, "ctrl+y")
        expect(s, "the stroke brought back by one Ctrl+Y", lambda c: c.same_as("the stroke as it was", stroke), workdir)
        s.close_window()
        s.expect_exit_0("closing the window")
    return "one Ctrl+Z took the whole stroke back after OK, one Ctrl+Y brought it again"


if __name__ == "__main__":
    run_script("e2e buffer full undo", __doc__, run, left_behind=LEFT_BEHIND)
