"""One program on one X server, driven the way a user drives it: real pointer
and key events through xdotool, screenshots of its windows."""
import os
import shlex
import subprocess
import time

from drive_errors import DriveError, wait_for
from processes import start, stop
from raw_xlib import send_delete_window
from screen_image import Image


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
        self.proc = start(self.command, env=env, stdout=self.log, stderr=subprocess.STDOUT)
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
