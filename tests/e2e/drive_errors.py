"""How a step of an end-to-end script fails: what was seen instead, what this
machine lacks, what was waited for in vain."""
import shutil
import time


class DriveError(Exception):
    """What was seen where something else was expected."""


class Skipped(Exception):
    """What a case needs and this machine lacks: the case is reported as not run."""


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
