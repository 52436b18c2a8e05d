"""Checks of the drawing area on a screenshot, each fault naming what was
expected, what was seen instead and where."""
import os
import time

from drive_errors import DriveError, wait_for
from layout import AREA, AREA_SIZE, TITLE, start_pixel
from png_image import PngError, decode
from screen_image import Image, rgb


class Check:
    """Collects what was seen where something else was expected, one line for
    each kind of mismatch with how often it occurred and where it first did."""

    def __init__(self, image, origin=AREA):
        """origin: where the drawing area's corner lies in image (a window's client
        area for a screenshot, (0, 0) for a picture of the drawing area alone)."""
        self.image = image
        self.origin = origin
        self.mismatches = {}  # (what, want, got) -> [count, first point]
        self.notes = []

    @property
    def faults(self):
        lines = [f"{what}: expected {rgb(want)} but saw {rgb(got)} "
                 f"{'at drawing-area' if n == 1 else f'at {n} pixels, first at drawing-area'} {x, y}"
                 for (what, want, got), (n, (x, y)) in self.mismatches.items()]
        return lines + self.notes

    def saw(self, what, x, y, want, got):
        entry = self.mismatches.setdefault((what, want, got), [0, (x, y)])
        entry[0] += 1

    def at(self, what, x, y, want):
        got = self.image.pixel(self.origin[0] + x, self.origin[1] + y)
        if got != want:
            self.saw(what, x, y, want, got)

    def box(self, what, x1, y1, x2, y2, want):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.at(what, x, y, want)

    def start_box(self, what, x1, y1, x2, y2):
        """Every pixel of the box (inclusive) shows the start picture."""
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.at(what, x, y, start_pixel(x, y))

    def same_as(self, what, picture):
        """The drawing area shows this picture of it (drawing_area), pixel for pixel."""
        width = picture.width
        for y in range(picture.height):
            want, got = picture.row(y, 0, width), self.image.row(self.origin[1] + y, self.origin[0], width)
            if got == want:
                continue
            for x in range(width):
                if got[3 * x:3 * x + 3] != want[3 * x:3 * x + 3]:
                    self.saw(what, x, y, tuple(want[3 * x:3 * x + 3]), tuple(got[3 * x:3 * x + 3]))

    def somewhere(self, what, x, y1, y2, want):
        """Some pixel of column x from y1 to y2 shows want: for curves whose exact pixels are not the point."""
        seen = [self.image.pixel(self.origin[0] + x, self.origin[1] + y) for y in range(y1, y2 + 1)]
        if want not in seen:
            self.notes.append(f"{what}: expected {rgb(want)} in drawing-area column {x}, rows {y1} to {y2}, "
                              f"but saw only {', '.join(sorted(set(map(rgb, seen))))}")

    def start_picture_except(self, boxes):
        """Every pixel outside the given boxes (inclusive) shows the start picture."""
        width, height = AREA_SIZE
        for y in range(height):
            row = self.image.row(self.origin[1] + y, self.origin[0], width)
            cut = [(x1, x2) for (x1, y1, x2, y2) in boxes if y1 <= y <= y2]
            if row == START_ROWS[y] and not cut:
                continue
            for x in range(width):
                if any(x1 <= x <= x2 for x1, x2 in cut):
                    continue
                got = tuple(row[3 * x:3 * x + 3])
                if got != start_pixel(x, y):
                    self.saw("the start picture", x, y, start_pixel(x, y), got)


START_ROWS = [b"".join(bytes(start_pixel(x, y)) for x in range(AREA_SIZE[0])) for y in range(AREA_SIZE[1])]


def drawing_area(image, origin=AREA):
    """The drawing area of a screenshot as a picture of its own."""
    width, height = AREA_SIZE
    return Image(width, height, b"".join(image.row(origin[1] + y, origin[0], width) for y in range(height)))


def differing_pixels(a, b):
    """Where two pictures of one size differ: [(x, y), ...], row by row."""
    return [(x, y) for y in range(a.height) if a.row(y, 0, a.width) != b.row(y, 0, a.width)
            for x in range(a.width) if a.pixel(x, y) != b.pixel(x, y)]


def copied_picture(offered_types, as_png):
    """The picture Ctrl+C put on a clipboard: waits until offered_types() gives the
    types on offer, takes image/png with as_png() and decodes it; fails unless it
    is an opaque picture of the drawing area's size. Both give None while nothing
    is offered."""
    def offered():
        types = offered_types()
        return types.split() if types else None
    types = wait_for("the clipboard to be offered after Ctrl+C", offered, 15)
    if b"image/png" not in types:
        raise DriveError(f"the clipboard offers {b' '.join(types).decode()} but not image/png")
    blob = as_png()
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


def start_picture(check):
    check.start_picture_except([])


def expect(session, step, checks, workdir, timeout=10):
    """Waits until the screen passes the checks; fails with the faults of the last look."""
    deadline = time.monotonic() + timeout
    while True:
        session.check_running()
        image = session.screenshot()
        check = Check(image)
        checks(check)
        if not check.faults:
            return
        if time.monotonic() > deadline:
            break
        time.sleep(0.2)
    shot = os.path.join(workdir, "failed-step.png")
    image.save_png(shot)
    faults = check.faults
    shown = "\n  ".join(faults[:10]) + (f"\n  ... and {len(faults) - 10} more" if len(faults) > 10 else "")
    raise DriveError(f"{step}:\n  {shown}\n  (screenshot: {shot})")


def wait_for_start_picture(session, workdir, timeout=30):
    """Waits for the main window and for the start picture in it; fails if its
    client area cannot hold the drawing area."""
    session.find_window(TITLE, timeout)
    width, height = session.size
    if width < AREA[0] + AREA_SIZE[0] + 2 or height < AREA[1] + AREA_SIZE[1] + 2:
        raise DriveError(f"the window's client area is {width} x {height}, too small for the drawing area")
    expect(session, "the start picture after start-up", start_picture, workdir, timeout)
