#!/usr/bin/env python3
"""The window beside the drawing programs people use:

  bench_window.py TINTWELL MINIMAL_WINDOW

Under an Xvfb of its own (1366 x 768, black root) with openbox and a session
bus, as a desktop session has (TINTWELL_BENCH_SESSION_BUS=0 leaves the bus
out: each toolkit then looks for one through the X server), on the cores
this process is pinned to (every program started inherits them), each program
is started STARTS times, the programs taking turns. Per start: exec -> its
main window viewable, exec -> a point of it painted (where that point can
tell), and the resident memory once it has settled. In the first DRAGS
starts its line tool (any drag of the minimal window draws a line) then drags
MOVES pointer moves at 1 kHz (each move sent on its own, XTest): the
program's and the X server's CPU per move (utime + stime of /proc/<pid>/stat,
every thread) and the lag from the last move until the screen shows the line
it ends in. Prints one table of medians (the start: min/median/max).
TINTWELL_BENCH_STARTS and TINTWELL_BENCH_DRAGS change the counts;
TINTWELL_BENCH_PROGRAMS names the programs to run (by their names in the
table, separated by commas).
"""
import ctypes
import math
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

STARTS = int(os.environ.get("TINTWELL_BENCH_STARTS", 10))
DRAGS = int(os.environ.get("TINTWELL_BENCH_DRAGS", 5))
MOVES = 2000
SCREEN = (1366, 768)
TICK = os.sysconf("SC_CLK_TCK")

# A drag in the canvas' own coordinates: pressed at START, the end swings
# through +-SWING degrees at RADIUS (about a pixel a move, a 180-pixel line),
# and the last move jumps to FINAL_ANGLE, where no line lies at that moment.
START = (15, 140)
RADIUS = 180
SWING = 30.0
FINAL_ANGLE = 25.0


class Program:
    def __init__(self, name, command, title, canvas=None, probe=None, line_tool=None, held=True, aside=None):
        self.name = name
        self.command = command
        self.title = title      # a part of the main window's title
        self.canvas = canvas    # the canvas' top-left in the client area, or None: no drag
        self.probe = probe      # a client point that is painted something other than black, or None
        self.line_tool = line_tool  # how the line tool is chosen: ("key", name), ("click", x, y) or None
        self.held = held        # the line follows the pointer with the button held, or after a click
        self.aside = aside      # the title of a window of its own that opens over the canvas, moved away


def programs(tintwell, minimal):
    return [
        Program("Tintwell", [tintwell], "Tintwell", canvas=(88, 152), probe=(88 + 400, 152 + 300),
                line_tool=("key", "l")),
        # Any drag in it draws a line: its canvas is its whole client area, placed as Tintwell's.
        Program("minimal Qt window", [minimal], "Minimal Qt window", canvas=(88, 152), probe=(450, 380)),
        Program("KolourPaint", ["kolourpaint"], "KolourPaint", canvas=(334, 56), probe=(334 + 100, 56 + 100),
                line_tool=("key", "l")),
        # Its tool box's line button; its settings window, which opens over it, is moved away first.
        # Its line starts with a click and follows the pointer until the next.
        Program("mtPaint", ["mtpaint"], "mtPaint", canvas=(93, 98), line_tool=("click", 114, 78), held=False,
                aside="Settings Toolbar"),
    ]


# ---- the X connection -------------------------------------------------------

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(Window)]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(WindowAttributes)]
IS_VIEWABLE = 2
SUBSTRUCTURE_NOTIFY = 1 << 19
Z_PIXMAP = 2


# Windows come and go while they are looked at: an error about one that has
# gone is no error of the benchmark's.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda dpy, event: 0)
x11.XSetErrorHandler.argtypes = [ERROR_HANDLER.__class__]


class X:
    def __init__(self, display):
        x11.XSetErrorHandler(ERROR_HANDLER)
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise SystemExit(f"bench-window: cannot open display {display}")
        self.root = x11.XDefaultRootWindow(self.dpy)
        self.pid_atom = x11.XInternAtom(self.dpy, b"_NET_WM_PID", 0)
        self.name_atom = x11.XInternAtom(self.dpy, b"_NET_WM_NAME", 0)
        self.wm_name_atom = x11.XInternAtom(self.dpy, b"WM_NAME", 0)
        x11.XSelectInput(self.dpy, self.root, SUBSTRUCTURE_NOTIFY)
        self.event = ctypes.create_string_buffer(192)

    def children(self, window):
        root, parent, kids, n = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
        if not x11.XQueryTree(self.dpy, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                              ctypes.byref(n)):
            return []
        found = [kids[i] for i in range(n.value)]
        if kids:
            x11.XFree(kids)
        return found

    def prop(self, window, atom):
        kind, fmt, n, after, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if x11.XGetWindowProperty(self.dpy, window, atom, 0, 256, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                                  ctypes.byref(n), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return None
        try:
            if fmt.value == 32:
                return [ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[i] for i in range(n.value)]
            return ctypes.string_at(data, n.value).decode("utf-8", "replace")
        finally:
            x11.XFree(data)

    def viewable(self, window):
        a = WindowAttributes()
        return x11.XGetWindowAttributes(self.dpy, window, ctypes.byref(a)) and a.map_state == IS_VIEWABLE

    def windows_of(self, pid):
        """The client windows of the process (within the window manager's frames), viewable or not."""
        found = []
        for top in self.children(self.root):
            for w in [top] + self.children(top):
                p = self.prop(w, self.pid_atom)
                if p and p[0] == pid:
                    found.append(w)
        return found

    def title(self, window):
        return self.prop(window, self.name_atom) or self.prop(window, self.wm_name_atom) or ""

    def main_window(self, pid, title):
        for w in self.windows_of(pid):
            if title in self.title(w) and self.viewable(w):
                return w
        return None

    def to_screen(self, window, x, y):
        sx, sy, child = ctypes.c_int(), ctypes.c_int(), Window()
        x11.XTranslateCoordinates(self.dpy, window, self.root, x, y, ctypes.byref(sx), ctypes.byref(sy),
                                  ctypes.byref(child))
        return sx.value, sy.value

    def pixel(self, x, y):
        image = x11.XGetImage(self.dpy, self.root, x, y, 1, 1, 0xFFFFFFFF, Z_PIXMAP)
        if not image:
            return None
        value = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        x11.XDestroyImage(image)
        return value

    def pixels(self, x, y, w, h):
        image = x11.XGetImage(self.dpy, self.root, x, y, w, h, 0xFFFFFFFF, Z_PIXMAP)
        values = [[x11.XGetPixel(image, i, j) & 0xFFFFFF for i in range(w)] for j in range(h)]
        x11.XDestroyImage(image)
        return values

    def wait_event(self, timeout):
        """Drains the queue; sleeps until the next event or the timeout."""
        while x11.XPending(self.dpy):
            x11.XNextEvent(self.dpy, self.event)
        select.select([x11.XConnectionNumber(self.dpy)], [], [], timeout)
        while x11.XPending(self.dpy):
            x11.XNextEvent(self.dpy, self.event)

    def motion(self, x, y):
        xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        x11.XFlush(self.dpy)

    def button(self, press):
        xtst.XTestFakeButtonEvent(self.dpy, 1, 1 if press else 0, 0)
        x11.XFlush(self.dpy)


# ---- processes ----------------------------------------------------------------

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime and stime, fields 14 and 15


def resident_bytes(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(3)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def wait_until(probe, timeout, what):
    end = time.perf_counter() + timeout
    while time.perf_counter() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.0005)
    raise SystemExit(f"bench-window: timed out waiting for {what}")


def xdotool(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# ---- the measurements ---------------------------------------------------------

def start_once(x, program, env):
    """Starts the program; returns the process, its window and the times in seconds."""
    t0 = time.perf_counter()
    proc = subprocess.Popen(program.command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    window = None
    end = t0 + 30
    while window is None:
        if proc.poll() is not None:
            raise SystemExit(f"bench-window: {program.name} ended with status {proc.returncode} at start")
        if time.perf_counter() > end:
            raise SystemExit(f"bench-window: {program.name} opened no window in 30 s")
        window = x.main_window(proc.pid, program.title)
        if window is None:
            x.wait_event(0.001)
    viewable = time.perf_counter() - t0
    painted = None
    if program.probe:
        px, py = x.to_screen(window, *program.probe)
        wait_until(lambda: x.pixel(px, py) not in (None, 0), 10, f"{program.name} to paint")
        painted = time.perf_counter() - t0
    return proc, window, viewable, painted


def drag_points(origin):
    sx, sy = origin[0] + START[0], origin[1] + START[1]

    def end(angle):
        a = math.radians(angle)
        return round(sx + RADIUS * math.cos(a)), round(sy + RADIUS * math.sin(a))

    swings = [end(SWING * math.sin(2 * math.pi * k / 500)) for k in range(1, MOVES)]
    return (sx, sy), swings, end(FINAL_ANGLE)


def check_canvas(x, program, origin):
    """The drag's box must lie on one plain colour, or the canvas is not where this expects it."""
    left, top = origin[0] + START[0], origin[1] + START[1] - RADIUS // 2 - 2
    box = x.pixels(left, top, RADIUS + 2, RADIUS + 4)
    colours = {v for row in box for v in row}
    if len(colours) > 1 and program.name != "Tintwell":  # Tintwell's canvas carries its grid
        raise SystemExit(f"bench-window: {program.name}'s canvas is not at {origin}: {len(colours)} colours there")


def drag_once(x, program, proc, window, env, server_pid):
    if program.aside:
        # It may open after the main window: waited for, then moved off the canvas.
        other = wait_until(lambda: x.main_window(proc.pid, program.aside), 10, f"{program.name}'s {program.aside}")
        xdotool(env, "windowmove", "--sync", str(other), "900", "400")
    if program.line_tool is None:
        pass
    elif program.line_tool[0] == "key":
        xdotool(env, "windowactivate", "--sync", str(window), "key", program.line_tool[1])
    else:
        bx, by = x.to_screen(window, *program.line_tool[1:])
        xdotool(env, "mousemove", "--sync", str(bx), str(by), "click", "1")
    time.sleep(0.3)
    origin = x.to_screen(window, *program.canvas)
    check_canvas(x, program, origin)
    start, swings, final = drag_points(origin)
    x.motion(*start)
    time.sleep(0.05)
    x.button(True)
    if not program.held:
        x.button(False)
    time.sleep(0.2)
    before = x.pixel(*final)
    program_cpu, server_cpu = cpu_seconds(proc.pid), cpu_seconds(server_pid)
    t = time.perf_counter()
    for point in swings + [final]:
        t += 0.001
        while (left := t - time.perf_counter()) > 0:
            time.sleep(left)
        x.motion(*point)
    sent = time.perf_counter()
    wait_until(lambda: x.pixel(*final) != before, 10,
               f"{program.name} to draw the last move's line (was its line tool chosen?)")
    lag = time.perf_counter() - sent
    program_cpu = cpu_seconds(proc.pid) - program_cpu
    server_cpu = cpu_seconds(server_pid) - server_cpu
    if not program.held:
        x.button(True)
    x.button(False)
    return program_cpu / MOVES, server_cpu / MOVES, lag


def measure(x, runs, server_pid):
    """runs: (program, env) pairs. The programs take turns, one start each a
    round, so that the machine's drift over a run (its other load, the host's)
    falls on all of them alike; started in blocks, a program that happened to
    run in a slow minute looked slower than it is by several milliseconds."""
    # The first start fills the caches a program keeps in its home; it is not counted.
    for program, env in runs:
        proc, _, _, _ = start_once(x, program, env)
        stop(proc)
    results = [([], [], [], []) for _ in runs]
    for run in range(STARTS):
        for (program, env), (viewable, painted, resident, moves) in zip(runs, results):
            proc, window, v, p = start_once(x, program, env)
            viewable.append(v)
            if p is not None:
                painted.append(p)
            time.sleep(0.5)
            resident.append(resident_bytes(proc.pid))
            if program.canvas and run < DRAGS:
                moves.append(drag_once(x, program, proc, window, env, server_pid))
            stop(proc)
    return [(program, result) for (program, _), result in zip(runs, results)]


# ---- the table ---------------------------------------------------------------

def ms(seconds):
    return f"{seconds * 1000:.1f} ms"


def median(values, show):
    return show(statistics.median(values)) if values else "-"


def table(cores, results):
    names = [p.name for p, _ in results]
    rows = [
        ("exec -> window viewable (min/median/max of %d)" % STARTS,
         lambda r: "/".join(f"{f(r[0]) * 1000:.0f}" for f in (min, statistics.median, max)) + " ms"),
        ("exec -> window painted (median)", lambda r: median(r[1], ms)),
        ("resident memory after start (median)", lambda r: median(r[2], lambda b: f"{b / 1e6:.1f} MB")),
        ("per move of a line drag (median of %d): the program's CPU" % DRAGS,
         lambda r: median([m[0] for m in r[3]], lambda s: f"{s * 1000:.3f} ms")),
        ("the X server's CPU", lambda r: median([m[1] for m in r[3]], lambda s: f"{s * 1000:.3f} ms")),
        ("lag after the last move", lambda r: median([m[2] for m in r[3]], ms)),
    ]
    bus = "a session bus" if os.environ.get("TINTWELL_BENCH_SESSION_BUS", "1") != "0" else "no session bus"
    print(f"bench-window: Xvfb {SCREEN[0]}x{SCREEN[1]} with openbox and {bus} on cores {cores}; "
          f"{STARTS} starts each, {DRAGS} drags of {MOVES} moves at 1 kHz")
    print("| | " + " | ".join(names) + " |")
    print("|---" * (len(names) + 1) + "|")
    for label, show in rows:
        print(f"| {label} | " + " | ".join(show(r) for _, r in results) + " |")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    for command, package in (("Xvfb", "xvfb"), ("openbox", "openbox"), ("xdotool", "xdotool"),
                             ("dbus-daemon", "dbus-daemon"),
                             ("kolourpaint", "kolourpaint"), ("mtpaint", "mtpaint")):
        if not shutil.which(command):
            sys.exit(f"bench-window: {command} is missing (Debian package {package}; scripts/setup bench)")
    cores = ",".join(str(c) for c in sorted(os.sched_getaffinity(0)))
    work = tempfile.mkdtemp(prefix="bench-window-")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                               "-br", "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    manager = bus = None
    try:
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            sys.exit("bench-window: Xvfb did not start")
        display = ":" + number
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display, "XDG_RUNTIME_DIR": runtime,
               "LANG": "C.UTF-8"}
        if os.environ.get("TINTWELL_BENCH_SESSION_BUS", "1") != "0":
            address = "unix:path=" + os.path.join(runtime, "bus")
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address", address],
                                   env=dict(env, HOME=work), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(lambda: os.path.exists(os.path.join(runtime, "bus")), 10, "the session bus")
            env["DBUS_SESSION_BUS_ADDRESS"] = address
        manager = subprocess.Popen(["openbox"], env=dict(env, HOME=work), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        x = X(display)
        wait_until(lambda: x.prop(x.root, x11.XInternAtom(x.dpy, b"_NET_SUPPORTING_WM_CHECK", 0)), 10,
                   "openbox to manage the screen")
        runs = []
        only = [n for n in os.environ.get("TINTWELL_BENCH_PROGRAMS", "").split(",") if n]
        for program in programs(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])):
            if only and program.name not in only:
                continue
            home = os.path.join(work, program.name.replace(" ", "-"))
            os.makedirs(home)
            runs.append((program, dict(env, HOME=home)))
        table(cores, measure(x, runs, server.pid))
    finally:
        if manager:
            stop(manager)
        if bus:
            stop(bus)
        stop(server)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
