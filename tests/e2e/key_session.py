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
import sys

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rectangle_scene as scene
from drive_errors import DriveError, require, wait_for
from layout import SWATCH_POINT, colour_square, in_area, on_screen
from rectangle_scene import PEN_KEY, PEN_WIDTH, check_rectangle
from screen_checks import (Check, copied_picture, differing_pixels, drawing_area, expect, start_picture,
                           wait_for_start_picture)
from screen_image import rgb
from x_server import XServer
from x_session import Session
from xdrive import run_script

BAND = (0x00, 0x00, 0xFF)  # picker colours as red, green, blue
ANSWER = (0x00, 0x00, 0x00)  # picked after the cancelled drag, to know when its release was handled

# The cancelled line, in drawing-area coordinates: a rubber band along BAND_Y up
# to BAND_ESC, Esc, then on to the release point with the button still held.
BAND_Y = 450
BAND_FROM, BAND_ESC = 500, 640
BAND_AFTER = [(660, 480), (700, 520), (740, 560)]
BAND_BOX = (BAND_FROM, BAND_Y, BAND_ESC + PEN_WIDTH - 1, BAND_Y + PEN_WIDTH - 1)
ESC_REACH = (BAND_FROM - 2, BAND_Y - 2, 760, 580)  # everything the line could have touched, and then some

# What a run leaves in WORKDIR, removed first: a picture from an earlier run
# would pass for this one's.
LEFT_BEHIND = ("before-esc.png", "after-esc.png", "failed-step.png", "clipboard.png", "screen.png")


# What the drawing area shows at each point of the session.

def outline(check):
    check_rectangle(check, filled=False)


def filled(check):
    check_rectangle(check, filled=True)


def rubber_band(check):
    check_rectangle(check, filled=True, elsewhere=[BAND_BOX])
    check.box("the rubber band", *BAND_BOX, on_screen(*BAND, level=0))


def no_line(check, filled):
    check_rectangle(check, filled, elsewhere=[ESC_REACH])
    check.start_box("the picture where the cancelled line went", *ESC_REACH)


def outline_no_line(check):
    no_line(check, filled=False)


def filled_no_line(check):
    no_line(check, filled=True)


# Undo and both redos: each key with the step it takes and what then shows.
UNDO_AND_REDO = [
    ("ctrl+z", "the fill undone by Ctrl+Z", outline),
    ("ctrl+z", "the start picture after a second Ctrl+Z", start_picture),
    ("ctrl+y", "the rectangle redone by Ctrl+Y", outline),
    ("ctrl+shift+z", "the fill redone by Ctrl+Shift+Z", filled),
]
# The cancelled line left no step, so the undo takes back the fill.
UNDO_AND_REDO_AFTER_ESC = [
    ("ctrl+z", "after Esc, moves and the release, Ctrl+Z undoing the fill and nothing else", outline_no_line),
    ("ctrl+y", "the fill redone by Ctrl+Y", filled_no_line),
]


def compare_with_screen(copied, screen, workdir):
    """Every pixel of the copied picture against the drawing area on the screenshot."""
    shown = drawing_area(screen)
    wrong = differing_pixels(copied, shown)
    if wrong:
        copied_png, screen_png = os.path.join(workdir, "clipboard.png"), os.path.join(workdir, "screen.png")
        copied.save_png(copied_png)
        screen.save_png(screen_png)
        x, y = wrong[0]
        raise DriveError(f"the clipboard's picture differs from the screen at {len(wrong)} "
                         f"pixel{'s' if len(wrong) > 1 else ''}, first at drawing-area {x, y}: "
                         f"{rgb(copied.pixel(x, y))} copied, {rgb(shown.pixel(x, y))} on screen "
                         f"(pictures: {copied_png}, {screen_png})")


def run(program, workdir):
    require("xclip", "xclip", "it reads the picture back from the clipboard")
    with XServer() as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)
        if s.clipboard("TARGETS") is not None:
            raise DriveError("the clipboard is taken before anything was copied")

        def key(name, **kwargs):
            s.key(s.window, name, **kwargs)

        key("r")
        key(PEN_KEY)
        scene.draw(s)
        expect(s, "the rectangle drawn with the tool and pen width chosen by R and 2", outline, workdir)
        key("f")
        scene.fill(s)
        expect(s, "the rectangle filled with the tool chosen by F", filled, workdir)
        for name, step, picture in UNDO_AND_REDO:
            key(name)
            expect(s, step, picture, workdir)

        key("l")
        s.click(*colour_square(*BAND))
        s.move(*in_area(BAND_FROM, BAND_Y))
        s.press()
        for x in range(BAND_FROM + 20, BAND_ESC + 1, 20):
            s.move(*in_area(x, BAND_Y))
        expect(s, "the rubber band of a line chosen by L", rubber_band, workdir)
        s.screenshot().save_png(os.path.join(workdir, "before-esc.png"))
        key("Escape", clear_modifiers=False)  # clearing them would release the button first
        expect(s, "the rubber band gone after Esc, the button still held", filled_no_line, workdir)
        s.screenshot().save_png(os.path.join(workdir, "after-esc.png"))
        for p in BAND_AFTER:
            s.move(*in_area(*p))
        s.release()
        # Events are handled in order: once the swatch answers the click, the moves
        # and the release before it were handled, so one look suffices.
        s.click(*colour_square(*ANSWER))
        wait_for("the pen-colour swatch to answer a palette click after the cancelled drag",
                 lambda: s.shows(SWATCH_POINT, ANSWER), 15)
        expect(s, "after Esc, moves and the release with the button held all along", filled_no_line, workdir,
               timeout=0)
        for name, step, picture in UNDO_AND_REDO_AFTER_ESC:
            key(name)
            expect(s, step, picture, workdir)

        key("ctrl+c")
        copied = copied_picture(lambda: s.clipboard("TARGETS"), lambda: s.clipboard("image/png"))
        check = Check(copied, origin=(0, 0))
        filled_no_line(check)
        if check.faults:
            copied_png = os.path.join(workdir, "clipboard.png")
            copied.save_png(copied_png)
            raise DriveError(f"the clipboard's picture ({copied_png}):\n  " + "\n  ".join(check.faults[:10]))
        compare_with_screen(copied, s.screenshot(), workdir)

        s.close_window()
        s.expect_exit_0("closing the window")
    return "tool and pen-width keys, undo, both redos, Esc in a drag and the copied picture all as expected"


if __name__ == "__main__":
    run_script("e2e keys", __doc__, run, left_behind=LEFT_BEHIND)
