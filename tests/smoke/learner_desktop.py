"""A learner's desktop of its own for the tests that run the real input
method and the real screen reader: a fresh home and runtime folder, Xvfb with
openbox, a private D-Bus session bus (which starts the accessibility bus on
demand), and the tutor with Qt's accessibility bridge on, read through
pyatspi.

HOME and XDG_RUNTIME_DIR are set (here and for every program started) before
the bus starts, or the accessibility bus it launches would bind a folder that
every session shares. This process becomes the subreaper of everything it
starts, so the daemons that detach themselves (speech-dispatcher) are still
found and ended at the end; nothing else is touched.

Runs with the system Python (pyatspi is a Debian package).
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_test import PR_SET_CHILD_SUBREAPER, SessionBus, Tree  # noqa: E402
from smoke_test import TITLE, Check  # noqa: E402
from xsession import XSession  # noqa: E402

CANDIDATE_WINDOW = "Fcitx5 Input Window"
MENUS = ("文件", "教程", "练习", "测试", "关于")


def poll(what, probe, timeout=15.0, interval=0.05):
    """probe()'s first true answer within `timeout` seconds, or an error."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(interval)
    raise RuntimeError(f"timed out waiting for {what}")


def adopted_children():
    """Pids of the processes whose parent is this process."""
    me = str(os.getpid())
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] == me and fields[0] != "Z":
            pids.append(int(entry))
    return pids


class LearnerDesktop:
    def __init__(self):
        ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.home = tempfile.mkdtemp(prefix="learner-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        folders = {"HOME": self.home, "XDG_RUNTIME_DIR": runtime,
                   "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                   "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                   "XDG_CACHE_HOME": os.path.join(self.home, ".cache")}
        for path in folders.values():
            os.makedirs(path, exist_ok=True)
        os.environ.update(folders)
        for name in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "QT_IM_MODULE", "XMODIFIERS",
                     "GTK_IM_MODULE", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)
        self.session = XSession()
        self.env = self.session.env
        self.bus = SessionBus(self.env)
        self.env.update(DBUS_SESSION_BUS_ADDRESS=self.bus.address, QT_ACCESSIBILITY="1",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=self.bus.address, DISPLAY=self.session.display)
        self.procs = []
        self.tree = None

    def config(self, relative, text):
        """Writes a file under the home folder."""
        path = os.path.join(self.home, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def start(self, argv, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        proc = subprocess.Popen(argv, env=self.env, start_new_session=True, **kwargs)
        self.procs.append(proc)
        return proc

    def start_tutor(self, binary):
        """Starts the tutor, gives its window the focus and finds it on the
        accessibility bus."""
        self.tutor = self.start([binary])
        wid = self.session.wait_for_window(TITLE)
        self.session.xdotool("windowactivate", "--sync", wid)
        import pyatspi  # after the environment names the private bus
        self.pyatspi = pyatspi
        self.tree = Tree(pyatspi)
        return wid

    def keys(self, *keys):
        self.session.xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        self.session.xdotool("type", "--delay", "20", "--", text)

    def choose(self, menu, item):
        """Chooses the item'th item (1 = the first) of a menu with the
        keyboard, as a blind learner does."""
        rights = ["Right"] * MENUS.index(menu)
        self.keys("alt", *rights, *(["Down"] * item), "Return")

    def candidate_windows(self):
        return self.session.windows_named(CANDIDATE_WINDOW)

    # What the tutor shows, read through AT-SPI.
    def prompt(self):
        """The upper prompt label's text (the key to press)."""
        for node in self.tree.nodes():
            if node.getRoleName() == "label" and node.description == "要按的键":
                return node.name
        return None

    def text_of(self, name):
        node = self.tree.one(name, "text")
        return node.queryText().getText(0, -1) if node is not None else None

    def focused(self):
        for node in self.tree.nodes():
            if self.tree.has(node, self.pyatspi.STATE_FOCUSED) and node.getRoleName() != "frame":
                return node.name
        return None

    def close(self):
        for proc in reversed(self.procs):
            end_group(proc)
        self.session.close()
        self.bus.close()
        # What detached itself from its group (speech-dispatcher and its
        # modules) was handed to this process; end it too.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in adopted_children():
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.time() + 3
            while adopted_children() and time.time() < deadline:
                reap()
                time.sleep(0.05)
        reap()
        shutil.rmtree(self.home, ignore_errors=True)


def end_group(proc, grace=3.0):
    """Ends a process started in a session of its own, and its group."""
    if proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


def reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def run(body):
    """Runs body(check) on a fresh desktop and returns the exit status."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    check = Check()
    desktop = None
    try:
        desktop = LearnerDesktop()
        body(desktop, check)
    except (RuntimeError, subprocess.CalledProcessError) as error:
        check(False, str(error))
    finally:
        if desktop is not None:
            desktop.close()
    name = os.path.basename(sys.argv[0])
    return check.verdict(name)
