#!/usr/bin/env python3
"""How the program starts, or says in one line why it cannot:

  start_cases.py PROGRAM WORKDIR QTPATHS

Each start environment of FAILING is tried on its own: the program must print
exactly the one line given and end with status 1, never the toolkit's abort.
Then the program is started with arguments on a running X server: it takes no
command line, so none of them may reach the toolkit, and the window opens.
QTPATHS is the toolkit's qtpaths, which names its plugin folder; a copy of the program that is
pointed at a copy of it without the Wayland plugin stands for a system where
that plugin is not installed.
"""
import os
import shutil
import socket
import subprocess
import sys

sys.dont_write_bytecode = True  # the test runs from the source tree; leave nothing in it

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive_errors import DriveError
from layout import TITLE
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
]

# Arguments the toolkit would act on, were they passed to it.
ARGUMENTS = [["-platform", "bogus"], ["-display", UNREACHABLE], ["--help"]]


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


def failing_case(program, plain_copy, what, settings, line, values, runtime):
    env = clean_env(runtime)
    command = [plain_copy if settings.get("without-wayland-plugin") else program]
    for key, value in settings.items():
        if key == "without-wayland-plugin":
            continue
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value.format(**values)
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


def run(program, workdir, qtpaths):
    plugin_dir = subprocess.run([qtpaths, "--plugin-dir"], capture_output=True, text=True, check=True).stdout.strip()
    runtime = os.path.join(workdir, "runtime")
    shutil.rmtree(runtime, ignore_errors=True)
    os.makedirs(runtime, mode=0o700)
    if not any("wayland" in n for n in os.listdir(os.path.join(plugin_dir, "platforms"))):
        raise DriveError(f"no Wayland plugin in {plugin_dir}/platforms (Debian package qt6-wayland)")
    plain_copy = copy_without_wayland(program, plugin_dir, workdir)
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
    if failures:
        raise DriveError(f"{len(failures)} not as expected:\n  " + "\n  ".join(failures))
    return (f"{len(FAILING)} environments each said one line with status 1; "
            f"{len(ARGUMENTS)} argument lists reached nothing")


if __name__ == "__main__":
    run_script("start cases", __doc__, run, arguments=3)
