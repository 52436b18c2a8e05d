"""The freehand zig-zag that runs the stroke's chain full, until the program's
"buffer full" box comes up, with the button still held as a user's would be."""
from drive_errors import DriveError, wait_for
from layout import in_area, on_screen

STROKE = (0x00, 0x00, 0xFF)  # the colour to choose for it, as red, green, blue

# The chain holds 7999 codes of at most two steps each: more than 15998 steps of
# movement always fill it, whatever the codes turn out to be.
ZIGZAG = [(20 + 760 * (i % 2), 100 + 15 * i) for i in range(31)]  # 30 runs of 760 steps


def run_the_chain_full(s, timeout):
    """With the freehand tool and STROKE chosen, draws the zig-zag until the box
    comes up; returns the box's window and how many runs it took. The button
    stays down: the caller releases it."""
    s.move(*in_area(*ZIGZAG[0]))
    s.press()
    for runs, p in enumerate(ZIGZAG[1:], start=1):
        s.move(*in_area(*p))
        # Waiting until the segment shows keeps the moves apart, so none is merged away.
        seen = wait_for(f"the stroke to reach {p} or the 'buffer full' box",
                        lambda: s.other_window() or s.shows(in_area(*p), on_screen(*STROKE, level=0)), timeout)
        if seen is not True:  # a window: the box
            return seen, runs
    raise DriveError(f"no 'buffer full' box after {len(ZIGZAG) - 1} zig-zag runs of 760 pixels")
