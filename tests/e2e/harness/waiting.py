"""Waiting for something to hold: the one polling loop of the tests."""

import time


class Timeout(RuntimeError):
    """What was waited for did not come in time."""


def poll(what, probe, timeout=15.0, interval=0.05):
    """probe()'s first true answer within `timeout` seconds; raises Timeout
    naming `what` after that."""
    deadline = time.monotonic() + timeout
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() >= deadline:
            raise Timeout(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def seconds_until(predicate, timeout, interval=0.01):
    """Seconds until predicate() held, or None after `timeout`."""
    started = time.monotonic()
    try:
        poll("", predicate, timeout, interval)
    except Timeout:
        return None
    return time.monotonic() - started


def until_quiet(read, timeout, quiet, interval, what, key=lambda value: value):
    """read()'s value once it has not changed (as `key` tells) for `quiet`
    seconds; raises Timeout after `timeout` seconds of change."""
    first = read()
    state = {"last": first, "key": key(first), "since": time.monotonic()}

    def settled():
        now = read()
        if key(now) != state["key"]:
            state.update(last=now, key=key(now), since=time.monotonic())
            return False
        return time.monotonic() - state["since"] >= quiet

    poll(what, settled, timeout, interval)
    return state["last"]
