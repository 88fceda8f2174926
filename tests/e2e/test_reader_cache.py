"""What a screen reader that keeps its own copy of the tree knows, after
every change of view, and what it can reach of the controls it cannot see.

Starts the built tutor under Xvfb with a private D-Bus session and AT-SPI
(as test_atspi.py does), reads the main window's tree once, as Orca does
when it starts, and from then on keeps that copy up to date only from the
state-changed events the tutor sends (harness.reader_cache). After each
change of view (a drill, the drill under its cover, the cover taken away,
the sheet, the chart over it, a test before its run, during it, after it,
F3 from a running test) the copy must equal the tree read afresh, and no
control that is not showing may take the focus or offer an action over
AT-SPI. Then the paths one by one: a covered typing row refuses AT-SPI's
grabFocus and the keys still go to the drill; the hidden finish control
offers no press; Tab never lands on a covered control.
"""

import time

from harness.atspi import SessionBus, start_tutor_for_a_reader
from harness.processes import Subreaper
from harness.reader_cache import ReaderCache
from harness.tutor import TITLE


def test_a_reader_that_keeps_a_copy_stays_right_and_reaches_nothing_covered(keytutor, tables, xsession, check):
    session = xsession
    subreaper = Subreaper()
    bus = SessionBus(session.env)
    cache = None
    try:
        pyatspi, tree = start_tutor_for_a_reader(session, bus, keytutor)
        focused = pyatspi.STATE_FOCUSED
        cache = ReaderCache(pyatspi, TITLE)

        def keys(*names):
            session.xdotool("key", "--delay", "30", *names)

        def view_is_right(what):
            differences = cache.settled_differences()
            check(not differences, f"{what}: the kept copy equals the tree read afresh {differences[:6]}")
            offers = cache.offers_of_unshown()
            check(not offers, f"{what}: nothing that is not showing takes the focus or an action {offers[:6]}")

        def chart_shown():
            return any(tree.has(n, pyatspi.STATE_SHOWING) for n in tree.named("指法姿势")
                       if n.getRoleName() != "menu item")

        def focus_on(name, role):
            tree.poll(f"{name} to take the focus", lambda: tree.has(tree.one(name, role), focused))

        # 练习 is the third menu, 教程 the second, 测试 the fourth.
        keys("alt", "Right", "Right", "Down", "Return")
        tree.poll("drill 1 to start", lambda: tree.one("A", "label"))
        focus_on("练习输入", "text")
        view_is_right("drill 1")
        keys("F2")
        tree.poll("the cover", lambda: tree.has(tree.one("我想试试,不用提示!"), pyatspi.STATE_SHOWING))
        view_is_right("drill 1 under the cover")
        keys("F1")
        tree.poll("the cover gone", lambda: not tree.has(tree.one("我想试试,不用提示!"), pyatspi.STATE_SHOWING))
        view_is_right("drill 1, the cover taken away")
        keys("alt", "Right", "Right", *(["Down"] * 9), "Return")
        focus_on("自由练习第1行", "text")
        view_is_right("the sheet")
        # Tab from the sheet's last row stays among what is shown.
        for _ in range(10):
            keys("Tab")
        focus_on("自由练习第11行", "text")
        keys("Tab")
        tree.poll("the focus to move on from row 11", lambda: not tree.has(tree.one("自由练习第11行", "text"), focused))
        landed = [n.name for n in tree.nodes() if tree.has(n, focused)]
        check(landed and "练习输入" not in landed and tree.has(tree.one(landed[-1]), pyatspi.STATE_SHOWING),
              f"Tab from the sheet's row 11 lands on a shown control, not the covered drill input ({landed})")
        keys("alt", "Right", "Down", "Return")
        tree.poll("the chart", lambda: chart_shown())
        view_is_right("the chart over the sheet")

        lines = tables.test_lines(2)
        keys("alt", "Right", "Right", "Right", "Down", "Down", "Return")
        tree.poll("test 2", lambda: tree.has(tree.reference_row(1), pyatspi.STATE_SHOWING))
        view_is_right("test 2 before its run")
        keys("Return")
        focus_on("第1行输入", "text")
        session.xdotool("type", "--delay", "15", lines[0])
        focus_on("第2行输入", "text")
        view_is_right("test 2 during its run")
        # Tab in the test view never lands on the start key target under
        # the clock, nor on the covered drill input.
        keys("Tab")
        landed = [n.name for n in tree.nodes() if tree.has(n, focused)]
        check("练习输入" not in landed and not any("开始测试" in name for name in landed),
              f"Tab in a run lands on no covered control ({landed})")
        keys("F3")
        tree.poll("the chart back in front", lambda: chart_shown())
        focus_on("练习输入", "text")
        view_is_right("F3 from the running test, the chart in front")
        # The test's rows are behind the chart now: a reader's grabFocus on
        # one is refused and the keys still go to the drill.
        row = tree.one("第3行输入", "text")
        took = row.queryComponent().grabFocus() if row is not None else None
        check(took is False, f"grabFocus on a covered typing row is refused ({took})")
        session.xdotool("type", "a")
        tree.poll("the drill to take the key", lambda: tree.one("S", "label"))
        check(tree.has(tree.one("练习输入", "text"), focused), "the drill input keeps the focus")

        keys("alt", "Right", "Right", "Right", "Down", "Down", "Return")
        focus_on("按回车键或空格键开始测试", "push button")
        keys("Return")
        focus_on("第1行输入", "text")
        for row in range(5):
            session.xdotool("type", "--delay", "10", lines[row])
        tree.poll("the speed box", lambda: any("您的速度为每分钟" in (n.name or "") for n in tree.nodes()
                                                if n.getRoleName() == "label"), timeout=20)
        time.sleep(0.5)  # the box takes no key in its first 300 ms
        keys("Return")
        tree.poll("the start key target after the run", lambda: tree.has(tree.one("按回车键或空格键开始测试",
                                                                                     "push button"), focused),
                  timeout=10)
        view_is_right("test 2 after its run")
        print(f"{len(cache.events)} state-changed events kept the copy", flush=True)
    finally:
        if cache is not None:
            cache.close()
        session.close()
        bus.close()
        subreaper.end_adopted()
