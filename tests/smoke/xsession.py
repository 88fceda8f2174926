"""A private X session for end-to-end tests: Xvfb, a small window manager,
the tutor started in it, xdotool to type and click, screenshots read back as
pixels. Nothing here knows about the tutor's logic."""

import os
import subprocess
import tempfile
import time


class XSession:
    def __init__(self, width=1024, height=768):
        self.procs = []
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="xdg-"))
        self.spawn(["openbox"])
        time.sleep(0.5)

    def spawn(self, argv, **kwargs):
        proc = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
        self.procs.append(proc)
        return proc

    def run(self, *argv, check=True):
        return subprocess.run(list(argv), env=self.env, check=check, capture_output=True, text=True).stdout

    def xdotool(self, *args):
        return self.run("xdotool", *args)

    def wait_for_window(self, title, timeout=20.0):
        """The id of the largest mapped window whose name is `title`."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            out = self.run("xdotool", "search", "--onlyvisible", "--name", title, check=False)
            best = None
            for wid in out.split():
                g = self.geometry(wid)
                if g and g[2] > 10 and (best is None or g[2] * g[3] > best[1][2] * best[1][3]):
                    best = (wid, g)
            if best:
                return best[0]
            time.sleep(0.1)
        raise RuntimeError(f"no window named {title!r} appeared")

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

    def screenshot(self, path):
        self.run("import", "-window", "root", path)
        return Image.load(path)

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
        self.xvfb.terminate()
        self.xvfb.wait(5)


class Image:
    """An RGB picture read through ImageMagick as binary PPM."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def load(path):
        raw = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
        fields = []
        pos = 0
        while len(fields) < 4:
            while raw[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not raw[end:end + 1].isspace():
                end += 1
            fields.append(raw[pos:end])
            pos = end
        pos += 1
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, raw[pos:pos + width * height * 3])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])
