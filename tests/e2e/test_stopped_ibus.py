"""The window appears whatever the input method service does: with
QT_IM_MODULE=ibus and the real ibus-daemon stopped (SIGSTOP) before the
program starts, the window must be mapped within 3 s (Qt's IBus plug-in
would wait for the daemon without end; the practice fields take no input
method anyway), and the drill still takes keys.
"""

import glob
import os
import signal
import time

from harness.processes import stop
from harness.tutor import TITLE
from harness.waiting import Timeout, poll

PATIENCE = 3.0


def test_the_window_appears_with_ibus_stopped(keytutor, learner_desktop, check):
    desktop = learner_desktop
    ibus = desktop.start(["ibus-daemon", "--panel=disable", "--xim", "--verbose"])
    # The daemon writes its bus address for the session's display.
    poll("ibus-daemon's address file",
         lambda: glob.glob(os.path.join(desktop.home, ".config", "ibus", "bus", "*")), timeout=20)
    time.sleep(0.5)
    os.kill(ibus.pid, signal.SIGSTOP)
    try:
        desktop.env.update(QT_IM_MODULE="ibus", XMODIFIERS="@im=ibus")
        started = time.monotonic()
        tutor = desktop.start([keytutor])
        wid = None
        try:
            wid = desktop.session.wait_for_window(TITLE, timeout=PATIENCE)
        except Timeout:
            pass
        took = time.monotonic() - started
        check(wid is not None and tutor.poll() is None,
              f"with ibus-daemon stopped the window is mapped after {took:.1f} s (at most {PATIENCE:.0f} s)")
        if wid is not None:
            desktop.session.xdotool("windowactivate", "--sync", wid)
            desktop.keys("F2")  # the cover: the program takes keys
            check(tutor.poll() is None, "the program runs on and takes keys")
    finally:
        os.kill(ibus.pid, signal.SIGCONT)
        stop([ibus], grace=3.0)

