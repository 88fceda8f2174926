"""The built tutor natively on a wlroots compositor (sway, headless), as on
a learner's sway desktop: no X server at all, keys from a virtual keyboard
(wtype), screenshots from the compositor (grim).

Checked: the window shown at its fixed size (the purple client area
592 x 321); a drill key (drill 1's A key lit, then S after 'a'); wrong
keys without a sound server, said once to be silent; the help
box and the speed box of test 2 appear centred over the window (their
frame and title strip inside it, in the middle of it) and Enter closes
them; and while a box is up Ctrl+Q does not end the program. On Wayland a
client cannot place a window of its own, and sway put a separate box at
the screen's centre, wherever the window was.

sway refuses to run as root: run as root, the test starts it as the user
nobody in a runtime folder of that user's own (the tutor, as root, can
still connect to its socket). Screenshots of each step go to the output
folder.
"""

import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image, ImageChops

from harness.processes import stop
from harness.tutor import CLIENT, PURPLE
from harness.waiting import poll

NAVY = (0, 0, 128)
SCREEN = (1024, 768)


def box_of(image, colour, tolerance=0):
    """(left, top, right, bottom) of the pixels of `colour`, or None."""
    r, g, b = ImageChops.difference(image, Image.new("RGB", image.size, colour)).split()
    away = ImageChops.lighter(ImageChops.lighter(r, g), b)
    return away.point(lambda v: 255 if v <= tolerance else 0).getbbox()


class Sway:
    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.runtime = tempfile.mkdtemp(prefix="keytutor-sway-")
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {SCREEN[0]}x{SCREEN[1]}\n")
        os.chmod(self.runtime, 0o700)
        as_user = []
        if os.geteuid() == 0:
            os.chmod(config, 0o644)
            shutil.chown(self.runtime, "nobody", "nogroup")
            as_user = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
        env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.runtime, "HOME": self.runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        self.log = open(os.path.join(out_dir, "sway.log"), "w")
        self.proc = subprocess.Popen(as_user + ["sway", "-c", config], env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        self.socket = poll("sway's socket", self.find_socket, 15)
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM",
                                                                      "XDG_SESSION_TYPE")}
        self.env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket)
        # A virtual keyboard that stays: the window gets the keyboard's
        # focus when it appears only where the seat has a keyboard.
        self.keyboard = subprocess.Popen(["wtype", "-s", "600000", "-k", "Shift_L"], env=self.env)
        self.shots = 0

    def find_socket(self):
        if self.proc.poll() is not None:
            raise RuntimeError(f"sway ended with status {self.proc.returncode}")
        found = [n for n in os.listdir(self.runtime) if n.startswith("wayland-") and not n.endswith(".lock")]
        return found[0] if found else None

    def keys(self, *keys, pause=0.25):
        for key in keys:
            subprocess.run(["wtype", "-k", key], env=self.env, check=True, timeout=10)
            time.sleep(pause)

    def type(self, text):
        subprocess.run(["wtype", "-d", "5", text], env=self.env, check=True, timeout=60)

    def screenshot(self, name):
        path = os.path.join(self.out_dir, f"sway-{name}.png")
        subprocess.run(["grim", path], env=self.env, check=True, timeout=15, capture_output=True)
        with Image.open(path) as shot:
            return shot.convert("RGB")

    def close(self):
        stop([self.keyboard, self.proc])
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def test_the_tutor_on_sway(keytutor, tables, out_dir, check):
    sway = Sway(out_dir)
    tutor = None
    try:
        tutor = subprocess.Popen([keytutor], env=sway.env, stdout=subprocess.DEVNULL,
                                 stderr=open(os.path.join(out_dir, "tutor.err"), "w"))

        def client():
            if tutor.poll() is not None:
                raise RuntimeError(f"the program ended with status {tutor.returncode}")
            box = box_of(sway.screenshot("window"), PURPLE)
            return box if box and box[2] - box[0] == CLIENT[0] and box[3] - box[1] == CLIENT[1] else None

        client_box = poll("the window to be drawn at its size", client, 30)
        check(True, f"the window is drawn, its client area {CLIENT[0]} x {CLIENT[1]} at {client_box[:2]}")
        left, top = client_box[0], client_box[1]
        # The window's own top: its menu bar lies above the client area, up
        # to sway's title bar (blue).
        image = sway.screenshot("window")

        def title_bar(pixel):
            r, g, b = pixel
            return b > r + 40 and b > 80

        window_top = top - 1
        while window_top > 0 and not title_bar(image.getpixel((left + CLIENT[0] - 3, window_top - 1))):
            window_top -= 1
        window = (left, window_top, left + CLIENT[0], top + CLIENT[1])

        # A drill key: drill 1 lights A; 'a' moves the light to S.
        rects = tables.highlight_rects()

        def lit(shape):
            x, y, w, h = rects[shape]
            return sway.screenshot("drill").getpixel((left + x + w // 2, top + y + 4)) != \
                image.getpixel((left + x + w // 2, top + y + 4))

        sway.keys("F10", "Right", "Right", "Down", "Return")
        poll("drill 1's A key lit", lambda: lit(1), 10)
        sway.type("a")
        poll("the S key lit after a", lambda: lit(2) and not lit(1), 10)
        check(True, "drill 1: A lit, then S after 'a'")
        # Wrong keys with no sound server: Qt's Wayland platform has no bell,
        # and the learner is told so once.
        sway.type("xx")
        time.sleep(0.5)
        with open(os.path.join(out_dir, "tutor.err")) as err:
            told = [line for line in err if "wrong keys are silent" in line]
        check(len(told) == 1, f"wrong keys without a sound server: said once why they are silent ({told})")

        def box_centred(name):
            """Where the box's frame lies, found by its navy title strip
            (as wide as the frame's face) and the plain face below it."""
            shot = sway.screenshot(name)
            title = box_of(shot, NAVY)
            if title is None:
                return None
            x = title[0] + 1
            face = shot.getpixel((x, title[3] + 2))
            bottom = title[3] + 2
            while bottom + 1 < shot.size[1] and shot.getpixel((x, bottom + 1)) == face:
                bottom += 1
            off_x = (title[0] + title[2]) / 2 - (window[0] + window[2]) / 2
            off_y = (title[1] + bottom) / 2 - (window[1] + window[3]) / 2
            inside = window[0] <= title[0] and title[2] <= window[2] and window[1] <= title[1] and bottom <= window[3]
            return {"frame": (title[0], title[1], title[2], bottom), "inside": inside, "off_x": off_x, "off_y": off_y}

        # The help box.
        sway.keys("F10", "Left", "Down", "Return")
        found = poll("the help box", lambda: box_centred("help"), 10)
        check(found["inside"] and abs(found["off_x"]) <= 4 and abs(found["off_y"]) <= 4,
              f"the help box is centred over the window {window}: {found}")
        subprocess.run(["wtype", "-M", "ctrl", "q", "-m", "ctrl"], env=sway.env, check=True, timeout=10)
        time.sleep(0.5)
        check(tutor.poll() is None, "Ctrl+Q while the help box is up leaves the program running")
        sway.keys("Return")
        poll("the help box to close", lambda: box_of(sway.screenshot("help-closed"), NAVY) is None, 10)
        check(True, "Enter closes the help box")

        # The speed box of test 2.
        lines = tables.test_lines(2)
        sway.keys("F10", "Right", "Right", "Right", "Down", "Down", "Return")
        time.sleep(0.5)
        sway.keys("Return")
        for line in lines:
            sway.type(line)
        found = poll("the speed box", lambda: box_centred("speed"), 20)
        check(found["inside"] and abs(found["off_x"]) <= 4 and abs(found["off_y"]) <= 4,
              f"the speed box is centred over the window {window}: {found}")
        time.sleep(0.5)  # the box takes no key in its first 300 ms
        sway.keys("Return")
        poll("the speed box to close", lambda: box_of(sway.screenshot("speed-closed"), NAVY) is None, 10)
        check(tutor.poll() is None, "Enter closes the speed box; the program runs on")
    finally:
        if tutor is not None:
            stop([tutor])
        sway.close()
