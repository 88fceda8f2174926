"""Real Wayland compositors for the tutor to run on natively, each a driver
with one face: `env` (what the tutor is started with), `keys`, `chord`,
`type`, `screenshot`, `close`, and `window_top`, where the window's own
top lies above its client area on a screenshot.

`bells_rung` counts the bells a client asked the compositor for (None where
it offers none).

- Sway: wlroots' tiling compositor, headless, as on a learner's sway
  desktop: keys from a virtual keyboard (wtype), screenshots from the
  compositor (grim). Sway draws its own title bars; it refuses to run as
  root, so run as root it is started as the user nobody in a runtime
  folder of that user's own (the tutor, as root, can still connect to its
  socket).
- NestedMutter: GNOME's compositor (mutter 43) on its own session bus,
  nested in a private X server: its output is a window of that server, so
  keys come from xdotool and screenshots from the server, through mutter
  as a GNOME session's would. Mutter draws no title bars for Wayland
  clients: the client draws its own.

Neither has an X server for the tutor (no DISPLAY, no XWayland)."""

import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image, ImageChops, ImageGrab

from harness.display import Xvfb
from harness.processes import stop
from harness.tutor import CLIENT
from harness.waiting import poll

SCREEN = (1024, 768)


def box_of(image, colour, tolerance=0):
    """(left, top, right, bottom) of the pixels of `colour`, or None."""
    r, g, b = ImageChops.difference(image, Image.new("RGB", image.size, colour)).split()
    away = ImageChops.lighter(ImageChops.lighter(r, g), b)
    return away.point(lambda v: 255 if v <= tolerance else 0).getbbox()


def _tutor_env(runtime, socket):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket)
    return env


def _wayland_socket(runtime, proc, name):
    def found():
        if proc.poll() is not None:
            raise RuntimeError(f"{name} ended with status {proc.returncode}")
        sockets = [n for n in os.listdir(runtime) if n.startswith("wayland-") and not n.endswith(".lock")]
        return sockets[0] if sockets else None
    return poll(f"{name}'s socket", found, 20)


class Sway:
    name = "sway"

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
        self.env = _tutor_env(self.runtime, _wayland_socket(self.runtime, self.proc, "sway"))
        # A virtual keyboard that stays: the window gets the keyboard's
        # focus when it appears only where the seat has a keyboard.
        self.keyboard = subprocess.Popen(["wtype", "-s", "600000", "-k", "Shift_L"], env=self.env)

    def keys(self, *keys, pause=0.25):
        for key in keys:
            subprocess.run(["wtype", "-k", key], env=self.env, check=True, timeout=10)
            time.sleep(pause)

    def chord(self, modifier, key):
        subprocess.run(["wtype", "-M", modifier, key, "-m", modifier], env=self.env, check=True, timeout=10)

    def type(self, text):
        subprocess.run(["wtype", "-d", "5", text], env=self.env, check=True, timeout=60)

    def screenshot(self, name):
        path = os.path.join(self.out_dir, f"sway-{name}.png")
        subprocess.run(["grim", path], env=self.env, check=True, timeout=15, capture_output=True)
        with Image.open(path) as shot:
            return shot.convert("RGB")

    @staticmethod
    def window_top(image, left, top):
        """The window's top: up from its client area, through the menu bar,
        to sway's title bar (blue)."""
        def title_bar(pixel):
            r, g, b = pixel
            return b > r + 40 and b > 80
        y = top - 1
        while y > 0 and not title_bar(image.getpixel((left + CLIENT[0] - 3, y - 1))):
            y -= 1
        return y

    @staticmethod
    def bells_rung():
        """None: sway offers its clients no bell."""
        return None

    def close(self):
        stop([self.keyboard, self.proc])
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


class NestedMutter:
    name = "mutter"
    NAVY = (0, 0, 128)

    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.xvfb = Xvfb(*SCREEN)
        self.runtime = tempfile.mkdtemp(prefix="keytutor-mutter-")
        os.chmod(self.runtime, 0o700)
        env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.runtime, "HOME": self.runtime,
               "DISPLAY": self.xvfb.display, "MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{SCREEN[0]}x{SCREEN[1]}",
               "GSETTINGS_BACKEND": "memory",
               # What the clients ask of mutter, in its log (bells_rung).
               "WAYLAND_DEBUG": "server"}
        self.log = open(os.path.join(out_dir, "mutter.log"), "w")
        self.proc = subprocess.Popen(["dbus-run-session", "--", "mutter", "--nested", "--wayland", "--no-x11",
                                      "--wayland-display=wayland-keytutor"], env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        self.env = _tutor_env(self.runtime, _wayland_socket(self.runtime, self.proc, "mutter"))
        self.x_env = dict(os.environ, DISPLAY=self.xvfb.display)

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.x_env, check=True, timeout=60)

    def keys(self, *keys, pause=0.25):
        for key in keys:
            self._xdotool("key", key)
            time.sleep(pause)

    def chord(self, modifier, key):
        self._xdotool("key", f"{modifier}+{key}")

    def type(self, text):
        self._xdotool("type", "--delay", "5", text)

    def screenshot(self, name):
        shot = ImageGrab.grab(xdisplay=self.xvfb.display).convert("RGB")
        shot.save(os.path.join(self.out_dir, f"mutter-{name}.png"))
        return shot

    @classmethod
    def window_top(cls, image, left, top):
        """The window's top: up from its client area, through the menu bar
        and the window's own title bar (navy), to the desktop; between the
        title and the bar's buttons."""
        x, y = left + CLIENT[0] // 2, top - 1
        while y > 0 and image.getpixel((x, y - 1)) != cls.NAVY:
            y -= 1
        while y > 0 and image.getpixel((x, y - 1)) == cls.NAVY:
            y -= 1
        return y

    def bells_rung(self):
        """How many bells the clients asked mutter for (gtk_shell1's
        system_bell, which mutter plays as the desktop's bell)."""
        self.log.flush()
        with open(self.log.name, errors="replace") as log:
            return sum(".system_bell(" in line for line in log)

    def close(self):
        stop([self.proc])
        self.log.close()
        self.xvfb.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
