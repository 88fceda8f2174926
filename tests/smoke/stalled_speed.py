#!/usr/bin/python3
"""The speed of a test run stays true through a stall of the program.

Test 1 is typed twice on a private desktop with xdotool, each time with a
5 s break after its second row: once a plain pause, once with the X server
stopped (SIGSTOP) for those 5 s, which stalls the program's own thread (it
waits for the server) so that its one-second timer ticks fall into the
stall. Each run's speed, read from the box over AT-SPI, must match the
characters typed over the real time from Enter to the box, within 15 %,
in both runs. (Counting ticks reported about twice the real speed after
such a stall.)

usage: stalled_speed.py BINARY SOURCE_DIR
"""

import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_test import test_lines  # noqa: E402
from learner_desktop import poll, run  # noqa: E402

STALL = 5.0
SPEED = re.compile(r"您的速度为每分钟：(\d+)字")


def body(binary, source_dir):
    def test(desktop, check):
        desktop.start_tutor(binary)
        lines = test_lines(source_dir, 1)
        characters = sum(len(line) for line in lines)
        xvfb = desktop.session.xvfb
        for how in ("a plain pause", "the X server stopped"):
            desktop.choose("测试", 1)
            poll("the start key target to take the focus", lambda: "开始" in (desktop.focused() or ""))
            desktop.keys("Return")
            started = time.monotonic()
            poll("row 1 to take the focus", lambda: desktop.focused() == "第1行输入")
            desktop.type(lines[0] + lines[1])
            poll("row 3 to take the focus", lambda: desktop.focused() == "第3行输入")
            if how == "a plain pause":
                time.sleep(STALL)
            else:
                os.kill(xvfb.pid, signal.SIGSTOP)
                try:
                    time.sleep(STALL)
                finally:
                    os.kill(xvfb.pid, signal.SIGCONT)
            desktop.type("".join(lines[2:]))
            box = poll("the speed box", lambda: next(
                (n.name for n in desktop.tree.nodes() if n is not None and SPEED.search(n.name or "")), None),
                timeout=30)
            elapsed = time.monotonic() - started
            speed = int(SPEED.search(box).group(1))
            true_speed = characters * 60 / elapsed
            check(abs(speed - true_speed) <= 0.15 * true_speed,
                  f"{how}: the box says {speed} a minute; {characters} characters in {elapsed:.1f} s are "
                  f"{true_speed:.0f}")
            time.sleep(0.5)  # the box takes no key in its first 300 ms
            desktop.keys("Return")
            showing = desktop.pyatspi.STATE_SHOWING
            poll("the box to close", lambda: not any(
                SPEED.search(n.name or "") and desktop.tree.has(n, showing) for n in desktop.tree.nodes()
                if n is not None))
    return test


if __name__ == "__main__":
    sys.exit(run(body(*sys.argv[1:3])))
