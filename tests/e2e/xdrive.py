"""The one way an end-to-end script runs from the command line (run_script,
run_cases): its arguments, its exit status, its one line of outcome.

The driving itself lives beside it, a module a job: the X server and window
manager (x_server), the program's session (x_session), what the server says of
a window (x_windows), screenshots (screen_image), libX11 through ctypes
(raw_xlib), child processes (processes) and the ways a step fails
(drive_errors). Their names are imported here too, so a script may take all it
uses from xdrive.

Used by the end-to-end tests and by the leak check's scripted session.
"""
import glob
import os
import signal
import sys

from drive_errors import DriveError, Skipped, require, wait_for
from processes import die_with_parent, stop
from raw_xlib import send_delete_window, x_connection
from screen_image import Image, rgb
from x_server import WindowManager, XServer
from x_session import Session
from x_windows import (client_corner, current_desktop, frame_extents, map_state, root_property,
                       settled_client_corner, window_property)

__all__ = ["SKIPPED", "run_script", "run_cases", "DriveError", "Skipped", "require", "wait_for", "stop",
           "die_with_parent", "send_delete_window", "x_connection", "Image", "rgb", "WindowManager", "XServer",
           "Session", "client_corner", "current_desktop", "frame_extents", "map_state", "root_property",
           "settled_client_corner", "window_property"]

_die_with_parent = die_with_parent  # the name it had before it moved to processes

SKIPPED = 77  # the exit status CTest is told means "not run"


def run_script(name, usage, run, arguments=2, argv=None, left_behind=(), flags=()):
    """Runs an end-to-end script from its main() and ends it.

    The command line (argv, the script's own by default) holds `arguments` paths,
    PROGRAM and WORKDIR first, after any of the options in flags ("--on-display"),
    which run gets as keywords (on_display=True). The paths are made absolute,
    WORKDIR is made and the files left_behind names (glob patterns) are removed
    from it: a picture of an earlier run would pass for this one's.
    run(program, workdir, ...) returns the line that says what passed. Every line
    printed starts with name. Status 0 when run returns, 1 with the message of a
    DriveError, SKIPPED with the reason of a Skipped, 1 with the usage when the
    arguments do not fit.
    """
    argv = sys.argv[1:] if argv is None else argv
    given = {}
    while argv and argv[0] in flags:
        given[argv[0].lstrip("-").replace("-", "_")] = True
        argv = argv[1:]
    if len(argv) != arguments:
        sys.exit(usage)
    paths = [os.path.abspath(a) for a in argv]
    workdir = paths[1]
    os.makedirs(workdir, exist_ok=True)
    for pattern in left_behind:
        for left in glob.glob(os.path.join(workdir, pattern)):
            os.remove(left)
    # A stop from outside (CTest's timeout) leaves through the sessions' exits,
    # which end the program and the server; ^C does so as KeyboardInterrupt.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"{name}: stopped from outside"))
    try:
        passed = run(*paths, **given)
    except DriveError as e:
        sys.exit(f"{name}: {e}")
    except Skipped as e:
        print(f"{name}: not run: {e}")
        sys.exit(SKIPPED)
    print(f"{name}: {passed}")
    sys.exit(0)


def run_cases(name, usage, cases, arguments=2, left_behind=()):
    """run_script for a script of several cases, a table of names and run functions:
    SCRIPT CASE PROGRAM WORKDIR... runs the named case; SCRIPT --list prints the
    names, one a line, for the build to make a test of each."""
    argv = sys.argv[1:]
    if argv == ["--list"]:
        print("\n".join(cases))
        sys.exit(0)
    if not argv or argv[0] not in cases:
        sys.exit(usage)
    run_script(f"{name}: {argv[0]}", usage, cases[argv[0]], arguments, argv[1:], left_behind)
