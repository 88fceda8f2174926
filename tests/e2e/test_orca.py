"""What the Orca screen reader says while a blind learner uses the built
tutor with the keyboard alone.

Orca runs on a private desktop (harness.learner), and what it said is read
from its debug log (harness.orca). Checked, in the order spoken:

- choosing drill 1 says the key to press, "请按 A"; typing a says "请按 S";
  a wrong key (d) says "请按 S" again;
- a quick Alt tap opens the menu bar ("文件") every time and Escape goes
  back to the drill input; Escape and Alt sent at once
  close it and open it again, so Down then opens 文件 ("退出");
- starting test 1 with Enter says the first reference line; filling the
  first row says the second;
- where-am-I (KP_Enter) in test row 2 says the row, its line, the error
  count and the clock, and nothing of the unseen drill's prompt;
- opening the free practice sheet says its first row; after "hi world",
  Ctrl+Left says "world", again "hi", Ctrl+Right a word, and the row still
  takes keys;
- the help box is read out whole.

The whole transcript is printed at the end.

"""

import time

from harness.orca import in_orca_turn, print_transcript, start_tutor_and_orca
from harness.processes import stop
from harness.waiting import poll


def test_orca_speaks_what_a_blind_learner_needs(keytutor, tables, learner_desktop, check, out_dir):
    desktop = learner_desktop
    in_orca_turn(desktop, check, out_dir, lambda: run_with_orca(desktop, check, keytutor, tables))


def run_with_orca(desktop, check, keytutor, tables):
    # What Qt's accessibility bridge warns of (a key event the reader did
    # not answer, say) is kept for a failed run.
    orca, said = start_tutor_and_orca(desktop, keytutor)
    try:
        said.expect("the window", lambda t: "练习输入" in t, timeout=10)

        # Drill 1.
        desktop.choose("练习", 1)
        heard = said.expect("drill 1's first key", lambda t: "请按 A" in t)
        check(heard is not None, f"drill 1: choosing it says the key to press ({heard!r})")
        desktop.type("a")
        heard = said.expect("the key after a", lambda t: "请按" in t)
        check(heard == "请按 S", f"drill 1: after 'a' Orca says 请按 S ({heard!r})")
        desktop.type("d")
        heard = said.expect("the key after the wrong d", lambda t: "请按" in t)
        check(heard == "请按 S", f"drill 1: after the wrong 'd' Orca says 请按 S again ({heard!r})")

        # A quick Alt tap opens the menu bar every time.
        opened = 0
        for _ in range(4):
            said.skip()
            desktop.session.xdotool("key", "alt")
            if said.expect("the menu bar", lambda t: t.startswith("文件"), timeout=5) is not None:
                opened += 1
            desktop.keys("Escape")
            said.expect("the focus back on the drill input", lambda t: t.startswith("练习输入"), timeout=5)
        check(opened == 4, f"a quick Alt tap opened the menu bar {opened} times in 4")

        # Escape and at once Alt close the menu bar and open it again,
        # though the bridge still holds the Escape back when the Alt
        # comes: Down then opens 文件 ("退出").
        reopened = 0
        for _ in range(3):
            desktop.keys("alt")
            said.expect("the menu bar", lambda t: t.startswith("文件"), timeout=5)
            said.skip()
            desktop.session.xdotool("key", "--delay", "0", "Escape", "alt")
            # Down once the bridge has passed the Alt on (it waits at most
            # 100 ms for Orca): a key typed before that reaches the menu
            # bar between the copies of the Alt's press and release.
            time.sleep(0.5)
            desktop.keys("Down")
            if said.expect("文件's first item", lambda t: t.startswith("退出"), timeout=5) is not None:
                reopened += 1
            # One Escape closes 文件, the next leaves the menu bar; apart,
            # since the bridge posts a key's copy to the window it came
            # to, and the second would go to the closed menu's.
            desktop.session.xdotool("key", "--delay", "500", "Escape", "Escape")
            poll("the focus back on the drill input", lambda: desktop.focused() == "练习输入", timeout=10)
            said.skip()
        check(reopened == 3, f"Escape and at once Alt opened the menu bar again {reopened} times in 3")

        # Test 1: the first reference line when the run starts, the
        # second when the first row is full.
        lines = tables.test_lines(1)
        desktop.choose("测试", 1)
        said.expect("the start key target", lambda t: "开始" in t)
        desktop.keys("Return")
        heard = said.expect("row 1's line", lambda t: lines[0] in t)
        check(heard is not None, f"test 1: Enter says row 1's reference line ({lines[0]!r})")
        desktop.type(lines[0])
        heard = said.expect("row 2's line", lambda t: lines[1] in t)
        check(heard is not None, f"test 1: a full row 1 says row 2's reference line ({lines[1]!r})")
        # Where am I, in row 2: the row, its line, the errors and the
        # clock; not the unseen drill's prompt.
        said.settle()
        desktop.keys("KP_Enter")
        heard = " / ".join(said.settle())
        check("第2行输入" in heard and lines[1] in heard and "错误 0" in heard and "用时" in heard and
              "请按" not in heard, f"test 1: where-am-I in row 2 says the row, its line, errors and clock ({heard!r})")

        # The sheet.
        desktop.choose("练习", 9)
        heard = said.expect("the sheet's first row", lambda t: "自由练习第1行" in t)
        check(heard is not None, f"sheet: opening it says its first row ({heard!r})")
        desktop.type("hi world")
        said.expect("the typed letters", lambda t: t.strip() == "d", timeout=5)
        # A word at a time, with Ctrl+Left and Ctrl+Right: the word is
        # spoken, and the program goes on taking keys.
        # Ctrl is held as a hand holds it (xdotool's chord releases it in
        # well under a millisecond): Orca judges what moved the caret by
        # the keys it has seen by then, and with Ctrl already released
        # it reads the caret's character instead of its word.
        def word_key(key):
            desktop.session.xdotool("keydown", "ctrl", "key", key, "sleep", "0.5", "keyup", "ctrl")

        said.settle()
        word_key("Left")
        heard = " / ".join(said.settle())
        check("world" in heard, f"sheet: Ctrl+Left says the word 'world' ({heard!r})")
        word_key("Left")
        heard = " / ".join(said.settle())
        check("hi" in heard, f"sheet: Ctrl+Left again says the word 'hi' ({heard!r})")
        word_key("Right")
        heard = " / ".join(said.settle())
        check("hi" in heard or "world" in heard, f"sheet: Ctrl+Right says a word ({heard!r})")
        desktop.keys("End")
        desktop.type("!")
        poll("the sheet row to take the key after the word moves",
             lambda: desktop.text_of("自由练习第1行") == "hi world!", timeout=10)

        # The help box is read out whole.
        desktop.choose("关于", 1)
        heard = said.expect("the help text", lambda t: "本软件是一个专门训练键盘指法的学习软件" in t)
        check(heard is not None and "我的E-mail:" in heard, f"help: the box is read out whole ({heard!r})")
        time.sleep(0.5)  # the box takes no key in its first 300 ms
        desktop.keys("Return")
        said.expect("the focus back on the sheet", lambda t: t.startswith("自由练习第1行"), timeout=10)
    finally:
        stop([orca], grace=3.0)
    print_transcript(said)

