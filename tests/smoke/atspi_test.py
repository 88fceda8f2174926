#!/usr/bin/python3
"""What a screen reader hears: the built tutor's accessibility tree over
AT-SPI.

Starts a private Xvfb with openbox, a private D-Bus session bus (which starts
the AT-SPI bus launcher and registry on demand) and the tutor with Qt's
AT-SPI bridge switched on, then reads the tree with pyatspi, as a screen
reader does:

- after drill 1 is chosen from the menu with the keyboard and 'a' typed: the
  focused drill input "练习输入" reads "请按 S", the prompt label is named "S",
  the menu item "a s d f j k l ;" is checked and no other drill is;
- after test 1 is chosen: the focus is on the start key target, whose name
  says how to start, the five reference rows and the five typing rows and
  the buttons have Chinese names, each reference row and each typing row
  tells the line to type, the error count and the clock are named with their
  numbers, the panels are groupings, not frames, and the covered drill input
  is not showing.

Every wait polls the tree until what is expected is there, with a timeout.
The D-Bus daemon and all it starts run in a process group of their own that
is ended at the end, and this script adopts and reaps whatever is orphaned.

Runs with the system Python (pyatspi is a Debian package).

usage: atspi_test.py BINARY SOURCE_DIR
"""

import ctypes
import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smoke_test import TITLE, Check  # noqa: E402
from xsession import XSession, wait_for  # noqa: E402

PR_SET_CHILD_SUBREAPER = 36


def test_lines(source_dir, number):
    text = open(os.path.join(source_dir, "typingtests", "core", "TestPassages.h"), encoding="utf-8").read()
    block = text[text.index(f"// test {number}:"):]
    return [re.sub(r"\\(.)", r"\1", s) for s in re.findall(r'"((?:\\.|[^"\\])*)"', block)[:5]]


class SessionBus:
    """A private D-Bus session bus in its own process group."""

    def __init__(self, env):
        self.proc = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                     start_new_session=True)
        self.address = self.proc.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon did not start")

    def close(self):
        # The group holds the daemon and every service it started: the AT-SPI
        # bus launcher, its own bus daemon and the registry.
        try:
            os.killpg(self.proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()


def reap_orphans():
    """Waits for the descendants that were handed to us as their subreaper."""
    deadline = time.time() + 5
    while time.time() < deadline:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.05)


class Tree:
    """The application's accessible objects, read afresh on each call."""

    def __init__(self, pyatspi, timeout=20.0):
        self.pyatspi = pyatspi
        self.app = self.poll("the tutor on the AT-SPI bus", self.find_app, timeout)

    def poll(self, what, probe, timeout=10.0):
        return wait_for(probe, timeout, what)

    def find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and any(app.getChildAtIndex(k).name == TITLE for k in range(app.childCount)):
                return app
        return None

    def nodes(self, node=None):
        node = node or self.app
        yield node
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from self.nodes(child)

    def named(self, name, role=None):
        return [n for n in self.nodes() if n.name == name and (role is None or n.getRoleName() == role)]

    def one(self, name, role=None):
        found = self.named(name, role)
        return found[0] if len(found) == 1 else None

    def has(self, node, state):
        return node is not None and node.getState().contains(state)


def text_queries_answer(check, pyatspi, node, what):
    """Asks the field for every piece of its text, at every offset from -1 to
    one past the end, as a screen reader does (Orca asks the word at the caret
    on Ctrl+Left): each answer comes at once and lies in the text."""
    if node is None:
        check(False, f"{what}: the field is in the tree")
        return
    text = node.queryText()
    n = text.characterCount
    boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
                  pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
                  pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
    slowest, bad = 0.0, []
    for boundary in boundaries:
        for offset in range(-1, n + 2):
            for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                started = time.monotonic()
                piece, start, end = ask(offset, boundary)
                slowest = max(slowest, time.monotonic() - started)
                if piece and not (0 <= start <= end <= n and piece == text.getText(start, end)):
                    bad.append((ask.__name__, boundary, offset, piece, start, end))
    check(slowest < 1.0 and not bad,
          f"{what}: every text query ({n + 3} offsets) answered within {slowest * 1000:.0f} ms, in the text {bad[:3]}")
    piece, start, end = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_WORD_START)
    return piece


def main():
    # A test runner's SIGTERM still runs the clean-up below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    binary, source_dir = sys.argv[1:3]
    check = Check()
    libc = ctypes.CDLL(None)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    session = XSession()
    bus = None
    try:
        session.env.pop("AT_SPI_BUS_ADDRESS", None)
        bus = SessionBus(session.env)
        session.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        session.env["QT_ACCESSIBILITY"] = "1"
        session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=bus.address, DISPLAY=session.display)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi  # after the environment names the private buses

        session.spawn([binary])
        wid = session.wait_for_window(TITLE)
        session.xdotool("windowactivate", "--sync", wid)
        tree = Tree(pyatspi)
        focused = pyatspi.STATE_FOCUSED

        # Drill 1 from the menu (练习 is the third menu), then the first key.
        tree.poll("the drill input to hold the focus", lambda: tree.has(tree.one("练习输入", "text"), focused))
        # The keys reach the program in order, so the menu handles each one
        # after the one before, however fast they come.
        session.xdotool("key", "alt", "Right", "Right", "Down", "Return")
        tree.poll("drill 1 to start", lambda: tree.one("A", "label"))
        tree.poll("the focus back on the drill input", lambda: tree.has(tree.one("练习输入", "text"), focused))
        session.xdotool("type", "a")
        tree.poll("the prompt to move on to S", lambda: tree.one("S", "label"))

        entry = tree.one("练习输入", "text")
        told = entry.queryText().getText(0, -1) if entry else None
        check(told == "请按 S", f"the drill input reads what to press: {told!r}")
        check(tree.has(entry, focused), "the drill input holds the focus")
        prompt = tree.one("S", "label")
        check(prompt is not None and prompt.description == "要按的键", "the prompt label is named S, the key to press")
        item = tree.one("a s d f j k l ;", "menu item")
        check(tree.has(item, pyatspi.STATE_CHECKED), "the menu item 'a s d f j k l ;' is checked")
        others = [n.name for n in tree.nodes() if n.getRoleName() == "menu item" and n is not item and
                  n.name != "a s d f j k l ;" and tree.has(n, pyatspi.STATE_CHECKED)]
        check(others == [], f"no other menu item is checked: {others}")
        word = text_queries_answer(check, pyatspi, entry, "the drill input")
        check(word == "请", f"the drill input's first word is 请 ({word!r})")

        # Test 1 from the menu (测试 is the fourth).
        session.xdotool("key", "alt", "Right", "Right", "Right", "Down", "Return")
        start = tree.poll("the start key target to take the focus",
                          lambda: next((n for n in tree.nodes() if n.getRoleName() == "push button" and
                                        tree.has(n, focused)), None))
        check("开始" in start.name and "回车" in start.name, f"the focused start key target says: {start.name!r}")
        lines = test_lines(source_dir, 1)
        for row in range(1, 6):
            reference = tree.one(f"第{row}行原文", "label")
            typing = tree.one(f"第{row}行输入", "text")
            check(tree.has(reference, pyatspi.STATE_SHOWING) and tree.has(typing, pyatspi.STATE_SHOWING),
                  f"row {row}: reference row 第{row}行原文 and typing row 第{row}行输入 are shown")
            told = reference.description if reference else None
            check(told == lines[row - 1], f"row {row}: the reference row tells its line ({told!r})")
            told = typing.description if typing else None
            check(told == lines[row - 1] + "，错误 0，用时 00:00",
                  f"row {row}: the typing row tells its line, the errors and the clock ({told!r})")
        for name, hint in (("开始测试", "点击这里开始测试"), ("停止测试", "点击这里停止测试")):
            button = tree.one(name, "push button")
            check(button is not None and button.description == hint, f"the button {name} with its hint {hint}")
        check(tree.one("错误 0", "label") is not None, "the error count is named with its number, 错误 0")
        check(tree.one("用时 00:00") is not None, "the clock is named with its time, 用时 00:00")
        frames = [n.name for n in tree.nodes() if n.getRoleName() == "frame"]
        check(frames == [TITLE], f"the window is the only frame; the panels are groupings: {frames}")
        check(not tree.has(tree.one("练习输入", "text"), pyatspi.STATE_SHOWING),
              "the drill input under the test view is not showing")
        check(tree.has(tree.one("测试一", "menu item"), pyatspi.STATE_CHECKED), "the menu item 测试一 is checked")
        check(tree.has(tree.one("a s d f j k l ;", "menu item"), pyatspi.STATE_CHECKED),
              "the drill's check mark stays")

        # A row's words, once there is text in it: a test row, then a sheet row.
        session.xdotool("key", "Return")
        tree.poll("row 1 to take the focus", lambda: tree.has(tree.one("第1行输入", "text"), focused))
        session.xdotool("type", "--delay", "20", lines[0][:12])
        row = tree.one("第1行输入", "text")
        tree.poll("row 1's text", lambda: row.queryText().characterCount == 12)
        text_queries_answer(check, pyatspi, row, "test row 1")
        session.xdotool("key", "alt", "Right", "Right", *(["Down"] * 9), "Return")
        tree.poll("the sheet's row 1 to take the focus", lambda: tree.has(tree.one("自由练习第1行", "text"), focused))
        session.xdotool("type", "--delay", "20", "hello world")
        row = tree.one("自由练习第1行", "text")
        tree.poll("the sheet row's text", lambda: row.queryText().characterCount == 11)
        word = text_queries_answer(check, pyatspi, row, "sheet row 1")
        check(word == "hello ", f"the sheet row's first word is 'hello ' ({word!r})")
    except RuntimeError as error:
        check(False, str(error))
    finally:
        session.close()
        if bus is not None:
            bus.close()
        reap_orphans()

    return check.verdict("atspi")


if __name__ == "__main__":
    sys.exit(main())
