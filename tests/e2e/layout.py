"""The main window's fixed layout and colours, as a user sees them: where each
control's buttons are in the window's client area, and what the start picture
looks like on screen."""

TITLE = "Tintwell"  # the main window's

# The drawing area's place and size in the client area.
AREA = (88, 152)
AREA_SIZE = (801, 601)

BACKGROUND = (255, 255, 227)
THIN_LINE = (224, 224, 255)
STRONG_LINE = (192, 192, 255)

TOOL_LINE, TOOL_ELLIPSE, TOOL_ROUNDRECT, TOOL_FREEHAND, TOOL_FILL = range(5)

CLEAR_BUTTON = (856 + 15, 32 + 15)
SWATCH_POINT = (88 + 32, 32 + 32)  # the middle of the pen-colour swatch

# Channel values of the 64-colour picker's squares.
PICKER_LEVELS = (0x00, 0x70, 0xD0, 0xFF)


def tool_button(n):
    return 424 + 2 + 85 * n + 40, 32 + 2 + 20


def width_button(n):
    """Pen width n + 1."""
    return 16 + 2 + 20, 32 + 2 + 34 * n + 16


def pattern_button(n):
    return 16 + 2 + 20, 208 + 2 + 34 * n + 16


def colour_square(red, green, blue):
    """Centre of the picker square of these channel values (each one of PICKER_LEVELS)."""
    r, g, b = (PICKER_LEVELS.index(v) for v in (red, green, blue))
    column, row = r + 4 * g, b
    return 168 + 2 + 15 * column + 8, 32 + 2 + 15 * row + 8


def on_screen(red, green, blue, level):
    """How a colour drawn at a level shows: the level lives in the two low bits of blue."""
    return red, green, (blue & 0xFC) | level


def in_area(x, y):
    """Drawing-area point to client point."""
    return AREA[0] + x, AREA[1] + y


def start_pixel(x, y):
    """The start picture at drawing-area (x, y): horizontal lines were drawn last, so
    they win at crossings."""
    if y % 40 == 0:
        return STRONG_LINE
    if y % 20 == 0:
        return THIN_LINE
    if x % 40 == 0:
        return STRONG_LINE
    if x % 20 == 0:
        return THIN_LINE
    return BACKGROUND
