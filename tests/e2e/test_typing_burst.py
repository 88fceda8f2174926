"""No keystroke lost: the built tutor typed at with 1 ms between keys.

The same script runs the program twice under Xvfb, once with every stretch
typed in one burst (xdotool at 1 ms a key) and once with the same keys sent
one at a time with a pause after each, and compares what the window shows
at each checkpoint:

- drill 1 from its first step twice round its loop, and drills 7 and 8 with
  their shifted symbols: the client area (prompts and lit key caps) after the
  stretch, the lit keys against the step table, and no bell at all. No two
  neighbouring keys of a drill are equal, so a lost or swapped key makes the
  drill beep at the next key: the bell count catches every single loss or
  swap, the screenshot whatever else goes wrong;
- test 1 chosen from the menu with the keyboard, started with Return on the
  start key target and its 280 characters typed: the speed box appears
  exactly once with one bell before it (a lost key leaves the fifth row short
  and the box never comes), the filled rows look the same in both runs, the
  error count still shows 0 (a swapped key would count errors), a few
  trailing spaces sent as the box comes up leave it open, and after the box
  is closed with Return the view is back at its ready state.

Every wait polls the screen until it stops changing, or until a sign that
the program has handled all keys sent so far (the cover that F2 lays over
the keyboard picture, the box), each with a timeout; nothing is retried.
The speed in the box depends on how long the typing took, so the box itself
is only counted and saved, not compared.

"""

import os
import time

from harness.bells import BellCounter
from harness.tutor import CLIENT, COVER_PROBE, NAVY, TITLE, close, lit_keys
from harness.waiting import Timeout, poll, seconds_until
from harness.xsession import XSession, blanked, crop, differing_pixels, same

# Menu bar positions: 文件 教程 练习 测试 关于.
PRACTICE_MENU = 2
TEST_MENU = 3
# (drill number, how many keys to type from its first step)
DRILLS = [
    (1, 40 + 32 + 5),  # the introduction, the loop of 32 twice, five more
    (7, 39 + 39 + 4),  # drill 7 loops to its first step; twice round and on
    (8, 39 + 6),
]
BURST_DELAY_MS = 1
ONE_BY_ONE_PAUSE = 0.02
TRAILING_SPACES = 4
TRAILING_SPACE_DELAY_MS = 40

# Client-area rectangles of the test view (panel Panel4 at (6, 8)).
PANEL4 = (6, 8, 580, 306)
CLOCK = (6 + 5 + 352, 8 + 256 + 8, 65, 25)  # Panel6 in Panel5
ERRORS = (6 + 5 + 528, 8 + 256 + 10, 36, 22)  # jishu1 in Panel5


def pooled_threads(pid):
    """How many of the process's threads bear the name Qt gives its pooled
    worker threads."""
    count = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                count += comm.read().startswith("Thread (pooled)")
        except FileNotFoundError:
            pass
    return count


class Run:
    """One start of the program, typing either in bursts or key by key."""

    def __init__(self, binary, tables, out_dir, burst, check):
        self.binary, self.tables, self.out_dir, self.burst, self.check = binary, tables, out_dir, burst, check
        self.mode = "burst" if burst else "one-by-one"
        self.rects = tables.highlight_rects()
        self.passage = tables.test_lines(1)
        self.shots = {}
        self.bells = None

    def label(self, text):
        return f"{self.mode}: {text}"

    def client(self, image):
        return crop(image, self.origin[0], self.origin[1], *CLIENT)

    def region(self, rect):
        return lambda image: crop(image, self.origin[0] + rect[0], self.origin[1] + rect[1], rect[2], rect[3])

    def keep(self, name, image):
        self.shots[name] = image
        image.save(os.path.join(self.out_dir, f"{self.mode}-{name}.png"))

    def type(self, text):
        if self.burst:
            self.session.xdotool("type", "--delay", str(BURST_DELAY_MS), "--", text)
        else:
            for c in text:
                self.session.xdotool("type", "--delay", "0", "--", c)
                time.sleep(ONE_BY_ONE_PAUSE)

    def wait_for(self, what, predicate, timeout=15.0):
        def shown():
            image = self.session.grab()
            return image if predicate(image) else None
        return poll(self.label(what), shown, timeout, interval=0.03)

    def choose(self, menu, item):
        # Alt opens the menu bar on its first menu; each stage is let settle
        # so no key reaches a menu that is not yet up.
        menu_bar = self.region((0, -self.menu_height, CLIENT[0], self.menu_height))
        self.session.xdotool("key", "alt")
        self.session.wait_until_stable(menu_bar)
        self.session.xdotool("key", *(["Right"] * menu), "Down", *(["Down"] * item))
        self.session.wait_until_stable(lambda image: image)
        self.session.xdotool("key", "Return")
        return self.session.wait_until_stable(self.client)

    def handled_everything(self):
        """The cover that F2 lays over the picture shows once every key sent
        before it has been handled; F1 takes it away again."""
        x, y = self.origin[0] + COVER_PROBE[0], self.origin[1] + COVER_PROBE[1]
        self.session.xdotool("key", "F2")
        self.wait_for("the cover (F2)", lambda image: close(image.getpixel((x, y)), NAVY, 10))
        self.session.xdotool("key", "F1")
        self.wait_for("the cover to go (F1)", lambda image: not close(image.getpixel((x, y)), NAVY, 10))
        return self.session.wait_until_stable(self.client)

    def drills(self):
        for number, count in DRILLS:
            self.choose(PRACTICE_MENU, number - 1)
            typed, prompt = self.tables.drill_keys(number, count)
            assert all(a != b for a, b in zip(typed, typed[1:])), f"drill {number}: neighbouring keys differ"
            bells = self.bells.count()
            self.type(typed)
            client = self.handled_everything()
            full = self.session.grab()
            self.keep(f"drill{number}", client)
            expected = self.tables.key_highlights(prompt)
            got = lit_keys(full, self.origin, self.rects)
            self.check(got == expected, self.label(f"drill {number}: after {count} keys lit {sorted(got)}, "
                                                   f"the table says {sorted(expected)} ({prompt!r})"))
            rung = self.bells.count() - bells
            self.check(rung == 0, self.label(f"drill {number}: no beep while typing {typed!r} (rang {rung})"))

    def boxes(self):
        return [wid for wid in self.session.windows_named(TITLE) if wid != self.wid]

    def test(self):
        self.choose(TEST_MENU, 0)
        panel = self.region(PANEL4)
        ready = self.session.wait_until_stable(panel)
        ready_screen = self.session.grab()
        self.keep("test1-ready", ready)
        bells = self.bells.count()
        self.session.xdotool("key", "Return")
        self.type("".join(self.passage))
        # A fast learner's trailing keystrokes, arriving while the box comes
        # up: the box must ignore them and stay until it is answered.
        self.session.xdotool("type", "--delay", str(TRAILING_SPACE_DELAY_MS), "--", " " * TRAILING_SPACES)

        try:
            boxes = poll("the speed box", self.boxes, timeout=20)
        except Timeout:
            boxes = []
        self.check(len(boxes) == 1, self.label(f"the speed box appears once after 280 keys (found {len(boxes)})"))
        if not boxes:
            # What the rows hold then: which key went missing, and where.
            self.keep("test1-no-box", self.session.grab())
            return
        box = boxes[0]
        x, y, width, height = self.session.geometry(box)
        self.check(width < CLIENT[0] and height < CLIENT[1], self.label(f"the box is a message box ({width}x{height})"))
        self.check(self.bells.count() - bells == 1, self.label("one beep, before the box"))
        # The box is centred over the window: move it off the rows first.
        self.session.xdotool("windowmove", "--sync", box, 0, 0)
        finished = self.session.wait_until_stable(panel)
        x, y, width, height = self.session.geometry(box)
        crop(self.session.grab(), x, y, width, height).save(os.path.join(self.out_dir, f"{self.mode}-box.png"))
        # The clock stopped at the time the typing took.
        self.keep("test1-finished", blanked(finished, CLOCK[0] - PANEL4[0], CLOCK[1] - PANEL4[1], CLOCK[2], CLOCK[3]))
        errors = self.region(ERRORS)
        self.check(same(errors(self.session.grab()), errors(ready_screen)),
                   self.label("the error count still shows 0"))

        self.session.xdotool("windowactivate", "--sync", box)
        self.session.xdotool("key", "Return")
        self.wait_for("the box to close", lambda image: not self.boxes(), timeout=10)
        after = self.session.wait_until_stable(panel)
        self.check(same(after, ready), self.label("after the box the test is ready again: rows empty, clock 00:00"))
        # Exactly once: nothing follows within a second.
        seconds_until(self.boxes, 1.0, interval=0.1)
        self.check(not self.boxes() and self.bells.count() - bells == 1, self.label("no second box, no second beep"))

    def __call__(self):
        self.session = XSession()
        try:
            # The tutor's beep falls back to the X bell when the sound theme
            # cannot play, which the bell counter then sees.
            self.session.env["CANBERRA_DRIVER"] = "none"
            self.bells = BellCounter(self.session.display)
            program = self.session.spawn([self.binary])
            self.wid = self.session.wait_for_window(TITLE)
            self.session.xdotool("windowactivate", "--sync", self.wid)
            # The pointer stays off the window: no hover, no tooltip.
            self.session.xdotool("mousemove", "--sync", 0, 0)
            x, y, width, height = self.session.geometry(self.wid)
            self.menu_height = height - CLIENT[1]
            self.origin = (x, y + self.menu_height)
            self.session.wait_until_stable(self.client)
            self.drills()
            self.test()
            # Repaints merged from many keys once started Qt's pooled worker
            # threads; the program needs none.
            pooled = pooled_threads(program.pid)
            self.check(pooled == 0, self.label(f"no pooled worker thread after all this typing ({pooled})"))
        finally:
            if self.bells is not None:
                self.bells.close()
            self.session.close()
        return self.shots


def test_a_burst_of_keys_ends_where_the_keys_one_by_one_end(keytutor, tables, out_dir, check):
    started = time.time()
    burst = Run(keytutor, tables, out_dir, True, check)()
    one_by_one = Run(keytutor, tables, out_dir, False, check)()
    for name, image in one_by_one.items():
        other = burst.get(name)
        alike = other is not None and same(other, image)
        diff = "" if alike or other is None else f" ({differing_pixels(image, other)} pixels differ)"
        check(alike, f"{name}: the burst shows what the keys typed one by one show{diff}")
    print(f"typing_burst: {time.time() - started:.1f} s", flush=True)
