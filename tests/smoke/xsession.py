"""A private X session for end-to-end tests: Xvfb, a small window manager,
the tutor started in it, xdotool to type and click, screenshots read back as
pixels, and a count of the bells the X server rang. Nothing here knows about
the tutor's logic."""

import ctypes
import ctypes.util
import os
import shutil
import struct
import subprocess
import tempfile
import time


def wait_for(predicate, timeout, what):
    """Polls `predicate` every 0.1 s until it gives something true, and
    returns that; raises after `timeout` seconds."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.1)
    raise RuntimeError(f"timed out after {timeout} s waiting for {what}")


def stop_processes(procs):
    """Ends the processes still running, the last started first: terminate,
    and kill what has not ended after 5 s."""
    for proc in reversed(procs):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()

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
        self.runtime_dir = None
        if "XDG_RUNTIME_DIR" not in self.env:
            self.runtime_dir = tempfile.mkdtemp(prefix="xdg-")
            self.env["XDG_RUNTIME_DIR"] = self.runtime_dir
        self.spawn(["openbox"])
        time.sleep(0.5)

    def spawn(self, argv, **kwargs):
        proc = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
        self.procs.append(proc)
        return proc

    def run(self, *argv, check=True):
        return subprocess.run([str(a) for a in argv], env=self.env, check=check, capture_output=True, text=True).stdout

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

    def grab(self):
        """The whole screen as an Image, straight from the server (xwd is a
        few times faster than import and needs no file)."""
        raw = subprocess.run(["xwd", "-root", "-silent"], env=self.env, check=True, capture_output=True).stdout
        return Image.from_xwd(raw)

    def wait_until_stable(self, region, timeout=15.0, quiet=0.4, interval=0.05):
        """Polls region(grab()) until it has not changed for `quiet` seconds and
        returns it; raises after `timeout` seconds of change."""
        deadline = time.time() + timeout
        last = region(self.grab())
        since = time.time()
        while time.time() < deadline:
            time.sleep(interval)
            now = region(self.grab())
            if now != last:
                last, since = now, time.time()
            elif time.time() - since >= quiet:
                return now
        raise RuntimeError(f"the screen kept changing for {timeout} s")

    def windows_named(self, title):
        """Ids of the mapped windows named `title` that have an area."""
        out = self.run("xdotool", "search", "--onlyvisible", "--name", title, check=False)
        found = []
        for wid in out.split():
            g = self.geometry(wid)
            if g and g[2] > 10 and self.run("xdotool", "getwindowname", wid, check=False).strip() == title:
                found.append(wid)
        return found

    def close(self):
        stop_processes(self.procs)
        self.xvfb.terminate()
        try:
            self.xvfb.wait(5)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
            self.xvfb.wait()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)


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

    @staticmethod
    def from_xwd(raw):
        """An X window dump of a 24 or 32 bit TrueColor screen."""
        header = struct.unpack(">25I", raw[:100])
        header_size, width, height = header[0], header[4], header[5]
        byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
        red_mask, ncolors = header[14], header[19]
        if bits_per_pixel not in (24, 32) or red_mask != 0xFF0000:
            raise RuntimeError(f"unexpected screen format: {bits_per_pixel} bits a pixel, red mask {red_mask:#x}")
        step = bits_per_pixel // 8
        pos = header_size + ncolors * 12
        pixels = b"".join(raw[pos + y * bytes_per_line:pos + y * bytes_per_line + width * step] for y in range(height))
        # Blue, green, red (and a pad byte) in memory when least significant
        # byte first.
        b, g, r = (0, 1, 2) if byte_order == 0 else (step - 1, step - 2, step - 3)
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[r::step], pixels[g::step], pixels[b::step]
        return Image(width, height, bytes(rgb))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def crop(self, left, top, width, height):
        rows = [self.data[((top + y) * self.width + left) * 3:((top + y) * self.width + left + width) * 3]
                for y in range(height)]
        return Image(width, height, b"".join(rows))

    def blanked(self, left, top, width, height):
        """A copy with a rectangle painted black (a part that is expected to
        differ, such as a clock)."""
        data = bytearray(self.data)
        for y in range(top, top + height):
            start = (y * self.width + left) * 3
            data[start:start + width * 3] = bytes(width * 3)
        return Image(self.width, self.height, bytes(data))

    def differing_pixels(self, other):
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        return sum(1 for i in range(0, len(self.data), 3) if self.data[i:i + 3] != other.data[i:i + 3])

    def __eq__(self, other):
        return isinstance(other, Image) and (self.width, self.height, self.data) == (other.width, other.height,
                                                                                      other.data)

    def save(self, path):
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-", path],
                       input=self.data, check=True)


class BellCounter:
    """Counts the bells that any client of the X server rings, through the
    XKB extension's bell notifications (a silent server sends them too)."""

    _XKB_USE_CORE_KBD = 0x0100
    _XKB_BELL_NOTIFY_MASK = 1 << 8
    _XKB_BELL_NOTIFY = 8

    def __init__(self, display):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XSync", "XPending", "XNextEvent", "XCloseDisplay", "XkbQueryExtension", "XkbSelectEvents"):
            getattr(self._x, name).restype = ctypes.c_int
        self._x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x.XPending.argtypes = [ctypes.c_void_p]
        self._x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        self._x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        self._dpy = self._x.XOpenDisplay(display.encode())
        if not self._dpy:
            raise RuntimeError(f"cannot open display {display}")
        opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(1), ctypes.c_int(0)
        if not self._x.XkbQueryExtension(self._dpy, ctypes.byref(opcode), ctypes.byref(event_base),
                                         ctypes.byref(error_base), ctypes.byref(major), ctypes.byref(minor)):
            raise RuntimeError("the X server has no XKB extension")
        self._event_base = event_base.value
        self._x.XkbSelectEvents(self._dpy, self._XKB_USE_CORE_KBD, self._XKB_BELL_NOTIFY_MASK,
                                self._XKB_BELL_NOTIFY_MASK)
        self._x.XSync(self._dpy, 0)
        self._count = 0
        self._event = ctypes.create_string_buffer(192)  # sizeof(XEvent)

    def count(self):
        """Bells rung so far. Every bell the server handled before this call
        is counted: a round trip flushes its notifications to us."""
        self._x.XSync(self._dpy, 0)
        while self._x.XPending(self._dpy):
            self._x.XNextEvent(self._dpy, self._event)
            # XkbAnyEvent: int type, then serial, send_event, display, time
            # (each padded to 8 bytes), then int xkb_type.
            event_type, = struct.unpack_from("i", self._event, 0)
            xkb_type, = struct.unpack_from("i", self._event, 40)
            if event_type == self._event_base and xkb_type == self._XKB_BELL_NOTIFY:
                self._count += 1
        return self._count

    def close(self):
        if self._dpy:
            self._x.XCloseDisplay(self._dpy)
            self._dpy = None
