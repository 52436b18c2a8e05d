"""The rectangle scene that the end-to-end session, the key session and the
README's screenshot draw: a rounded rectangle in red, 2 pixels wide, filled with
the solid pattern in green; and the checks of the drawing area with it, filled
or not."""
from layout import (TOOL_FILL, TOOL_ROUNDRECT, colour_square, in_area, on_screen, pattern_button, tool_button,
                    width_button)

OUTLINE = (0xFF, 0x00, 0x00)  # picker colours as red, green, blue
FILL = (0x00, 0xD0, 0x00)
SOLID = 15  # the pattern button whose pattern paints every pixel

# Drawing-area coordinates. The corners lie off the grid lines so that the
# outline cannot be mistaken for the grid.
RECT = (203, 157, 427, 333)
RADIUS = 10  # of the rounded corners: the edges are straight between them
FILL_SEED = (315, 245)
PEN_WIDTH = 2  # bands of width 2 reach from a line one pixel right and down
PEN_KEY = "2"  # its key; its button is width_button(PEN_WIDTH - 1)

# Everything the rectangle may touch, and then some.
REACH = (RECT[0] - 2, RECT[1] - 2, RECT[2] + PEN_WIDTH + 1, RECT[3] + PEN_WIDTH + 1)


def draw(s):
    """Drags the rectangle; the rounded-rectangle tool and the pen width are chosen already."""
    s.click(*colour_square(*OUTLINE))
    x1, y1, x2, y2 = RECT
    s.drag([in_area(x1, y1), in_area((x1 + x2) // 2, (y1 + y2) // 2), in_area(x2, y2)])


def fill(s):
    """Fills it with the solid pattern; the fill tool is chosen already."""
    s.click(*pattern_button(SOLID))
    s.click(*colour_square(*FILL))
    s.click(*in_area(*FILL_SEED))


def draw_filled(s):
    """Chooses the rounded-rectangle tool and the pen width by their buttons,
    drags the rectangle, and fills it with the fill tool's button."""
    s.click(*tool_button(TOOL_ROUNDRECT))
    s.click(*width_button(PEN_WIDTH - 1))
    draw(s)
    s.click(*tool_button(TOOL_FILL))
    fill(s)


def check_rectangle(check, filled, elsewhere=()):
    """The drawing area shows the rectangle, filled or not, and the start picture
    everywhere else but in the boxes of elsewhere (inclusive), which the caller checks."""
    x1, y1, x2, y2 = RECT
    r, w = RADIUS, PEN_WIDTH
    outline = on_screen(*OUTLINE, level=0)
    # Straight parts of the four edge bands.
    check.box("the outline", x1 + r, y1, x2 - r, y1 + w - 1, outline)
    check.box("the outline", x1 + r, y2, x2 - r, y2 + w - 1, outline)
    check.box("the outline", x1, y1 + r, x1 + w - 1, y2 - r, outline)
    check.box("the outline", x2, y1 + r, x2 + w - 1, y2 - r, outline)
    # Inside: with the solid pattern every pixel, grid lines included, takes the fill colour.
    for box in ((x1 + w, y1 + r, x2 - 1, y2 - r), (x1 + r, y1 + w, x2 - r, y2 - 1)):
        if filled:
            check.box("the fill", *box, on_screen(*FILL, level=2))
        else:
            check.start_box("the grid inside the unfilled rectangle", *box)
    # Just outside the bands, where a pen width of 3 or 4 would reach.
    check.start_box("the grid just outside the rectangle", x1 + r, y1 - 1, x2 - r, y1 - 1)
    check.start_box("the grid just outside the rectangle", x1 + r, y2 + w, x2 - r, y2 + w)
    check.start_box("the grid just outside the rectangle", x1 - 1, y1 + r, x1 - 1, y2 - r)
    check.start_box("the grid just outside the rectangle", x2 + w, y1 + r, x2 + w, y2 - r)
    check.start_picture_except([REACH, *elsewhere])
