"""The X server a session runs on, and the window manager some cases run on it."""
import os
import shutil
import subprocess
import time

from drive_errors import DriveError, Skipped, wait_for
from processes import start, stop
from x_windows import current_desktop, root_property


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
        self.proc = start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp",
                           "-noreset"], pass_fds=(write_end,))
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
        self.proc = start(self.command, env=self.server.env())

        def managing():
            self.check_running()
            return "window id" in root_property(self.server.env(), "_NET_SUPPORTING_WM_CHECK")
        wait_for(f"{self.command[0]} to manage the screen", managing, 15)
        return self

    def __exit__(self, *exc):
        stop(self.proc)
        return False

    def check_running(self):
        if self.proc.poll() is not None:
            raise DriveError(f"{self.command[0]} ended with status {self.proc.returncode}")

    def show_desktop(self, number, timeout=15, again_after=2.0):
        """Asks the manager to show desktop number, as a pager does (the EWMH
        _NET_CURRENT_DESKTOP message, sent by xdotool), and waits until the
        root's property says it does. Unlike a key chord the request names its
        goal, so while the property does not show it the request is sent again:
        a repeat cannot carry past it."""
        env = self.server.env()
        asked = None

        def shown():
            nonlocal asked
            self.check_running()
            if current_desktop(env) == number:
                return True
            if asked is None or time.monotonic() - asked > again_after:
                r = subprocess.run(["xdotool", "set_desktop", str(number)], env=env, capture_output=True, text=True)
                if r.returncode != 0:
                    raise DriveError(f"xdotool set_desktop {number} failed: {r.stderr.strip()}")
                asked = time.monotonic()
            return False
        wait_for(f"{self.command[0]} to show desktop {number} of "
                 f"{root_property(env, '_NET_NUMBER_OF_DESKTOPS').strip()}", shown, timeout)
