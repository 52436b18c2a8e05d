"""Checks of the drawing area on a screenshot, each fault naming the point, what
was expected there and what was seen."""
import os
import time

from layout import AREA, AREA_SIZE, start_pixel
from xdrive import DriveError, rgb


class Check:
    """Collects what was seen where something else was expected."""

    def __init__(self, image):
        self.image, self.faults = image, []

    def at(self, what, x, y, want):
        got = self.image.pixel(AREA[0] + x, AREA[1] + y)
        if got != want:
            self.faults.append(f"at drawing-area ({x}, {y}) expected {what} {rgb(want)} but saw {rgb(got)}")

    def box(self, what, x1, y1, x2, y2, want):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.at(what, x, y, want)

    def somewhere(self, what, x, y1, y2, want):
        """Some pixel of column x from y1 to y2 shows want: for curves whose exact pixels are not the point."""
        seen = [self.image.pixel(AREA[0] + x, AREA[1] + y) for y in range(y1, y2 + 1)]
        if want not in seen:
            self.faults.append(f"in drawing-area column {x}, rows {y1} to {y2}, expected {what} {rgb(want)} "
                               f"but saw only {', '.join(sorted(set(map(rgb, seen))))}")

    def start_picture_except(self, boxes):
        """Every pixel outside the given boxes (inclusive) shows the start picture."""
        width, height = AREA_SIZE
        for y in range(height):
            row = self.image.row(AREA[1] + y, AREA[0], width)
            cut = [(x1, x2) for (x1, y1, x2, y2) in boxes if y1 <= y <= y2]
            if row == START_ROWS[y] and not cut:
                continue
            for x in range(width):
                if any(x1 <= x <= x2 for x1, x2 in cut):
                    continue
                got = tuple(row[3 * x:3 * x + 3])
                if got != start_pixel(x, y):
                    self.faults.append(f"at drawing-area ({x}, {y}) expected the start picture's "
                                       f"{rgb(start_pixel(x, y))} but saw {rgb(got)}")
                    return  # the first stray pixel says enough


START_ROWS = [b"".join(bytes(start_pixel(x, y)) for x in range(AREA_SIZE[0])) for y in range(AREA_SIZE[1])]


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
    shown = "\n  ".join(faults[:8]) + (f"\n  ... and {len(faults) - 8} more" if len(faults) > 8 else "")
    raise DriveError(f"{step}:\n  {shown}\n  (screenshot: {shot})")
