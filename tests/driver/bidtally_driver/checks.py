"""Checks and waits shared by every back-end: a failure is a TestFailure (an AssertionError, so unittest reports it
as a failure, not an error) whose message names what was looked at and what was expected.

Waits poll for a condition with a time-out; nothing sleeps for a fixed time where a condition can be waited for.
"""

import time

POLL_INTERVAL = 0.05
DEFAULT_TIMEOUT = 10.0


class TestFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise TestFailure(f"{what}:\n  expected {expected!r}\n  actual   {actual!r}")


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT, interval=POLL_INTERVAL):
    """Polls condition() until it returns something true and returns that value; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except TestFailure:
            raise
        except Exception as error:  # objects may vanish while a window closes; try again
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise TestFailure(f"timed out after {timeout:.1f} s waiting for {what}{detail}")
        time.sleep(interval)


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


def wait_for_equal(value, expected, what, timeout=DEFAULT_TIMEOUT, interval=POLL_INTERVAL):
    """Polls value() until it equals expected and returns it; fails naming what was looked at, what was expected
    and what it was last (or the last error in asking)."""
    seen = {}

    def equal():
        try:
            seen["value"] = value()
        except TestFailure:
            raise
        except Exception as error:  # as wait_for: the object may vanish while a window changes
            seen["value"] = error
            raise
        return seen["value"] == expected
    try:
        wait_for(equal, what, timeout, interval)
    except TestFailure as failure:
        if "value" not in seen:
            raise
        raise TestFailure(f"{what}, after {timeout:.1f} s:\n  expected {expected!r}\n  actual   {seen['value']!r}"
                          ) from failure
    return seen["value"]
