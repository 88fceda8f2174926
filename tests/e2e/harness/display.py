"""A private X server, on the standard library alone (the benchmarks use it
too)."""

import os
import subprocess

from harness.processes import stop


class Xvfb:
    """A private X server (the display number it picks itself), for as long
    as it is open; also a `with` block. -noreset keeps it from resetting
    whenever its last client leaves, between two programs."""

    def __init__(self, width=1024, height=768, noreset=False, depth=24):
        read_fd, write_fd = os.pipe()
        argv = ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x{depth}", "-nolisten", "tcp"]
        if noreset:
            argv.append("-noreset")
        self.process = subprocess.Popen(argv, pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            stop([self.process])
            raise RuntimeError("Xvfb did not report a display")
        self.display = ":" + number

    @property
    def pid(self):
        return self.process.pid

    def close(self):
        stop([self.process])

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class ReservedDisplay:
    """An X display number that no X server takes while it is held: its lock
    file (/tmp/.X<n>-lock, which X servers create exclusively before they
    listen) made by this process, where no socket is left either, for a
    socket of a test's own that stands in for a server there. Closing
    removes the lock."""

    def __init__(self, first=60):
        number = first
        while True:
            path = f"/tmp/.X{number}-lock"
            try:
                fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            except FileExistsError:
                number += 1
                continue
            with os.fdopen(fd, "w") as lock:
                lock.write(f"{os.getpid():10d}\n")
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                # A socket left by a server that ended without its clean-up.
                os.unlink(path)
                number += 1
                continue
            break
        self.number, self.lock = number, path
        self.display = f":{number}"

    def close(self):
        try:
            os.unlink(self.lock)
        except OSError:
            pass
