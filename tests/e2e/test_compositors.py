"""The built tutor natively on real Wayland compositors, as on a learner's
desktop: sway (wlroots, which draws the title bars) and mutter (GNOME's,
which leaves the title bar to the client). No X server for the tutor.

Checked on each: the window shown at its fixed size (the purple client area
592 x 321); a drill key (drill 1's A key lit, then S after 'a'); wrong
keys without a sound server ring the compositor's bell (mutter), or are
said once to be silent (sway offers none); the help box and the
speed box of test 2 appear centred over the window (their frame and title
strip inside it, in the middle of it) and Enter closes them; while a box is
up Ctrl+Q does not end the program. On Wayland a client cannot place a
window of its own: sway put a separate box at the screen's centre wherever
the window was, mutter below or beside the window. On mutter also: the
window's title bar is its own and offers minimise and close only (Qt's
would offer to maximise the window of fixed size). Screenshots of each
step go to the output folder.
"""

import os
import subprocess
import time

import pytest

from harness.compositors import NestedMutter, Sway, box_of
from harness.processes import stop
from harness.tutor import CLIENT, NAVY, PURPLE
from harness.waiting import poll


def title_bar_buttons(image, window):
    """Widths of the buttons in the window's own title bar: the runs of
    other colours than its navy along the bar's middle row, right of its
    middle."""
    left, top, right, _ = window
    y = top + 11
    runs, run = [], 0
    for x in range((left + right) // 2, right):
        if image.getpixel((x, y)) != NAVY:
            run += 1
        elif run:
            runs.append(run)
            run = 0
    if run:
        runs.append(run)
    return runs


def box_centred(compositor, name, window, client_box):
    """Where a box's frame lies, found by its navy title strip (as wide as
    the frame's face; looked for in the client area, below any title bar
    of the window's) and the plain face below it."""
    shot = compositor.screenshot(name)
    title = box_of(shot.crop(client_box), NAVY)
    if title is None:
        return None
    title = (title[0] + client_box[0], title[1] + client_box[1], title[2] + client_box[0], title[3] + client_box[1])
    x = title[0] + 1
    face = shot.getpixel((x, title[3] + 2))
    bottom = title[3] + 2
    while bottom + 1 < shot.size[1] and shot.getpixel((x, bottom + 1)) == face:
        bottom += 1
    off_x = (title[0] + title[2]) / 2 - (window[0] + window[2]) / 2
    off_y = (title[1] + bottom) / 2 - (window[1] + window[3]) / 2
    inside = window[0] <= title[0] and title[2] <= window[2] and window[1] <= title[1] and bottom <= window[3]
    return {"frame": (title[0], title[1], title[2], bottom), "inside": inside, "off_x": off_x, "off_y": off_y}


@pytest.mark.parametrize("kind", [Sway, NestedMutter], ids=lambda kind: kind.name)
def test_the_tutor_on(kind, keytutor, tables, out_dir, check):
    compositor = kind(out_dir)
    tutor = None
    err_path = os.path.join(out_dir, f"tutor-{kind.name}.err")
    try:
        tutor = subprocess.Popen([keytutor], env=compositor.env, stdout=subprocess.DEVNULL,
                                 stderr=open(err_path, "w"))

        def client():
            if tutor.poll() is not None:
                raise RuntimeError(f"the program ended with status {tutor.returncode}")
            box = box_of(compositor.screenshot("window"), PURPLE)
            return box if box and box[2] - box[0] == CLIENT[0] and box[3] - box[1] == CLIENT[1] else None

        client_box = poll("the window to be drawn at its size", client, 30)
        check(True, f"the window is drawn, its client area {CLIENT[0]} x {CLIENT[1]} at {client_box[:2]}")
        left, top = client_box[0], client_box[1]
        image = compositor.screenshot("window")
        window = (left, compositor.window_top(image, left, top), left + CLIENT[0], top + CLIENT[1])
        own_bar = image.getpixel((left + CLIENT[0] // 2, window[1] + 2)) == NAVY
        if kind is NestedMutter:
            buttons = title_bar_buttons(image, window)
            check(own_bar and buttons == [16, 16],
                  f"mutter: the window's own title bar offers two buttons (minimise, close): {buttons}")
        else:
            check(not own_bar, "sway draws the title bar: the window draws none of its own")

        # A drill key: drill 1 lights A; 'a' moves the light to S.
        rects = tables.highlight_rects()

        def lit(shape):
            x, y, w, h = rects[shape]
            return compositor.screenshot("drill").getpixel((left + x + w // 2, top + y + 4)) != \
                image.getpixel((left + x + w // 2, top + y + 4))

        compositor.keys("F10", "Right", "Right", "Down", "Return")
        poll("drill 1's A key lit", lambda: lit(1), 10)
        compositor.type("a")
        poll("the S key lit after a", lambda: lit(2) and not lit(1), 10)
        check(True, "drill 1: A lit, then S after 'a'")
        # Wrong keys with no sound server: Qt's Wayland platform has no bell.
        # Where the compositor offers one (mutter) it rings, once a key;
        # where none is offered (sway) the learner is told once why the
        # keys are silent. The keys a second apart: beeps while the first
        # sound request is still out are one beep.
        before = compositor.bells_rung()
        compositor.keys("x", "x", pause=1.0)
        with open(err_path) as err:
            told = [line for line in err if "wrong keys are silent" in line]
        if before is None:
            check(len(told) == 1, f"wrong keys, no sound server, no bell offered: said once why they are silent ({told})")
        else:
            rung = poll("the compositor's bell", lambda: compositor.bells_rung() - before >= 2 and
                        compositor.bells_rung() - before, 5)
            check(rung == 2 and not told, f"wrong keys, no sound server: the compositor's bell rung {rung} times for "
                  f"2 keys, and nothing said ({told})")

        # The help box.
        compositor.keys("F10", "Left", "Down", "Return")
        found = poll("the help box", lambda: box_centred(compositor, "help", window, client_box), 10)
        check(found["inside"] and abs(found["off_x"]) <= 4 and abs(found["off_y"]) <= 4,
              f"the help box is centred over the window {window}: {found}")
        compositor.chord("ctrl", "q")
        time.sleep(0.5)
        check(tutor.poll() is None, "Ctrl+Q while the help box is up leaves the program running")
        compositor.keys("Return")
        poll("the help box to close",
             lambda: box_centred(compositor, "help-closed", window, client_box) is None, 10)
        check(True, "Enter closes the help box")

        # The speed box of test 2.
        lines = tables.test_lines(2)
        compositor.keys("F10", "Right", "Right", "Right", "Down", "Down", "Return")
        time.sleep(0.5)
        compositor.keys("Return")
        for line in lines:
            compositor.type(line)
        found = poll("the speed box", lambda: box_centred(compositor, "speed", window, client_box), 20)
        check(found["inside"] and abs(found["off_x"]) <= 4 and abs(found["off_y"]) <= 4,
              f"the speed box is centred over the window {window}: {found}")
        time.sleep(0.5)  # the box takes no key in its first 300 ms
        compositor.keys("Return")
        poll("the speed box to close",
             lambda: box_centred(compositor, "speed-closed", window, client_box) is None, 10)
        check(tutor.poll() is None, "Enter closes the speed box; the program runs on")
    finally:
        if tutor is not None:
            stop([tutor])
        compositor.close()
