"""Drives a program on a private X server the way a user does: real pointer and
key events through xdotool, screenshots through ImageMagick's import. Also the
one way an end-to-end script runs from the command line (run_script, run_cases).

Used by the end-to-end tests and by the leak check's scripted session.
"""
import contextlib
import ctypes
import glob
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import time

SKIPPED = 77  # the exit status CTest is told means "not run"


class DriveError(Exception):
    """What was seen where something else was expected."""


class Skipped(Exception):
    """What a case needs and this machine lacks: the case is reported as not run."""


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


def require(command, package, why):
    """Fails unless command is on the PATH, naming the Debian package that has it."""
    if not shutil.which(command):
        raise DriveError(f"{command} is missing (Debian package {package}); {why}")


def wait_for(what, probe, timeout, interval=0.1):
    """Calls probe until it returns something true; raises DriveError naming what after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise DriveError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class XServer:
    """An Xvfb of its own on a display number that the server picks itself, so that
    parallel runs never meet; or, with existing=True, the server that DISPLAY names
    (xvfb-run's, say), with the XAUTHORITY that admits to it."""

    def __init__(self, screen="1280x1024x24", existing=False):
        self.screen = screen
        self.existing = existing
        self.proc = None
        self.display = None

    def __enter__(self):
        if self.existing:
            self.display = os.environ.get("DISPLAY")
            if not self.display:
                raise DriveError("DISPLAY is not set, so there is no server to use")
            return self
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=_die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()  # written once the server accepts connections
        if not number:
            self.__exit__(None, None, None)
            raise DriveError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        stop(self.proc)
        return False

    def env(self):
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        if not self.existing:
            env.pop("XAUTHORITY", None)
        env.pop("QT_SCALE_FACTOR", None)  # the layout is in device pixels
        return env


class WindowManager:
    """A window manager on the server, for what only a managed window shows: the
    frame with its title bar. Where it is not installed the case is not run."""

    def __init__(self, server, command=("openbox",), package="openbox"):
        self.server = server
        self.command = list(command)
        self.package = package
        self.proc = None

    def __enter__(self):
        if not shutil.which(self.command[0]):
            raise Skipped(f"{self.command[0]} is missing (Debian package {self.package})")
        self.proc = subprocess.Popen(self.command, env=self.server.env(), stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True, preexec_fn=_die_with_parent)

        def managing():
            if self.proc.poll() is not None:
                raise DriveError(f"{self.command[0]} ended with status {self.proc.returncode}")
            return "window id" in root_property(self.server.env(), "_NET_SUPPORTING_WM_CHECK")
        wait_for(f"{self.command[0]} to manage the screen", managing, 15)
        return self

    def __exit__(self, *exc):
        stop(self.proc)
        return False


def root_property(env, name):
    return window_property(env, "-root", name)


def window_property(env, window, name):
    """xprop's line for the property; 'not found' in it when the property is not set."""
    where = ["-root"] if window == "-root" else ["-id", str(window)]
    r = subprocess.run(["xprop", *where, name], env=env, capture_output=True, text=True)
    return r.stdout


def frame_extents(env, window):
    """(left, right, top, bottom) of the window manager's frame, or None before it is set."""
    line = window_property(env, window, "_NET_FRAME_EXTENTS")
    values = [int(v) for v in re.findall(r"\d+", line.partition("=")[2])]
    return tuple(values) if len(values) == 4 else None


def client_corner(env, window):
    """The client area's corner on the screen. xwininfo's, since xdotool counts a
    manager's frame twice."""
    out = subprocess.run(["xwininfo", "-id", str(window)], env=env, capture_output=True, text=True).stdout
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


def _die_with_parent():
    """Run in the child: if the driver itself is killed (SIGKILL leaves it no
    chance to clean up), the kernel ends the child too."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def stop(proc, grace=5.0):
    """Ends a process group started with start_new_session: TERM, then KILL."""
    if proc is None or proc.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, grace)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(wait)
            return
        except subprocess.TimeoutExpired:
            pass


class Session:
    """One program on one X server, reached through its top-level window. Its
    output goes to the log, program.log in workdir unless named."""

    def __init__(self, server, command, workdir, log="program.log"):
        self.server = server
        self.command = command
        self.log_path = os.path.join(workdir, log)
        self.proc = None
        self.window = None
        self.origin = (0, 0)
        self.size = (0, 0)
        self.pointer = None

    def __enter__(self):
        self.log = open(self.log_path, "w")
        env = self.server.env()
        # A runtime folder of the session's own keeps the toolkit from warning about it.
        env["XDG_RUNTIME_DIR"] = os.path.join(os.path.dirname(os.path.abspath(self.log_path)), "runtime")
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.proc = subprocess.Popen(self.command, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, start_new_session=True,
                                     preexec_fn=_die_with_parent)
        return self

    def __exit__(self, *exc):
        stop(self.proc)
        self.log.close()
        return False

    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.server.env(), capture_output=True, text=True)
        if check and r.returncode != 0:
            raise DriveError(f"xdotool {shlex.join(map(str, args))} failed: {r.stderr.strip()}")
        return r.stdout

    def visible_windows(self, name=None):
        args = ["search", "--onlyvisible"] + (["--name", name] if name else ["--pid", self.proc.pid])
        return [int(w) for w in self.xdotool(*args, check=False).split()]

    def other_window(self):
        """A mapped window of the program's other than the main one (a message box), or None."""
        self.check_running()
        found = [w for w in self.visible_windows() if w != self.window]
        return found[0] if found else None

    def find_window(self, title, timeout):
        """Waits until a window with exactly this title is mapped and takes its client geometry."""
        def probe():
            self.check_running()
            found = self.visible_windows(f"^{title}$")
            return found[0] if found else None
        self.window = wait_for(f"a mapped window named '{title}'", probe, timeout)
        self.origin, self.size = self.geometry(self.window)
        return self.window

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return (values["X"], values["Y"]), (values["WIDTH"], values["HEIGHT"])

    def check_running(self):
        if self.proc.poll() is not None:
            raise DriveError(f"the program ended with status {self.proc.returncode}; see {self.log_path}")

    # Pointer and keys, in the window's client coordinates.
    def move(self, x, y):
        target = (self.origin[0] + x, self.origin[1] + y)
        if target == self.pointer:
            return  # --sync would wait for a motion that never comes
        self.xdotool("mousemove", "--sync", *target)
        self.pointer = target

    def press(self, button=1):
        """X button numbers: 1 left, 2 middle, 3 right, 8 and 9 the side buttons."""
        self.xdotool("mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y):
        self.move(x, y)
        self.press()
        self.release()

    def drag(self, points, pause=0.0, button=1):
        """Button down at the first point, a move to every later one, button up at the last."""
        self.move(*points[0])
        self.press(button)
        for p in points[1:]:
            self.move(*p)
            if pause:
                time.sleep(pause)
        self.release(button)

    def key(self, window, name, clear_modifiers=True):
        """A key press and release, xdotool's key names ("Escape", "ctrl+shift+z").
        Clearing the modifiers releases a held pointer button too, so a key meant to
        arrive in the middle of a drag is sent with clear_modifiers=False."""
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", *(["--clearmodifiers"] if clear_modifiers else []), name)

    def clipboard(self, target):
        """The clipboard's content as target ("TARGETS" lists the others), or None
        while no program offers it so. Needs xclip."""
        try:
            r = subprocess.run(["xclip", "-selection", "clipboard", "-t", target, "-o"], env=self.server.env(),
                               capture_output=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise DriveError(f"xclip took more than 30 s to read the clipboard as {target}")
        return r.stdout if r.returncode == 0 else None

    def screenshot(self):
        return Image.grab(self.server.env(), self.window)

    def screenshot_of(self, window):
        return Image.grab(self.server.env(), window)

    def shows(self, point, colour):
        """The main window shows colour at the client point."""
        return self.screenshot().pixel(*point) == colour

    def close_window(self, window=None):
        """Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW)."""
        send_delete_window(self.server.display, window or self.window)

    def destroy_window(self, window=None):
        """Destroys the window behind the program's back, as a window manager or a
        crashed compositor may do."""
        self.xdotool("windowclose", window or self.window)

    def wait_exit(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DriveError(f"the program was still running {timeout} s after its window was closed")

    def expect_exit_0(self, what):
        """what: the deed that should have ended the program, for the message."""
        status = self.wait_exit(timeout=15)
        if status != 0:
            raise DriveError(f"{what} ended the program with status {status}")


class Image:
    """A screenshot as rows of RGB bytes."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def grab(env, window):
        r = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=env, capture_output=True)
        if r.returncode != 0:
            raise DriveError(f"import -window {window} failed: {r.stderr.decode(errors='replace').strip()}")
        return Image.from_ppm(r.stdout)

    @staticmethod
    def from_ppm(blob):
        # P6 header: magic, width, height, maxval, each separated by white space, then one space.
        fields, pos = [], 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos)
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise DriveError(f"unexpected screenshot format {fields[0]!r} maxval {fields[3]!r}")
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, blob[pos + 1:pos + 1 + 3 * width * height])

    def save_png(self, path):
        subprocess.run(["convert", "ppm:-", path], input=self.ppm(), check=True)

    def ppm(self):
        return b"P6 %d %d 255\n" % (self.width, self.height) + self.data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def row(self, y, x, n):
        i = 3 * (y * self.width + x)
        return self.data[i:i + 3 * n]


def rgb(p):
    return "rgb(%d,%d,%d)" % p


class _XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessage), ("pad", ctypes.c_long * 24)]


@contextlib.contextmanager
def x_connection(display):
    """libX11 and a connection of its own to display, for a request xdotool cannot
    make; closed again after."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise DriveError(f"cannot open display {display}")
    try:
        yield x11, dpy
    finally:
        x11.XCloseDisplay(dpy)


def send_delete_window(display, window):
    """There is no window manager on the private server, so the close request a
    manager would send on the user's behalf is sent here directly."""
    with x_connection(display) as (x11, dpy):
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.window = window
        ev.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = 0  # CurrentTime
        if not x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev)):
            raise DriveError("XSendEvent of WM_DELETE_WINDOW failed")
        x11.XFlush(dpy)
