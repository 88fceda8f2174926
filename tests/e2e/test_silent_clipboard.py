"""A paste never freezes the window, whoever owns the clipboard.

On a private desktop, a client (python3-xlib) owns CLIPBOARD and PRIMARY,
reads every request and answers none. Ctrl+V in the drill input, Shift+Insert
in a typing row and a middle click in a sheet row each leave the window
answering: once the paste has asked the owner, the window's thread answers
an AT-SPI query within 3 s (the program waits half a second for the owner;
Qt's clipboard waited 5 s, three times, per paste, and the window answered
nothing meanwhile); the paste is dropped,
and the next keys are taken. Then the same client answers like any other, with "hi": Ctrl+V in
the sheet row pastes it, as before.

"""

import threading
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event as xevent

from harness.waiting import poll

# The program gives the owner half a second; the screen reader's query takes
# its own time on a loaded machine. Qt alone held the window for 15 s.
ANSWER_BOUND = 3.0


class Owner(threading.Thread):
    """Owns CLIPBOARD and PRIMARY; answers nothing, or, once `text` is set,
    answers TARGETS and UTF8_STRING as a well-behaved client does."""

    def __init__(self, name):
        super().__init__(daemon=True)
        self.d = display.Display(name)
        self.window = self.d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.text = None
        self.requests = 0
        self.stopped = False
        for selection in ("CLIPBOARD", "PRIMARY"):
            self.d.get_selection_owner  # noqa: B018 (the connection is ready)
            self.window.set_selection_owner(self.d.intern_atom(selection), X.CurrentTime)
        self.d.flush()

    def run(self):
        targets = self.d.intern_atom("TARGETS")
        utf8 = self.d.intern_atom("UTF8_STRING")
        while not self.stopped:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type != X.SelectionRequest:
                    continue
                self.requests += 1
                if self.text is None:
                    continue  # read, never answered
                prop = e.property if e.property != X.NONE else e.target
                if e.target == targets:
                    e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8])
                elif e.target == utf8:
                    e.requestor.change_property(prop, utf8, 8, self.text.encode())
                else:
                    prop = X.NONE
                notify = xevent.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                target=e.target, property=prop)
                e.requestor.send_event(notify)
                self.d.flush()
            time.sleep(0.005)


def test_a_paste_never_freezes_the_window(keytutor, learner_desktop, check):
    desktop = learner_desktop
    desktop.start_tutor(keytutor)
    name = desktop.session.display
    owner = Owner(name)
    owner.start()
    try:
        cases = (
            ("Ctrl+V in the drill input", ("练习", 1), None, "练习输入", ["ctrl+v"]),
            ("Shift+Insert in a typing row", ("测试", 1), "Return", "第1行输入", ["shift+Insert"]),
            ("a middle click in a sheet row", ("练习", 9), None, "自由练习第1行", None),
        )
        for what, (menu, item), start, field, keys in cases:
            desktop.choose(menu, item)
            if start:
                time.sleep(0.3)
                desktop.keys(start)
            poll(f"{field} to take the focus", lambda: desktop.focused() == field)
            before = owner.requests
            if keys:
                desktop.keys(*keys)
            else:
                node = desktop.tree.one(field, "text")
                x, y = node.queryComponent().getPosition(0)
                desktop.session.xdotool("mousemove", x + 20, y + 8, "click", "2")
            poll(f"{what}: the paste to ask the owner", lambda: owner.requests > before, timeout=10)
            # The window's own thread answers the screen reader's query:
            # it blocks for as long as the window does not answer.
            asked = time.monotonic()
            desktop.text_of(field)
            took = time.monotonic() - asked
            check(took <= ANSWER_BOUND, f"{what}: the window answers {took:.2f} s after the paste asked the owner")
        # The sheet takes keys on, and a paste that works is Qt's own.
        desktop.keys("End")
        desktop.type("ab")
        poll("the sheet row to take keys", lambda: desktop.text_of("自由练习第1行") == "ab", timeout=10)
        owner.text = "hi"
        desktop.keys("ctrl+v")
        poll("the paste of an owner that answers",
             lambda: desktop.text_of("自由练习第1行") == "abhi", timeout=10)
        check(desktop.text_of("自由练习第1行") == "abhi", "an owner that answers: Ctrl+V pastes its text")
    finally:
        owner.stopped = True

