#!/usr/bin/env python3
"""How the program starts, or says in one line why it cannot:

  start_cases.py [--streams] PROGRAM WORKDIR QTPATHS

Each start environment of FAILING is tried on its own: the program must print
exactly the one line given and end with status 1, never the toolkit's abort.
Then the program is started with arguments on a running X server: it takes no
command line, so none of them may reach the toolkit, and the window opens.
QTPATHS is the toolkit's qtpaths, which names its plugin folder; a copy of the program that is
pointed at a copy of it without the Wayland plugin stands for a system where
that plugin is not installed.

With --streams, the starts of OPENING instead, as people start programs: with
standard error closed or a pipe nobody reads, where the window opens after a
platform that failed, and an abort while the toolkit starts (HELD_AT_ABORT):
each must say exactly what its row says, and nothing more.
"""
import os
import shutil
import signal
import socket
import subprocess
import sys

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive_errors import DriveError, wait_for
from layout import TITLE
from processes import die_with_parent
from x_server import XServer
from x_session import Session
from xdrive import run_script

UNREACHABLE = ":65123"  # no server listens on a display number this high
NOT_SET = "an X display (DISPLAY is not set)"

# (what, environment, the line after "tintwell: "). In the environments, {x} is
# a running X server's display, {dead} a Wayland socket nobody listens on,
# and {plugin} what the line says of
# the Wayland plugin where the program runs without it. A None value unsets
# the variable.
FAILING = [
    ("nothing set", {}, "needs a display; DISPLAY is not set"),
    ("an unreachable display", {"DISPLAY": UNREACHABLE}, f"cannot open display {UNREACHABLE}"),
    ("the X platform named without options", {"DISPLAY": UNREACHABLE, "QT_QPA_PLATFORM": "xcb"},
     f"cannot open display {UNREACHABLE}"),
    ("a running server without that screen", {"DISPLAY": "{x}.7"}, "cannot open display {x}.7"),
    ("a dead Wayland socket, no DISPLAY", {"WAYLAND_DISPLAY": "{dead}"},
     f"cannot open Wayland display {{dead}}, nor {NOT_SET}"),
    ("a dead Wayland socket, an unreachable DISPLAY", {"WAYLAND_DISPLAY": "{dead}", "DISPLAY": UNREACHABLE},
     f"cannot open Wayland display {{dead}}, nor display {UNREACHABLE}"),
    ("a Wayland socket that is not there", {"WAYLAND_DISPLAY": "wayland-9"},
     f"cannot open Wayland display wayland-9, nor {NOT_SET}"),
    ("a Wayland display with no runtime folder", {"WAYLAND_DISPLAY": "{dead}", "XDG_RUNTIME_DIR": None},
     f"cannot open Wayland display {{dead}}, nor {NOT_SET}"),
    ("Wayland named, its socket dead", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "{dead}", "DISPLAY": "{x}"},
     "cannot open Wayland display {dead}"),
    ("a platform that does not exist", {"QT_QPA_PLATFORM": "bogus", "DISPLAY": "{x}"},
     "cannot open platform bogus (there is no such platform)"),
    ("a Wayland session without the Wayland plugin", {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "{dead}",
                                                       "without-wayland-plugin": True},
     f"cannot open Wayland display {{dead}}{{plugin}}, nor {NOT_SET}"),
    # A platform that ends the start itself leaves the X server untried: the line
    # names only what was tried.
    ("a platform with no device before a working display", {"QT_QPA_PLATFORM": "eglfs;xcb", "DISPLAY": "{x}"},
     "cannot open platform eglfs"),
    ("a framebuffer that is not there", {"QT_QPA_PLATFORM": "linuxfb:fb=/dev/no-such-fb", "DISPLAY": "{x}"},
     "cannot open platform linuxfb"),
]

# Arguments the toolkit would act on, were they passed to it.
ARGUMENTS = [["-platform", "bogus"], ["-display", UNREACHABLE], ["--help"]]


# (what, environment, the program's standard streams, what it must say). The
# window must open, and the program end with status 0 when it is closed. Streams:
# "closed" for each of 0, 1, 2 it closes, "dead pipe" for standard error a pipe
# whose reader has gone; {loose} is a runtime folder of mode 0777, of which the
# toolkit warns at start. "link" clicks the link picture: "no browser" with no
# opener on PATH, "browser" with one that writes which signals it ignores.
OPENING = [
    ("a Wayland session without the plugin, X working",
     {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "{dead}", "DISPLAY": "{x}", "without-wayland-plugin": True},
     {}, ""),
    ("a Wayland session, its socket dead, X working",
     {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "{dead}", "DISPLAY": "{x}"}, {}, ""),
    ("a warning at start", {"DISPLAY": "{x}", "XDG_RUNTIME_DIR": "{loose}"}, {},
     "QStandardPaths: wrong permissions on runtime directory {loose}, 0777 instead of 0700"),
    ("standard error closed", {"DISPLAY": "{x}", "XDG_RUNTIME_DIR": "{loose}"}, {"closed": (2,)}, None),
    ("all three streams closed", {"DISPLAY": "{x}", "XDG_RUNTIME_DIR": "{loose}"}, {"closed": (0, 1, 2)}, None),
    ("standard error a pipe nobody reads, a warning at start", {"DISPLAY": "{x}", "XDG_RUNTIME_DIR": "{loose}"},
     {"dead pipe": True}, None),
    ("the same, then the link picture clicked with no browser", {"DISPLAY": "{x}", "XDG_RUNTIME_DIR": "{loose}"},
     {"dead pipe": True, "link": "no browser"}, None),
    ("the browser started with SIGPIPE's default action", {"DISPLAY": "{x}"}, {"link": "browser"}, None),
]

# (what, environment, the status, the line that must reach standard error).
HELD_AT_ABORT = [
    ("a warning made fatal while the toolkit starts", {"DISPLAY": "{x}", "XDG_RUNTIME_DIR": "{loose}",
                                                       "QT_FATAL_WARNINGS": "1"},
     -signal.SIGABRT, "QStandardPaths: wrong permissions on runtime directory {loose}, 0777 instead of 0700"),
]

LINK_PICTURE = (808 + 40, 88 + 9)  # the middle of the link picture, in the client area
SIGPIPE_BIT = 1 << (signal.SIGPIPE - 1)  # in /proc/<pid>/status's SigIgn mask


def dead_socket(runtime):
    """A socket file that nobody listens on: what a compositor that died leaves behind."""
    path = os.path.join(runtime, "wayland-dead")
    with socket.socket(socket.AF_UNIX) as s:
        s.bind(path)
    return os.path.basename(path)


def copy_without_wayland(program, plugin_dir, workdir):
    """The program beside a qt.conf that points the toolkit at a plugin folder
    holding every platform but the Wayland ones."""
    home = os.path.join(workdir, "without-wayland")
    shutil.rmtree(home, ignore_errors=True)
    platforms = os.path.join(home, "plugins", "platforms")
    os.makedirs(platforms)
    for name in os.listdir(os.path.join(plugin_dir, "platforms")):
        if "wayland" not in name:
            os.symlink(os.path.join(plugin_dir, "platforms", name), os.path.join(platforms, name))
    copy = os.path.join(home, os.path.basename(program))
    shutil.copy2(program, copy)
    with open(os.path.join(home, "qt.conf"), "w") as f:
        f.write(f"[Paths]\nPlugins={os.path.join(home, 'plugins')}\n")
    return copy


def clean_env(runtime):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_PLUGIN_PATH",
                        "QT_QPA_PLATFORM_PLUGIN_PATH")}
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def case_env(runtime, settings, values):
    """The clean environment with a row's settings: values filled in, None unset."""
    env = clean_env(runtime)
    for key, value in settings.items():
        if key == "without-wayland-plugin":
            continue
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value.format(**values)
    return env


def failing_case(program, plain_copy, what, settings, line, values, runtime):
    env = case_env(runtime, settings, values)
    command = [plain_copy if settings.get("without-wayland-plugin") else program]
    want = "tintwell: " + line.format(**values)
    try:
        r = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        return f"{what}: still running after 30 s instead of failing"
    said = (r.stdout + r.stderr).rstrip("\n")
    shown = {k: (v.format(**values) if isinstance(v, str) else v) for k, v in settings.items()}
    print(f"{what}: {shown} -> status {r.returncode}: {said}")
    if r.returncode != 1 or said != want:
        return f"{what}: {shown}: want status 1 and {want!r}, got status {r.returncode} and {said!r}"
    return None


def starts_with_arguments(server, program, arguments, workdir):
    log = "arguments" + "".join(a.replace("/", "_") for a in arguments) + ".log"
    with Session(server, [program, *arguments], workdir, log) as s:
        s.find_window(TITLE, timeout=30)
        s.close_window()
        s.expect_exit_0(f"closing the window started with {' '.join(arguments)}")
    print(f"arguments {' '.join(arguments)}: ignored; the window opened and closed with status 0")


class StartedSession(Session):
    """The program on the server with the case's own environment and streams."""

    def __init__(self, server, command, workdir, env, log, closed=(), stderr=None):
        super().__init__(server, command, workdir, log)
        self.env, self.closed, self.stderr = env, closed, stderr

    def __enter__(self):
        self.log = open(self.log_path, "w")

        def child():
            for fd in self.closed:
                os.close(fd)
            die_with_parent()
        # What the program says goes to the log unless the case gives it other streams.
        self.proc = subprocess.Popen(self.command, env=self.env, stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=self.stderr if self.stderr is not None else self.log,
                                     start_new_session=True, preexec_fn=child)
        return self


def fake_browser(workdir):
    """A folder for PATH whose xdg-open writes the signals it was started ignoring."""
    folder = os.path.join(workdir, "browser")
    os.makedirs(folder, exist_ok=True)
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as f:
        f.write(f"#!/bin/sh\ngrep '^SigIgn:' /proc/self/status > {folder}/ignored.tmp\n"
                f"mv {folder}/ignored.tmp {folder}/ignored\n")
    os.chmod(opener, 0o755)
    return folder


def opening_case(server, program, plain_copy, what, settings, streams, said, values, runtime, workdir):
    """Runs one row of OPENING; returns what went wrong, or None."""
    env = case_env(runtime, settings, values)
    command = [plain_copy if settings.get("without-wayland-plugin") else program]
    link = streams.get("link")
    if link == "browser":
        browser = fake_browser(workdir)
        env["PATH"] = browser + os.pathsep + env.get("PATH", "")
        for name in ("BROWSER", "DEFAULT_BROWSER"):
            env.pop(name, None)
        try:
            os.remove(os.path.join(browser, "ignored"))
        except FileNotFoundError:
            pass
    elif link == "no browser":
        env["PATH"] = os.path.join(workdir, "empty")
        os.makedirs(env["PATH"], exist_ok=True)
        for name in ("BROWSER", "DEFAULT_BROWSER"):
            env.pop(name, None)
    log = "opening-" + "".join(c if c.isalnum() else "-" for c in what) + ".log"
    read_end = write_end = None
    if streams.get("dead pipe"):
        read_end, write_end = os.pipe()
        os.close(read_end)
    try:
        with StartedSession(server, command, workdir, env, log, streams.get("closed", ()), write_end) as s:
            if write_end is not None:
                os.close(write_end)
                write_end = None
            s.find_window(TITLE, timeout=30)
            wrong = []
            for fd in streams.get("closed", ()):
                try:
                    target = os.readlink(f"/proc/{s.proc.pid}/fd/{fd}")
                except FileNotFoundError:
                    target = None  # still closed: as good
                if target not in (None, "/dev/null"):
                    wrong.append(f"descriptor {fd}, closed at start, is {target}")
            if link:
                s.click(*LINK_PICTURE)
                if link == "browser":
                    ignored = os.path.join(workdir, "browser", "ignored")
                    wait_for("the browser to start", lambda: os.path.exists(ignored), 15)
                    with open(ignored) as f:
                        mask = int(f.read().split()[1], 16)
                    if mask & SIGPIPE_BIT:
                        wrong.append(f"the browser was started with SIGPIPE ignored (SigIgn {mask:016x})")
                else:
                    # The box that says the page could not be opened, its warning
                    # written into the pipe nobody reads; OK ends it.
                    box = wait_for("the box that says the page could not be opened", s.other_window, 15)
                    s.key(box, "Return")
                    wait_for("the box to close on its OK key", lambda: not s.other_window(), 15)
            s.check_running()
            s.close_window()
            s.expect_exit_0(f"closing the window ({what})")
        output = open(os.path.join(workdir, log)).read().rstrip("\n")
    except DriveError as e:
        return f"{what}: {e}"
    finally:
        if write_end is not None:
            os.close(write_end)
    if said is not None and output != said.format(**values):
        wrong.append(f"said {output!r}, not {said.format(**values)!r}")
    print(f"{what}: the window opened and closed with status 0" + (f"; said {output!r}" if said is not None else ""))
    return f"{what}: " + "; ".join(wrong) if wrong else None


def aborting_case(program, what, settings, status, line, values, runtime):
    env = case_env(runtime, settings, values)
    try:
        r = subprocess.run([program], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        return f"{what}: still running after 30 s instead of ending"
    want = line.format(**values)
    print(f"{what}: status {r.returncode}: {r.stderr.strip()!r}")
    if r.returncode != status or want not in r.stderr.splitlines():
        return f"{what}: want status {status} and the line {want!r}, got status {r.returncode} and {r.stderr!r}"
    return None


def raise_if_any(failures):
    if failures:
        raise DriveError(f"{len(failures)} not as expected:\n  " + "\n  ".join(failures))


def run_streams(program, workdir, plain_copy, runtime):
    loose = os.path.join(workdir, "loose-runtime")
    os.makedirs(loose, exist_ok=True)
    os.chmod(loose, 0o777)
    failures = []
    try:
        with XServer() as server:
            values = {"x": server.display, "dead": dead_socket(runtime), "loose": loose}
            for what, settings, streams, said in OPENING:
                failure = opening_case(server, program, plain_copy, what, settings, streams, said, values, runtime,
                                       workdir)
                if failure:
                    failures.append(failure)
            for what, settings, status, line in HELD_AT_ABORT:
                failure = aborting_case(program, what, settings, status, line, values, runtime)
                if failure:
                    failures.append(failure)
    except DriveError as e:
        failures.append(str(e))
    raise_if_any(failures)
    return (f"{len(OPENING)} starts opened the window and said what they should; "
            f"{len(HELD_AT_ABORT)} aborts passed on what was held")


def run(program, workdir, qtpaths, streams=False):
    plugin_dir = subprocess.run([qtpaths, "--plugin-dir"], capture_output=True, text=True, check=True).stdout.strip()
    runtime = os.path.join(workdir, "runtime")
    shutil.rmtree(runtime, ignore_errors=True)
    os.makedirs(runtime, mode=0o700)
    if not any("wayland" in n for n in os.listdir(os.path.join(plugin_dir, "platforms"))):
        raise DriveError(f"no Wayland plugin in {plugin_dir}/platforms (Debian package qt6-wayland)")
    plain_copy = copy_without_wayland(program, plugin_dir, workdir)
    if streams:
        return run_streams(program, workdir, plain_copy, runtime)
    failures = []
    try:
        with XServer() as server:
            values = {"x": server.display, "dead": dead_socket(runtime),
                      "plugin": " (the toolkit's Wayland plugin is not installed)"}
            for what, settings, line in FAILING:
                failure = failing_case(program, plain_copy, what, settings, line, values, runtime)
                if failure:
                    failures.append(failure)
            for arguments in ARGUMENTS:
                starts_with_arguments(server, program, arguments, workdir)
    except DriveError as e:
        failures.append(str(e))
    raise_if_any(failures)
    return (f"{len(FAILING)} environments each said one line with status 1; "
            f"{len(ARGUMENTS)} argument lists reached nothing")


if __name__ == "__main__":
    run_script("start cases", __doc__, run, arguments=3, flags=("--streams",))
