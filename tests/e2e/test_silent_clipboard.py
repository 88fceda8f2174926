"""A paste never freezes the window, whoever owns the clipboard.

On a private desktop, a client (python3-xlib) owns CLIPBOARD and PRIMARY:
it answers nothing, or answers the list of its formats and then stalls on
the text, or starts an incremental (INCR) transfer and sends no chunk.
Ctrl+V in the drill input, Shift+Insert in a typing row and a middle click
in a sheet row each leave the window answering: once the paste has asked
the owner, the window's thread answers an AT-SPI query within 3 s (the
program waits half a second for each answer of the owner; Qt's clipboard
waited 5 s, up to three times, per paste, and the window answered nothing
meanwhile); the paste is dropped, and the next keys are taken. Then the
same client answers like any other, at once or in chunks: Ctrl+V in the
sheet row pastes its text. A right click on the row shows the context
menu at once, its 粘贴 disabled while the owner is silent, and pasting the
owner's text once it answers.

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
    """Owns CLIPBOARD and PRIMARY, and answers as its `mode` says:

    - "silent": reads every request and answers none;
    - "stalls on data": answers the list of formats (TARGETS) and never the
      text;
    - "stalls in INCR": starts an incremental transfer of the text (the
      INCR type) and never sends a chunk;
    - "INCR": sends `text` incrementally, in chunks of 3 bytes;
    - "answers": answers TARGETS and UTF8_STRING at once, as a well-behaved
      client does."""

    def __init__(self, name):
        super().__init__(daemon=True)
        self.d = display.Display(name)
        self.window = self.d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.mode = "silent"
        self.text = "hi"
        self.requests = 0
        self.stopped = False
        self.transfers = {}  # (requestor window id, property): bytes still to send
        for selection in ("CLIPBOARD", "PRIMARY"):
            self.d.get_selection_owner  # noqa: B018 (the connection is ready)
            self.window.set_selection_owner(self.d.intern_atom(selection), X.CurrentTime)
        self.d.flush()

    def run(self):
        targets = self.d.intern_atom("TARGETS")
        utf8 = self.d.intern_atom("UTF8_STRING")
        incr = self.d.intern_atom("INCR")
        while not self.stopped:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.PropertyNotify and e.state == X.PropertyDelete:
                    key = (e.window.id, e.atom)
                    if key in self.transfers:
                        chunk, rest = self.transfers[key][:3], self.transfers[key][3:]
                        e.window.change_property(e.atom, utf8, 8, chunk)
                        if chunk:
                            self.transfers[key] = rest
                        else:
                            del self.transfers[key]
                        self.d.flush()
                    continue
                if e.type != X.SelectionRequest:
                    continue
                self.requests += 1
                if self.mode == "silent" or (self.mode == "stalls on data" and e.target != targets):
                    continue  # read, never answered
                prop = e.property if e.property != X.NONE else e.target
                if e.target == targets:
                    e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8])
                elif e.target == utf8 and self.mode in ("INCR", "stalls in INCR"):
                    e.requestor.change_attributes(event_mask=X.PropertyChangeMask)
                    e.requestor.change_property(prop, incr, 32, [len(self.text.encode())])
                    if self.mode == "INCR":
                        self.transfers[(e.requestor.id, prop)] = self.text.encode()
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
            for mode in ("silent", "stalls on data", "stalls in INCR"):
                owner.mode = mode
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
                check(took <= ANSWER_BOUND,
                      f"{what}, an owner that {mode}: the window answers {took:.2f} s after the paste asked")
                time.sleep(0.6)  # the paste given up on, before the next
        # The sheet takes keys on, and a paste that works pastes as before,
        # also in chunks.
        desktop.keys("End")
        desktop.type("ab")
        poll("the sheet row to take keys", lambda: desktop.text_of("自由练习第1行") == "ab", timeout=10)
        pasted = "ab"
        for mode, text in (("answers", "hi"), ("INCR", "chunked")):
            owner.mode, owner.text = mode, text
            desktop.keys("ctrl+v")
            pasted += text
            poll(f"the paste of an owner that {mode}", lambda: desktop.text_of("自由练习第1行") == pasted, timeout=10)
            check(desktop.text_of("自由练习第1行") == pasted, f"an owner that {mode}: Ctrl+V pastes its text")
        context_menu(desktop, owner, check, pasted)
    finally:
        owner.stopped = True


def context_menu(desktop, owner, check, pasted):
    """A right click on the sheet row: with a silent owner the menu appears
    at once with 粘贴 disabled (Qt read the clipboard first, up to three
    times 5 s, before showing it); with one that answers, 粘贴 pastes. The
    menu is driven by its mnemonic, P: where no menu were up, the P would
    be typed into the row; where 粘贴 is disabled, it does nothing."""
    node = desktop.tree.one("自由练习第1行", "text")
    x, y = node.queryComponent().getPosition(0)
    for mode in ("silent", "answers"):
        owner.mode, owner.text = mode, "!"
        before = owner.requests
        desktop.session.xdotool("mousemove", x + 20, y + 8, "click", "3")
        poll(f"the right click to ask the owner that {mode}", lambda: owner.requests > before, timeout=10)
        asked = time.monotonic()
        desktop.text_of("自由练习第1行")
        took = time.monotonic() - asked
        time.sleep(0.3)
        desktop.keys("p")
        if mode == "answers":
            pasted += "!"
            poll("the menu's paste", lambda: desktop.text_of("自由练习第1行") == pasted, timeout=10)
        else:
            time.sleep(0.5)
            desktop.keys("Escape")
        time.sleep(0.3)
        text = desktop.text_of("自由练习第1行")
        check(took <= ANSWER_BOUND and text == pasted,
              f"the context menu, an owner that {mode}: the window answers {took:.2f} s after the right click, "
              f"粘贴 {'pastes' if mode == 'answers' else 'does nothing'} (the row reads {text!r})")
