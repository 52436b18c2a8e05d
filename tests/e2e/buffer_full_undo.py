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
import signal
import sys

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import AREA, AREA_SIZE, TOOL_FREEHAND, colour_square, tool_button
from screen_checks import expect
from window_cases import STROKE, fill_the_chain, other_window
from xdrive import DriveError, Session, XServer, wait_for

LEFT_BEHIND = ("buffer-full.png", "failed-step.png", "stroke.png")


def area_rows(image):
    width, height = AREA_SIZE
    return [image.row(AREA[1] + y, AREA[0], width) for y in range(height)]


def same_as(rows, what):
    """The checks of a drawing area that shows exactly these rows."""
    def checks(check):
        width = AREA_SIZE[0]
        for y, want in enumerate(rows):
            got = check.image.row(AREA[1] + y, AREA[0], width)
            if got == want:
                continue
            for x in range(width):
                if got[3 * x:3 * x + 3] != want[3 * x:3 * x + 3]:
                    check.saw(what, x, y, tuple(want[3 * x:3 * x + 3]), tuple(got[3 * x:3 * x + 3]))
    return checks


def run(program, workdir):
    with XServer() as server, Session(server, [program], os.path.join(workdir, "program.log")) as s:
        s.find_window("Tintwell", timeout=30)
        expect(s, "the start picture after start-up", lambda c: c.start_picture_except([]), workdir, timeout=30)
        start = area_rows(s.screenshot())
        s.click(*tool_button(TOOL_FREEHAND))
        s.click(*colour_square(*STROKE))
        box = fill_the_chain(s)
        s.screenshot_of(box).save_png(os.path.join(workdir, "buffer-full.png"))
        s.release()  # while the box is open, as a user lets go before reaching for OK
        s.key(box, "Return")
        wait_for("the 'buffer full' box to close on its OK key", lambda: not other_window(s, s.window), 15)
        shot = s.screenshot()
        stroke = area_rows(shot)
        shot.save_png(os.path.join(workdir, "stroke.png"))
        if stroke == start:
            raise DriveError("after OK the drawing area shows the start picture, not the stroke")

        s.key(s.window, "ctrl+z")
        expect(s, "the whole stroke taken back by one Ctrl+Z after OK", same_as(start, "the start picture"),
               workdir)
        s.key(s.window, "ctrl+y")
        expect(s, "the stroke brought back by one Ctrl+Y", same_as(stroke, "the stroke as it was"), workdir)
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
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("e2e buffer full undo: stopped from outside"))
    try:
        run(program, workdir)
    except DriveError as e:
        sys.exit(f"e2e buffer full undo: {e}")
    print("e2e buffer full undo: one Ctrl+Z took the whole stroke back after OK, one Ctrl+Y brought it again")


if __name__ == "__main__":
    main()
