"""A private X session: Xvfb, a small window manager, programs started in
it, xdotool to type and click, and screenshots as Pillow images."""

import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image, ImageChops, ImageGrab

from harness.display import Xvfb
from harness.processes import stop
from harness.waiting import Timeout, poll, until_quiet


class XSession:
    """Xvfb with openbox, and the programs started in it, ended on close."""

    def __init__(self, width=1024, height=768):
        self.procs = []
        self.xvfb = Xvfb(width, height)
        self.display = self.xvfb.display
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.runtime_dir = None
        if "XDG_RUNTIME_DIR" not in self.env:
            self.runtime_dir = tempfile.mkdtemp(prefix="xdg-")
            self.env["XDG_RUNTIME_DIR"] = self.runtime_dir
        self.spawn(["openbox"])
        time.sleep(0.5)

    def spawn(self, argv, **kwargs):
        """Starts a program in the session; its output goes nowhere unless
        `stdout` or `stderr` say otherwise."""
        kwargs.setdefault("env", self.env)
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        proc = subprocess.Popen([str(a) for a in argv], **kwargs)
        self.procs.append(proc)
        return proc

    def run(self, *argv, check=True):
        return subprocess.run([str(a) for a in argv], env=self.env, check=check, capture_output=True,
                              text=True).stdout

    def xdotool(self, *args):
        return self.run("xdotool", *args)

    def wait_for_window(self, title, timeout=20.0):
        """The id of the largest mapped window whose name is `title`; raises
        Timeout when none appears."""
        def largest():
            best = None
            for wid in self.run("xdotool", "search", "--onlyvisible", "--name", title, check=False).split():
                g = self.geometry(wid)
                if g and g[2] > 10 and (best is None or g[2] * g[3] > best[1][2] * best[1][3]):
                    best = (wid, g)
            return best[0] if best else None
        try:
            return poll(f"a window named {title!r}", largest, timeout, interval=0.1)
        except Timeout:
            raise Timeout(f"no window named {title!r} appeared within {timeout:g} s") from None

    def geometry(self, wid):
        """(x, y, width, height) of a window's own area on the screen."""
        out = self.run("xwininfo", "-id", wid, check=False)
        values = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        if len(values) < 4:
            return None
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])

    def windows_named(self, title):
        """Ids of the mapped windows named `title` that have an area."""
        found = []
        for wid in self.run("xdotool", "search", "--onlyvisible", "--name", title, check=False).split():
            g = self.geometry(wid)
            if g and g[2] > 10 and self.run("xdotool", "getwindowname", wid, check=False).strip() == title:
                found.append(wid)
        return found

    def grab(self):
        """The whole screen, straight from the server."""
        return ImageGrab.grab(xdisplay=self.display)

    def screenshot(self, path):
        """The whole screen through ImageMagick's import, saved to `path`
        (import composes what a root-window grab shows black on Xvfb: a
        freshly mapped message box)."""
        self.run("import", "-window", "root", path)
        with Image.open(path) as image:
            return image.convert("RGB")

    def wait_until_stable(self, region, timeout=15.0, quiet=0.4, interval=0.05):
        """region(grab()) once it has not changed for `quiet` seconds."""
        return until_quiet(lambda: region(self.grab()), timeout, quiet, interval, "the screen to stop changing",
                           key=lambda image: image.tobytes())

    def close(self):
        stop(self.procs)
        self.xvfb.close()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)


def crop(image, left, top, width, height):
    return image.crop((left, top, left + width, top + height))


def blanked(image, left, top, width, height):
    """A copy with a rectangle painted black (a part that is expected to
    differ, such as a clock)."""
    copy = image.copy()
    copy.paste((0, 0, 0), (left, top, left + width, top + height))
    return copy


def same(a, b):
    return a.size == b.size and a.tobytes() == b.tobytes()


def differing_pixels(a, b):
    if a.size != b.size:
        return a.size[0] * a.size[1]
    return sum(1 for pixel in ImageChops.difference(a, b).getdata() if pixel != (0, 0, 0))
