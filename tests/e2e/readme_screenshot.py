#!/usr/bin/env python3
"""End-to-end: the screenshot of the window that the README shows is the window
as it is today.

  readme_screenshot.py PROGRAM WORKDIR PICTURE

Draws a small scene on a private X server with real pointer events (the red
rounded rectangle filled in solid green, a blue ellipse filled with a pattern
through which the grid shows), checks what it drew, moves the pointer off the
window so that no button is lit, and compares the window's screenshot pixel
for pixel with PICTURE, an 8-bit RGB PNG. This run's screenshot is left in
WORKDIR as screenshot.png, beside the program's output.

With TINTWELL_UPDATE_SCREENSHOT=1 in the environment it writes the screenshot
to PICTURE instead, once the window has settled and the scene's checks pass.
"""
import os
import sys
import time

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rectangle_scene as scene
from drive_errors import DriveError
from layout import TOOL_ELLIPSE, TOOL_FILL, colour_square, in_area, on_screen, pattern_button, tool_button
from png_image import PngError, decode, encode
from rectangle_scene import PEN_WIDTH, check_rectangle
from screen_checks import differing_pixels, expect, wait_for_start_picture
from screen_image import Image
from x_server import XServer
from x_session import Session
from xdrive import run_script

UPDATE = "TINTWELL_UPDATE_SCREENSHOT"

OUTLINE = (0x00, 0x00, 0xFF)  # the ellipse's picker colours as red, green, blue
FILL = (0xFF, 0xD0, 0x00)
PATTERN = 3
ELLIPSE = (480, 190, 740, 450)  # drawing-area corners of the drag
ELLIPSE_SEED = (610, 320)
# Everything the ellipse may touch, and then some.
ELLIPSE_REACH = (ELLIPSE[0] - 2, ELLIPSE[1] - 2, ELLIPSE[2] + PEN_WIDTH + 1, ELLIPSE[3] + PEN_WIDTH + 1)
SETTLE = 0.5  # seconds between two screenshots that must agree before one is kept


def draw(s):
    scene.draw_filled(s)
    s.click(*tool_button(TOOL_ELLIPSE))
    s.click(*colour_square(*OUTLINE))
    x1, y1, x2, y2 = ELLIPSE
    s.drag([in_area(x1, y1), in_area((x1 + x2) // 2, (y1 + y2) // 2), in_area(x2, y2)])
    s.click(*tool_button(TOOL_FILL))
    s.click(*pattern_button(PATTERN))
    s.click(*colour_square(*FILL))
    s.click(*in_area(*ELLIPSE_SEED))


def scene_checks(check):
    """The rectangle exactly; of the ellipse its outline on the middle column and
    some of its fill, with the start picture everywhere else."""
    check_rectangle(check, filled=True, elsewhere=[ELLIPSE_REACH])
    x1, y1, x2, y2 = ELLIPSE
    middle = (x1 + x2) // 2
    check.somewhere("the ellipse's top", middle, y1 - 1, y1 + PEN_WIDTH + 1, on_screen(*OUTLINE, level=0))
    check.somewhere("the ellipse's bottom", middle, y2 - PEN_WIDTH - 1, y2 + PEN_WIDTH, on_screen(*OUTLINE, level=0))
    check.somewhere("the pattern fill", ELLIPSE_SEED[0], ELLIPSE_SEED[1] - 8, ELLIPSE_SEED[1] + 8,
                    on_screen(*FILL, level=2))


def settled_screenshot(s):
    """The window once two screenshots SETTLE apart agree."""
    shot = s.screenshot()
    for _ in range(20):
        time.sleep(SETTLE)
        again = s.screenshot()
        if again.data == shot.data:
            return again
        shot = again
    raise DriveError(f"the window's screenshot still changed after {20 * SETTLE:.0f} s")


def committed(path):
    try:
        with open(path, "rb") as f:
            png = decode(f.read())
    except (OSError, PngError) as e:
        raise DriveError(f"cannot read the committed screenshot {path}: {e}; run with {UPDATE}=1 to make it")
    return Image(png.width, png.height, b"".join(png.rgb_row(y) for y in range(png.height)))


def run(program, workdir, picture):
    with XServer() as server, Session(server, [program], workdir) as s:
        wait_for_start_picture(s, workdir)
        draw(s)
        expect(s, "the scene of the screenshot", scene_checks, workdir)
        s.move(-20, -20)  # off the window: a lit button or a hint would be in the picture
        shot = settled_screenshot(s)
        shot.save_png(os.path.join(workdir, "screenshot.png"))
        if os.environ.get(UPDATE) == "1":
            with open(picture, "wb") as f:
                f.write(encode(shot.width, shot.height, (shot.row(y, 0, shot.width) for y in range(shot.height))))
            outcome = f"wrote the {shot.width} x {shot.height} screenshot to {picture}"
        else:
            want = committed(picture)
            if (want.width, want.height) != (shot.width, shot.height):
                raise DriveError(f"the window is {shot.width} x {shot.height}, the committed screenshot "
                                 f"{want.width} x {want.height}; if the window is right, run with {UPDATE}=1")
            differ = differing_pixels(want, shot)
            if differ:
                many = f"{len(differ)} pixels differ" if len(differ) > 1 else "1 pixel differs"
                raise DriveError(f"{many} from the committed screenshot, the first at "
                                 f"{differ[0]}: {want.pixel(*differ[0])} there, {shot.pixel(*differ[0])} now "
                                 f"(this run's: {workdir}/screenshot.png); if the window is right, run with "
                                 f"{UPDATE}=1")
            outcome = f"the window's {shot.width} x {shot.height} screenshot equals {picture}"
        s.close_window()
        s.expect_exit_0("closing the window")
    return outcome


if __name__ == "__main__":
    run_script("e2e screenshot", __doc__, run, arguments=3, left_behind=("*.png",))
