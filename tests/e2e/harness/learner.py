"""A learner's desktop of its own for the tests that run the real input
method and the real screen reader: a fresh home and runtime folder, Xvfb with
openbox, a private D-Bus session bus (which starts the accessibility bus on
demand), and the tutor with Qt's accessibility bridge on, read through
pyatspi.

HOME and XDG_RUNTIME_DIR are set (here and for every program started) before
the bus starts, or the accessibility bus it launches would bind a folder that
every session shares. This process becomes the subreaper of everything it
starts, so the daemons that detach themselves (the accessibility bus) are still
found and ended at the end.

Runs with the system Python (pyatspi is a Debian package).
"""

import os
import shutil
import subprocess
import tempfile

from harness.atspi import SessionBus, Tree, use_private_bus
from harness.processes import Subreaper, stop
from harness.tutor import MENUS, TITLE
from harness.xsession import XSession

CANDIDATE_WINDOW = "Fcitx5 Input Window"


class LearnerDesktop:
    def __init__(self):
        self.subreaper = Subreaper()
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
        self.procs = []
        self.tree = None
        self.bus = None
        self.session = XSession()
        try:
            self.env = self.session.env
            self.bus = SessionBus(self.env)
            use_private_bus(self.env, self.bus, self.session.display)
        except BaseException:
            self.close()
            raise

    def config(self, relative, text):
        """Writes a file under the home folder."""
        path = os.path.join(self.home, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def start(self, argv, **kwargs):
        """Starts a program on the desktop in a process group of its own."""
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        kwargs.setdefault("env", self.env)
        proc = subprocess.Popen([str(a) for a in argv], start_new_session=True, **kwargs)
        self.procs.append(proc)
        return proc

    def start_tutor(self, binary, **kwargs):
        """Starts the tutor (keyword arguments as for start()), gives its
        window the focus and finds it on the accessibility bus."""
        self.tutor = self.start([binary], **kwargs)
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
        stop(self.procs, grace=3.0)
        self.session.close()
        if self.bus is not None:
            self.bus.close()
        # What detached itself from its group (the accessibility bus and
        # what it started) was handed to this process; end it too.
        self.subreaper.end_adopted()
        shutil.rmtree(self.home, ignore_errors=True)
