"""The children a driver starts (servers, window managers, the program): each in
a process group of its own that ends with the driver, and how it is ended."""
import ctypes
import os
import signal
import subprocess


def die_with_parent():
    """Run in the child: if the driver itself is killed (SIGKILL leaves it no
    chance to clean up), the kernel ends the child too."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def start(command, env=None, **kwargs):
    """Popen in a session of its own, ended by stop() or with the driver;
    output goes nowhere unless kwargs say otherwise."""
    options = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    options.update(kwargs)
    return subprocess.Popen(command, env=env, start_new_session=True, preexec_fn=die_with_parent, **options)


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
