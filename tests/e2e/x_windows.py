"""What the X server says of a window or the root: properties through xprop,
geometry and map state through xwininfo."""
import re
import subprocess
import time

from drive_errors import DriveError


def root_property(env, name):
    return window_property(env, "-root", name)


def window_property(env, window, name):
    """xprop's line for the property; 'not found' in it when the property is not set."""
    where = ["-root"] if window == "-root" else ["-id", str(window)]
    r = subprocess.run(["xprop", *where, name], env=env, capture_output=True, text=True)
    return r.stdout


def cardinals(line):
    """The numbers of an xprop line ('NAME(CARDINAL) = 1, 2'), [] where it has none."""
    return [int(v) for v in re.findall(r"\d+", line.partition("=")[2])]


def frame_extents(env, window):
    """(left, right, top, bottom) of the window manager's frame, or None before it is set."""
    values = cardinals(window_property(env, window, "_NET_FRAME_EXTENTS"))
    return tuple(values) if len(values) == 4 else None


def current_desktop(env):
    """The desktop the window manager shows (_NET_CURRENT_DESKTOP), or None where it says none."""
    values = cardinals(root_property(env, "_NET_CURRENT_DESKTOP"))
    return values[0] if len(values) == 1 else None


def _xwininfo(env, window):
    return subprocess.run(["xwininfo", "-id", str(window)], env=env, capture_output=True, text=True).stdout


def map_state(env, window):
    """"IsViewable", "IsUnMapped" or "IsUnviewable"; None where xwininfo says nothing of it."""
    found = re.search(r"Map State:\s*(\w+)", _xwininfo(env, window))
    return found.group(1) if found else None


def client_corner(env, window):
    """The client area's corner on the screen. xwininfo's, since xdotool counts a
    manager's frame twice."""
    out = _xwininfo(env, window)
    x, y = (re.search(rf"Absolute upper-left {axis}:\s*(-?\d+)", out) for axis in "XY")
    if not (x and y):
        raise DriveError(f"xwininfo -id {window} gave no position: {out.strip()}")
    return int(x.group(1)), int(y.group(1))


def settled_client_corner(env, window):
    """The client area's corner once two looks agree, else None: a window manager
    moves the window into its frame."""
    first = client_corner(env, window)
    time.sleep(0.2)
    second = client_corner(env, window)
    return second if first == second else None
