#!/usr/bin/env python3
"""Leak check: a scripted user session of the program under valgrind's memcheck.

  leak_session.py PROGRAM WORKDIR SUPPRESSIONS SOURCE_ROOT

Every tool is used, a freehand stroke runs the chain full and its "buffer full"
box is dismissed with a key, the clear button is pressed and the window closed.
Fails when valgrind reports a definitely or indirectly lost block that no
suppression covers, or any error (a possibly lost block included) with a frame
in the program's own sources other than main().
"""
import os
import sys
import time
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from drive_errors import DriveError, wait_for
from full_chain import STROKE, ZIGZAG, run_the_chain_full
from layout import (CLEAR_BUTTON, TOOL_ELLIPSE, TOOL_FILL, TOOL_FREEHAND, TOOL_LINE, TOOL_ROUNDRECT,
                    colour_square, in_area, on_screen, pattern_button, start_pixel, tool_button, width_button)
from screen_checks import expect, start_picture, wait_for_start_picture
from x_server import XServer
from x_session import Session
from xdrive import run_script

# Under memcheck the program is much slower, and the toolkit merges pointer moves
# that queue up: a pause after each move of a drag lets the program draw every
# preview, as it would for a user's slower hand.
MOVE_PAUSE = 0.25
SLOW = 120  # seconds allowed for anything the program has to do

LINE_COLOUR, ELLIPSE_COLOUR, RECT_COLOUR = (0xFF, 0x00, 0x00), (0x00, 0x70, 0xFF), (0x70, 0x00, 0x70)
FILL_COLOUR, STROKE_COLOUR = (0x00, 0xD0, 0x00), STROKE


def drag(s, points):
    s.drag([in_area(*p) for p in points], pause=MOVE_PAUSE)


def drawn(check):
    """Each tool left its mark: the session drives the program, not just its start-up."""
    check.at("the line's end", 40, 40, on_screen(*LINE_COLOUR, level=0))
    check.somewhere("the ellipse's top", 325, 37, 43, on_screen(*ELLIPSE_COLOUR, level=0))
    check.at("the rounded rectangle's top edge", 525, 40, on_screen(*RECT_COLOUR, level=0))
    # Pattern 7 paints the pixels whose x + y is even.
    check.at("the checkerboard fill", 526, 100, on_screen(*FILL_COLOUR, level=2))
    check.at("the checkerboard's gap", 525, 100, start_pixel(525, 100))
    check.at("the freehand stroke's start", 100, 300, on_screen(*STROKE_COLOUR, level=0))


def choose(s, tool, colour):
    s.click(*tool_button(tool))
    s.click(*colour_square(*colour))


def session(s, workdir):
    wait_for_start_picture(s, workdir, timeout=SLOW)
    s.click(*width_button(2))

    choose(s, TOOL_LINE, LINE_COLOUR)
    drag(s, [(40, 40), (120, 90), (200, 130)])
    choose(s, TOOL_ELLIPSE, ELLIPSE_COLOUR)
    drag(s, [(250, 40), (320, 100), (400, 150)])
    choose(s, TOOL_ROUNDRECT, RECT_COLOUR)
    drag(s, [(450, 40), (520, 100), (600, 160)])
    choose(s, TOOL_FILL, FILL_COLOUR)
    s.click(*pattern_button(7))
    s.click(*in_area(525, 100))
    choose(s, TOOL_FREEHAND, STROKE_COLOUR)
    drag(s, [(100, 300), (150, 330), (200, 300), (260, 350)])
    expect(s, "the marks of every tool", drawn, workdir, timeout=SLOW)

    # The long stroke, the box dismissed with a key while the button is still down.
    box, runs = run_the_chain_full(s, timeout=SLOW)
    print(f"leak check: a box came up after {runs} of {len(ZIGZAG) - 1} zig-zag runs of 760 pixels")
    s.screenshot_of(box).save_png(os.path.join(workdir, "buffer-full.png"))
    s.key(box, "Return")
    wait_for("the 'buffer full' box to close", lambda: not s.other_window(), SLOW, interval=0.5)
    s.release()

    s.click(*CLEAR_BUTTON)
    expect(s, "the start picture after the clear button", start_picture, workdir, timeout=SLOW)
    s.close_window()
    status = s.wait_exit(SLOW)
    if status != 0:
        raise DriveError(f"closing the window ended the program with status {status}")


# What valgrind reported.

def frames(error):
    stack = error.find("stack")
    return [] if stack is None else stack.findall("frame")


def own_frames(error, source_root):
    """Frames in the program's own sources, main() left out: every allocation of the
    event loop runs under it, so it alone says nothing about who leaked."""
    own = []
    for i, f in enumerate(frames(error)):
        path = os.path.join(f.findtext("dir") or "", f.findtext("file") or "")
        if not path.startswith(source_root + os.sep):
            continue
        if f.findtext("fn") == "main" and i > 1:
            continue
        own.append(f)
    return own


def describe(error, source_root):
    what = error.find("xwhat")
    text = what.findtext("text") if what is not None else error.findtext("what")
    lines = [f"{error.findtext('kind')}: {text}"]
    own = own_frames(error, source_root)
    for f in frames(error)[:12] + [f for f in own if f not in frames(error)[:12]][:1]:
        place = f.findtext("file")
        place = f"{place}:{f.findtext('line')}" if place else os.path.basename(f.findtext("obj") or "?")
        lines.append(f"  {'*' if f in own else ' '} {f.findtext('fn') or '?'}  ({place})")
    return "\n".join(lines)


def judge(xml_path, source_root):
    root = ET.parse(xml_path).getroot()
    errors = root.findall("error")
    leaks = [e for e in errors if e.findtext("kind") in ("Leak_DefinitelyLost", "Leak_IndirectlyLost")]
    faults = leaks + [e for e in errors if e not in leaks and own_frames(e, source_root)]
    suppressed = {s.findtext("name"): int(s.findtext("count")) for s in root.iter("pair")
                  if s.find("name") is not None}
    possibly = [e for e in errors if e.findtext("kind") == "Leak_PossiblyLost"]
    others = [e for e in errors if not e.findtext("kind").startswith("Leak_")]
    print(f"leak check: {len(leaks)} definitely or indirectly lost records not suppressed; "
          f"{len(possibly)} possibly lost and {len(others)} other error records, "
          f"{sum(1 for e in possibly + others if own_frames(e, source_root))} of them in the program's own code")
    if suppressed:
        print("leak check: suppressed as the libraries' own: " +
              ", ".join(f"{name} ({count})" for name, count in sorted(suppressed.items())))
    if faults:
        print("leak check: frames marked * are the program's own")
    for e in faults:
        print(describe(e, source_root))
    return not faults


def run(program, workdir, suppressions, source_root):
    xml_path = os.path.join(workdir, "memcheck.xml")
    command = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite,indirect,possible",
               "--num-callers=50", f"--suppressions={suppressions}", "--child-silent-after-fork=yes",
               "--xml=yes", f"--xml-file={xml_path}", f"--log-file={os.path.join(workdir, 'memcheck.log')}",
               program]
    started = time.monotonic()
    try:
        with XServer() as server, Session(server, command, workdir) as s:
            session(s, workdir)
    except DriveError as e:
        raise DriveError(f"the session failed: {e}") from e
    print(f"leak check: session done in {time.monotonic() - started:.0f} s")
    if not os.path.exists(xml_path):
        raise DriveError(f"valgrind wrote no report to {xml_path}")
    if not judge(xml_path, source_root):
        raise DriveError(f"the program leaks or misuses memory; valgrind's report: {xml_path}")
    return "no leak and no misuse of memory in the program's own code"


if __name__ == "__main__":
    run_script("leak check", __doc__, run, arguments=4, left_behind=["memcheck.xml"])
