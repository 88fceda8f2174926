#!/usr/bin/env python3
"""The window appears, and on screen, where a desktop is unkind at start-up:

- a screen without an available area: the frame buffer shrunk below the
  output and grown again (xrandr --fb), after which the output has no mode
  and Qt reports an empty available geometry; the window must lie on the
  screen (it was centred on (0, 0), at about (-294, -146));
- an address-space limit (ulimit -v 100000): a few threads with the default
  8 MiB stacks use it up; the window must appear within 5 s (the picture
  decoding's thread threw and aborted the program; Qt then waited for its
  own D-Bus thread without end).

usage: hostile_start.py BINARY
"""

import os
import resource
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smoke_test import TITLE, Check  # noqa: E402
from xsession import XSession, stop_processes  # noqa: E402


def window_appears(session, argv, timeout, **kwargs):
    """Starts the program; its window's id, or None after `timeout` s."""
    proc = session.spawn(argv, **kwargs)
    try:
        return proc, session.wait_for_window(TITLE, timeout=timeout)
    except RuntimeError:
        return proc, None


def main():
    binary = sys.argv[1]
    check = Check()
    session = XSession()
    try:
        # No available area.
        session.run("xrandr", "--fb", "400x300", check=False)
        session.run("xrandr", "--fb", "1280x1024", check=False)
        proc, wid = window_appears(session, [binary], 20)
        check(wid is not None, "after xrandr --fb, the window appears")
        if wid is not None:
            x, y, w, h = session.geometry(wid)
            check(x >= 0 and y >= 0, f"... and lies on the screen, at ({x}, {y}), {w} x {h}")
        stop_processes([proc])
        session.run("xrandr", "--fb", "1024x768", check=False)

        # An address-space limit.
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (100_000 * 1024, 100_000 * 1024))

        started = time.monotonic()
        proc, wid = window_appears(session, [binary], 5, preexec_fn=limit)
        took = time.monotonic() - started
        check(wid is not None and proc.poll() is None,
              f"under ulimit -v 100000 the window appears after {took:.1f} s (status {proc.poll()})")
        stop_processes([proc])
    except RuntimeError as error:
        check(False, str(error))
    finally:
        session.close()
    return check.verdict("hostile_start")


if __name__ == "__main__":
    sys.exit(main())
