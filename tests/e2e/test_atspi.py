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
  says how to start; each reference row reads its line (its text, spelt a
  character at a time) and is described by which row it is; each typing row
  has a Chinese name and tells the line to type; the buttons have Chinese
  names; the error count reads its number, labelled by its caption, and the
  clock its time, described by what it counts; the panels are groupings,
  not frames, and the covered drill input is not showing.

Every wait polls the tree until what is expected is there, with a timeout.
The D-Bus daemon and all it starts run in a process group of their own that
is ended at the end, and this script adopts and reaps whatever is orphaned.

Runs with the system Python (pyatspi is a Debian package).
"""

from harness.atspi import SessionBus, start_tutor_for_a_reader, text_queries_answer
from harness.processes import Subreaper
from harness.tutor import TITLE


def test_a_screen_reader_reads_the_drill_the_test_and_the_rows(keytutor, tables, xsession, check):
    session = xsession
    subreaper = Subreaper()
    bus = SessionBus(session.env)
    try:
        pyatspi, tree = start_tutor_for_a_reader(session, bus, keytutor)
        focused = pyatspi.STATE_FOCUSED

        # Drill 1 from the menu (练习 is the third menu), then the first key.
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
        lines = tables.test_lines(1)
        for row in range(1, 6):
            reference = tree.reference_row(row)
            typing = tree.one(f"第{row}行输入", "text")
            check(tree.has(reference, pyatspi.STATE_SHOWING) and tree.has(typing, pyatspi.STATE_SHOWING),
                  f"row {row}: reference row 第{row}行原文 and typing row 第{row}行输入 are shown")
            told = reference.name if reference else None
            check(told == lines[row - 1], f"row {row}: the reference row reads its line ({told!r})")
            # Review a character at a time spells the passage.
            text = reference.queryText() if reference else None
            spelt = [text.getTextAtOffset(i, pyatspi.TEXT_BOUNDARY_CHAR)[0] for i in range(3)] if text else None
            check(text is not None and text.getText(0, -1) == lines[row - 1] and spelt == list(lines[row - 1][:3]),
                  f"row {row}: its text is the line, spelt {spelt}")
            told = typing.description if typing else None
            check(told == lines[row - 1] + "，错误 0，用时 00:00",
                  f"row {row}: the typing row tells its line, the errors and the clock ({told!r})")
        for name, hint in (("开始测试", "点击这里开始测试"), ("停止测试", "点击这里停止测试")):
            button = tree.one(name, "push button")
            check(button is not None and button.description == hint, f"the button {name} with its hint {hint}")
        check(tree.error_count() == "0", f"the error count reads 0, labelled by 错误: ({tree.error_count()!r})")
        clock = [n.description for n in tree.named("00:00") if n.getRoleName() != "label"]
        check(clock == ["用时"], f"the clock reads its time, 00:00, and says what it counts ({clock})")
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
    finally:
        session.close()
        bus.close()
        subreaper.end_adopted()
