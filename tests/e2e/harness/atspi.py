"""A private D-Bus session bus, and the tutor's accessibility tree read over
AT-SPI with pyatspi, as a screen reader reads it."""

import os
import subprocess
import time

from harness.processes import stop
from harness.tutor import TITLE
from harness.waiting import poll


class SessionBus:
    """A private D-Bus session bus in its own process group (which holds
    every service it starts: the AT-SPI bus launcher, its bus, the
    registry)."""

    def __init__(self, env):
        self.proc = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                     start_new_session=True)
        self.address = self.proc.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon did not start")

    def close(self):
        stop([self.proc])


class Tree:
    """The application's accessible objects, read afresh on each call."""

    def __init__(self, pyatspi, timeout=20.0):
        self.pyatspi = pyatspi
        self.app = poll("the tutor on the AT-SPI bus", self.find_app, timeout)

    def poll(self, what, probe, timeout=10.0):
        return poll(what, probe, timeout, interval=0.1)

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

    def reference_row(self, row):
        """The test view's reference row `row` (1..5), which reads its
        passage and is described by which row it is."""
        found = [n for n in self.nodes() if n.getRoleName() == "label" and n.description == f"第{row}行原文"]
        return found[0] if len(found) == 1 else None

    def labelled_by(self, caption):
        """The control that the label named `caption` labels (its "label
        for" relation), or None."""
        label = self.one(caption, "label")
        if label is None:
            return None
        for relation in label.getRelationSet():
            if relation.getRelationType() == self.pyatspi.RELATION_LABEL_FOR and relation.getNTargets() > 0:
                return relation.getTarget(0)
        return None

    def error_count(self):
        """The test view's error count as a reader reads it, beside 错误:."""
        count = self.labelled_by("错误:")
        return count.name if count is not None else None

    def has(self, node, state):
        return node is not None and node.getState().contains(state)


def text_queries_answer(check, pyatspi, node, what):
    """Asks the field for every piece of its text, at every offset from -1 to
    one past the end, as a screen reader does (Orca asks the word at the caret
    on Ctrl+Left): each answer comes at once and lies in the text. Returns
    the word at offset 0."""
    if node is None:
        check(False, f"{what}: the field is in the tree")
        return None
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


def use_private_bus(env, bus, display):
    """Names the private bus and display in this process's environment too
    (pyatspi reads it when first imported), and switches Qt's bridge on for
    the programs started with `env`."""
    env.pop("AT_SPI_BUS_ADDRESS", None)
    env.update(DBUS_SESSION_BUS_ADDRESS=bus.address, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    os.environ.update(DBUS_SESSION_BUS_ADDRESS=bus.address, DISPLAY=display)


def start_tutor_for_a_reader(session, bus, keytutor):
    """Starts the tutor on the private bus and desktop, activates its
    window and waits until its drill input holds the focus; returns pyatspi
    (imported once the environment names the private buses) and the tree."""
    use_private_bus(session.env, bus, session.display)
    import pyatspi

    session.spawn([keytutor])
    wid = session.wait_for_window(TITLE)
    session.xdotool("windowactivate", "--sync", wid)
    tree = Tree(pyatspi)
    tree.poll("the drill input to hold the focus",
              lambda: tree.has(tree.one("练习输入", "text"), pyatspi.STATE_FOCUSED))
    return pyatspi, tree
