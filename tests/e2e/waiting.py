"""Waiting on conditions, shared by the GTK and the Wine end-to-end tests.

A test waits for something it can observe, never for a fixed time: on a busy machine anything may take long. The
deadlines are generous because they only matter when something is broken, and then the failure says what was
waited for and what was last seen instead.
"""
import subprocess
import time

POLL_SECONDS = 0.05


class TestFailure(AssertionError):
    pass


class CannotStart(Exception):
    """The desktop a test needs cannot run on this machine at all (a program it needs is not installed, or it cannot
    be run as it must): the test is skipped, saying why."""


class Unmet:
    """A condition's answer while it does not hold: false, and what was seen instead, for the failure message."""

    def __init__(self, seen):
        self.seen = seen

    def __bool__(self):
        return False


def wait_until(condition, timeout, what):
    """Polls condition until it returns a true value, which is returned; fails after timeout seconds, naming what
    it waited for and the last answer it got."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            seen = value.seen if isinstance(value, Unmet) else "last saw %r" % (value,)
            raise TestFailure("timed out after %g s waiting for %s: %s" % (timeout, what, seen))
        time.sleep(POLL_SECONDS)


def wait_for_exit(process, timeout, what):
    """The exit code of process once it has ended; fails after timeout seconds."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise TestFailure("timed out after %g s waiting for %s: still running" % (timeout, what)) from None
