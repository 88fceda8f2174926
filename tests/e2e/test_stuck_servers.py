"""The built tutor under Xvfb with a sound server, or a session bus, that
never answers.

A stuck server is a unix socket that accepts connections and never says a
word (PulseAudio after a suspend, a hung dbus-daemon). libcanberra used to
wait 30 s for the sound server on the window's thread, and Qt's
accessibility bridge waited for ever for the bus, so the window never
appeared. With the sound server stuck:

- a wrong key rings the X bell (the fallback) within a generous bound, and
  the window answers the next key at once: F2 lays its cover over the
  keyboard picture, F1 takes it away;
- once the sound server has hung, every later wrong key rings the bell, one
  each;
- 使用帮助, which beeps first, shows its box with the bell rung before it.

With the session bus stuck the window appears (after the program's one
second of patience with the bus), says so in exactly one line on standard
error, and answers keys.

The bounds are functional (far under the 30 s of a hung request), not a
measurement of speed.

"""

import os
import shutil
import tempfile
import time

import pytest

from harness.bells import BellCounter
from harness.processes import silent_socket
from harness.tutor import CLIENT, COVER_PROBE, NAVY, TITLE, close
from harness.waiting import seconds_until
from harness.xsession import XSession

GENEROUS = 5.0  # seconds; a hung sound request held the window for 30
ABOUT_MENU = 4  # 文件 教程 练习 测试 关于


def seconds(elapsed):
    return "never" if elapsed is None else f"{elapsed:.2f} s"


@pytest.fixture
def stuck_sound(keytutor):
    run = StuckSound(keytutor)
    yield run
    run.close()


class StuckSound:
    """The tutor started under Xvfb with its sound server stuck."""

    def __init__(self, binary):
        self.folder = tempfile.mkdtemp(prefix="stuck-sound-")
        self.server = silent_socket(os.path.join(self.folder, "native"))
        self.session = XSession()
        self.session.env["PULSE_SERVER"] = "unix:" + os.path.join(self.folder, "native")
        self.session.env["CANBERRA_DRIVER"] = "pulse"
        self.bells = BellCounter(self.session.display)
        self.session.spawn([binary])
        self.wid = self.session.wait_for_window(TITLE)
        self.session.xdotool("windowactivate", "--sync", self.wid)
        self.session.xdotool("mousemove", "--sync", 0, 0)
        x, y, width, height = self.session.geometry(self.wid)
        self.cover = (x + COVER_PROBE[0], y + height - CLIENT[1] + COVER_PROBE[1])
        self.session.wait_until_stable(lambda image: image)

    def covered(self):
        return close(self.session.grab().getpixel(self.cover), NAVY, 10)

    def boxes(self):
        return [w for w in self.session.windows_named(TITLE) if w != self.wid]

    def close(self):
        self.bells.close()
        self.session.close()
        self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def test_wrong_keys_ring_the_bell_with_the_sound_server_stuck(stuck_sound, out_dir, check):
    run = stuck_sound
    # Before any drill every key beeps.
    run.session.xdotool("key", "x")
    rang = seconds_until(lambda: run.bells.count() >= 1, GENEROUS)
    check(rang is not None, f"a wrong key rings the bell with the sound server stuck (after {seconds(rang)})")
    run.session.xdotool("key", "F2")
    answered = seconds_until(run.covered, GENEROUS)
    check(answered is not None, f"the window answers the next key (F2 lays the cover after {seconds(answered)})")
    run.session.grab().save(os.path.join(out_dir, "stuck-sound-covered.png"))
    run.session.xdotool("key", "F1")
    check(seconds_until(lambda: not run.covered(), GENEROUS) is not None, "F1 takes the cover away")

    before = run.bells.count()
    run.session.xdotool("type", "--delay", "50", "x" * 20)
    seconds_until(lambda: run.bells.count() - before >= 20, GENEROUS)
    time.sleep(0.3)
    rung = run.bells.count() - before
    check(rung == 20, f"twenty more wrong keys ring twenty bells (rang {rung})")


def test_the_help_box_shows_with_the_sound_server_stuck(stuck_sound, out_dir, check):
    run = stuck_sound
    # 使用帮助 as the first beep of the run: the bell, then the box.
    run.session.xdotool("key", "alt")
    time.sleep(0.2)
    run.session.xdotool("key", *(["Right"] * ABOUT_MENU), "Down", "Return")
    shown = seconds_until(run.boxes, GENEROUS)
    check(shown is not None, f"使用帮助 shows its box with the sound server stuck (after {seconds(shown)})")
    check(run.bells.count() == 1, f"one bell, before the box (rang {run.bells.count()})")
    boxes = run.boxes()
    if boxes:
        # (Through import: a grab of the root window shows the box's area
        # black on Xvfb.)
        time.sleep(0.5)
        run.session.screenshot(os.path.join(out_dir, "stuck-sound-help.png"))
        run.session.xdotool("windowactivate", "--sync", boxes[0])
        time.sleep(0.4)  # the box ignores the keyboard for its first moments
        run.session.xdotool("key", "Return")
        check(seconds_until(lambda: not run.boxes(), GENEROUS) is not None, "Return closes the box")


def test_the_window_appears_with_the_session_bus_stuck(keytutor, out_dir, xsession, check):
    session = xsession
    folder = tempfile.mkdtemp(prefix="stuck-bus-")
    server = silent_socket(os.path.join(folder, "bus"))
    try:
        session.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(folder, "bus")
        errors = open(os.path.join(out_dir, "stuck-bus-stderr.txt"), "w+")
        started = time.time()
        session.spawn([keytutor], stderr=errors)
        wid = session.wait_for_window(TITLE, timeout=GENEROUS * 2)
        shown = time.time() - started
        check(shown < GENEROUS * 2, f"the window appears with the session bus stuck (after {shown:.2f} s)")
        session.xdotool("windowactivate", "--sync", wid)
        x, y, width, height = session.geometry(wid)
        cover = (x + COVER_PROBE[0], y + height - CLIENT[1] + COVER_PROBE[1])
        session.xdotool("key", "F2")
        answered = seconds_until(lambda: close(session.grab().getpixel(cover), NAVY, 10), GENEROUS)
        check(answered is not None, "the window answers keys (F2 lays the cover)")
        session.grab().save(os.path.join(out_dir, "stuck-bus.png"))
        errors.seek(0)
        lines = [line for line in errors.read().splitlines() if line.strip()]
        check(len(lines) == 1 and "session bus" in lines[0], f"one line on standard error says so: {lines}")
    finally:
        server.close()
        shutil.rmtree(folder, ignore_errors=True)
