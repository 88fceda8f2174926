"""What a blind learner finds with Orca's flat review and where-am-I in
every view of the built tutor: each line of the screen as it is shown, and
nothing of what is covered.

Orca reviews its own copy of the accessibility tree, kept from the events
the program sends; a stale copy reads a covered view, or misses the one in
front. Started as in test_orca.py, with Orca on a private desktop, the test
goes through the views a learner goes through (the drill at start-up,
drill 1, the drill under its cover, the sheet, the chart over it, test 2
before, during and after its run) and in each reviews the whole window a
line at a time (Orca+KP_Home, then KP_Page_Up to the bottom), and checks
what each view must and must not read. Beside it: where-am-I and what is
said at start-up and when a view comes without the focus (the chart, the
cover), the arrows over the drill's spoken prompt, and character review
(KP_Down, KP_Page_Down) over a reference row.

The lines read in each view are printed.
"""

import time

from harness.orca import in_orca_turn, print_transcript, start_tutor_and_orca
from harness.processes import stop
from harness.waiting import Timeout, poll

# How long Orca is to stay silent before what it said after a key is taken
# as all it says for it.
QUIET = 0.8
MOST_LINES = 24
# How long the next line may take to be said before the bottom is taken
# as reached (Orca says nothing at the bottom line).
BOTTOM_WAIT = 4.0


def test_flat_review_reads_what_is_on_screen_in_every_view(keytutor, tables, learner_desktop, check, out_dir):
    desktop = learner_desktop
    in_orca_turn(desktop, check, out_dir, lambda: review_every_view(desktop, check, keytutor, tables))


class Reviewer:
    def __init__(self, desktop, said):
        self.desktop, self.said = desktop, said

    def _heard_after(self, send, wait):
        """Sends keys; what Orca said for them, joined: it waits for Orca's
        first word (up to `wait` s: Orca is slow under load), then for a
        pause in what it says."""
        self.said.settle(quiet=0.3, timeout=5)
        before = len(self.said.utterances())
        send()
        try:
            poll("Orca to speak", lambda: len(self.said.utterances()) > before, wait, interval=0.05)
        except Timeout:
            return ""
        return " / ".join(self.said.settle(quiet=QUIET))

    def key(self, *keys, wait=6.0):
        """Sends keys and returns what Orca said for them, joined."""
        return self._heard_after(lambda: self.desktop.session.xdotool("key", "--delay", "80", *keys), wait)

    def orca_key(self, key):
        """A key with Orca's modifier (Insert) held, as a hand holds it."""
        return self._heard_after(lambda: self.desktop.session.xdotool(
            "keydown", "Insert", "key", key, "sleep", "0.2", "keyup", "Insert"), 6.0)

    def fresh_context(self):
        """Leaves flat review if it is on, so that the next review key reads
        the window as it is now (Orca keeps its review of a view until the
        focus moves or review is left)."""
        heard = self.key("KP_Subtract")
        if "Entering" in heard or "entering" in heard:
            self.key("KP_Subtract")

    def lines(self):
        """Every line of the window, top to bottom, as flat review reads it."""
        self.fresh_context()
        lines = [self.orca_key("KP_Home")]
        # At the bottom line Orca says nothing more (two lines may read
        # alike: a reference row and the row typed under it).
        for _ in range(MOST_LINES):
            heard = self.key("KP_Page_Up", wait=BOTTOM_WAIT)
            if not heard or "Bottom" in heard or "bottom" in heard:
                break
            lines.append(heard)
        self.key("KP_Subtract")  # leave review
        return lines


def review_every_view(desktop, check, keytutor, tables):
    orca, said = start_tutor_and_orca(desktop, keytutor)
    reviewer = Reviewer(desktop, said)
    reviews = {}
    try:
        # Start-up: the window and the focused drill input, with the
        # status line's invitation; where-am-I says it too.
        heard = said.expect("the invitation", lambda t: "您还没选择练习" in t, timeout=10)
        check(heard is not None, f"start-up: Orca says the invitation to choose a drill ({heard!r})")
        heard = reviewer.key("KP_Enter")
        check("您还没选择练习" in heard, f"start-up: where-am-I says the invitation ({heard!r})")

        def review(view, must, must_not):
            lines = reviewer.lines()
            reviews[view] = lines
            whole = "\n".join(lines)
            missing = [m for m in must if m not in whole]
            wrong = [m for m in must_not if m in whole]
            check(not missing and not wrong,
                  f"{view}: flat review reads what is shown ({missing} missing, covered {wrong} read)")
            return lines

        drill = ["您正在练习: A S D F J K L ;"]
        sheet = ["自由练习第1行"]
        chart = ["左手小指", "右手小指"]
        test = ["开始测试", "停止测试", "F3 退出测试"]
        cover = ["我想试试,不用提示!"]

        review("at start-up", ["您还没选择练习,请选择!", "文件"], sheet + chart + test + cover)

        desktop.choose("练习", 1)
        said.expect("drill 1's first key", lambda t: "请按 A" in t)
        review("drill 1", drill + ["F1", "显示图片"], sheet + chart + test + cover)

        # The arrows review the drill input's spoken prompt, and the next
        # right key is still judged right.
        # (The first arrow takes the prompt's selection away, which Orca
        # says first: "Text unselected.")
        heard = reviewer.key("Left")
        check(heard.split(" / ")[-1].strip() == "A", f"drill 1: Left reads the key in the spoken prompt ({heard!r})")
        heard = reviewer.key("Home")
        check(heard.split(" / ")[-1].strip() == "您",
              f"drill 1: Home reads the prompt's first character ({heard!r})")
        desktop.type("a")
        heard = said.expect("the key after a", lambda t: "请按" in t)
        check(heard == "请按 S", f"drill 1: 'a' after the arrows is right, Orca says 请按 S ({heard!r})")

        said.settle(quiet=0.3, timeout=5)
        desktop.keys("F2")
        heard = said.expect("the cover said", lambda t: "我想试试,不用提示!" in t, timeout=10)
        check(heard is not None, f"F2: the cover is said as it comes ({heard!r})")
        review("drill 1 under the cover", drill + cover, sheet + chart + test)
        said.settle(quiet=0.3, timeout=5)
        desktop.keys("F1")
        heard = said.expect("the picture said", lambda t: "显示图片" in t, timeout=10)
        check(heard is not None, f"F1: the picture is said as it comes back ({heard!r})")

        desktop.choose("练习", 9)
        said.expect("the sheet's first row", lambda t: "自由练习第1行" in t)
        review("the sheet", sheet, drill + chart + test + cover)

        desktop.choose("教程", 1)
        heard = said.expect("the chart said", lambda t: "左手小指" in t, timeout=10)
        check(heard is not None, f"the chart: it is said as it comes ({heard!r})")
        review("the chart over the sheet", chart, drill + sheet + test + cover)

        lines = tables.test_lines(2)
        desktop.choose("测试", 2)
        said.expect("the start key target", lambda t: "开始" in t)
        review("test 2 before its run", test + [lines[0], "错误:"], drill + sheet + chart + cover)
        spell_reference_row(reviewer, check, lines[0])

        desktop.keys("Return")
        said.expect("row 1's line", lambda t: lines[0] in t)
        desktop.type(lines[0])
        said.expect("row 2's line", lambda t: lines[1] in t)
        during = review("test 2 during its run", test + [lines[1], "错误:"],
                        drill + sheet + chart + cover + ["按回车键或空格键开始测试"])
        toolbar = next((line for line in during if "停止测试" in line), "")
        check(toolbar.count("错误") == 1 and "F3 退出测试" in toolbar and "用时" not in toolbar,
              f"test 2 during its run: the tool bar reads as it looks ({toolbar!r})")

        for row in range(1, 5):
            desktop.type(lines[row])
        said.expect("the speed box", lambda t: "您的速度为每分钟" in t, timeout=20)
        time.sleep(0.5)  # the box takes no key in its first 300 ms
        desktop.keys("Return")
        said.expect("the start key target again", lambda t: "开始" in t, timeout=10)
        after = review("test 2 after its run", test + ["错误: 0"], drill + sheet + chart + cover)
        check(any("错误: 0" in line for line in after), f"test 2 after its run: the error count is heard ({after})")
    finally:
        stop([orca], grace=3.0)
        for view, lines in reviews.items():
            print(f"Flat review, {view}:", flush=True)
            for line in lines:
                print(f"  {line!r}", flush=True)
    print_transcript(said)


def spell_reference_row(reviewer, check, line):
    """Character review over reference row 1: from the top line, the next
    line is the row; KP_Down says its first character, KP_Page_Down the
    next ones."""
    reviewer.fresh_context()
    reviewer.orca_key("KP_Home")
    row = reviewer.key("KP_Page_Up")
    check(line in row, f"reference row 1: the line below the menu reads the passage ({row!r})")
    spelt = [reviewer.key("KP_Down")] + [reviewer.key("KP_Page_Down") for _ in range(3)]
    expected = list(line[:4])
    check(all(e.lower() in s.lower() for e, s in zip(expected, spelt)),
          f"reference row 1: character review spells {expected} ({spelt})")
    reviewer.key("KP_Subtract")
