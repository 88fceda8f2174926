"""The speed of a test run stays true through a stall of the program.

Test 1 is typed twice on a private desktop with xdotool, each time with a
5 s break after its second row: once a plain pause, once with the X server
stopped (SIGSTOP) for those 5 s, which stalls the program's own thread (it
waits for the server) so that its one-second timer ticks fall into the
stall. In both runs the seconds that the speed in the box (read over
AT-SPI) was worked out from must be the time from Enter to the last key,
give or take the counter's whole seconds. (Counting ticks reported about
twice the real speed after such a stall: 3 s counted for 8.)

"""

import os
import re
import signal
import time

from harness.waiting import poll

STALL = 5.0
# How far the counted seconds may lie from the time the typing took: a
# counter of whole seconds is up to one short, a loaded machine takes the
# last keys late.
SLACK_BEFORE = 1.5
SLACK_AFTER = 1.0
SPEED = re.compile(r"您的速度为每分钟：(\d+)字")


def test_the_speed_stays_true_through_a_stall(keytutor, tables, learner_desktop, check):
    desktop = learner_desktop
    desktop.start_tutor(keytutor)
    lines = tables.test_lines(1)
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
        elapsed = time.monotonic() - started  # the last key is sent: the run ends as it is taken
        box = poll("the speed box", lambda: next(
            (n.name for n in desktop.tree.nodes() if n is not None and SPEED.search(n.name or "")), None),
            timeout=30)
        speed = int(SPEED.search(box).group(1))
        # The seconds counter the speed was worked out from: it counts
        # whole seconds (up to one short of the time), and the program
        # may take the last key a little after it was sent.
        counted = characters * 60 / speed
        check(elapsed - SLACK_BEFORE <= counted <= elapsed + SLACK_AFTER,
              f"{how}: the box says {speed} a minute, {counted:.1f} s for {characters} characters; "
              f"they took {elapsed:.1f} s")
        time.sleep(0.5)  # the box takes no key in its first 300 ms
        desktop.keys("Return")
        showing = desktop.pyatspi.STATE_SHOWING
        poll("the box to close", lambda: not any(
            SPEED.search(n.name or "") and desktop.tree.has(n, showing) for n in desktop.tree.nodes()
            if n is not None))

