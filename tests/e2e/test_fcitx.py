"""The built tutor on a desktop whose pinyin input method was left on.

fcitx5 runs on a private desktop (harness.learner) with pinyin active by
default for every window (ActiveByDefault=True, ShareInputState=All), and
programs use it through Qt's fcitx plug-in (QT_IM_MODULE=fcitx). First a
plain line edit, the control, shows that pinyin really composes: "nihao"
brings up the candidate window and Space commits 你好. Then, typed with
xdotool and read back over AT-SPI:

- "asdf" advances drill 1 from A to J, and every one of the eight drills
  takes its opening keys (letters, digits and shifted symbols);
- "When" lands unchanged in test 1's first row with no error counted, and
  the whole test can be typed to its speed message;
- "hello" lands in the free practice sheet's first row, and a full second
  row moves the focus on;
- the candidate window never appears over the tutor.

"""

import subprocess
import threading
import time

from harness.tutor import TITLE
from harness.waiting import Timeout, poll

PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
"""

# Pinyin on in every window from the start, as a learner leaves it after a
# chat.
BEHAVIOUR = """[Behavior]
ActiveByDefault=True
ShareInputState=All
"""

# Each drill's opening keys, as typed, and the prompt that follows them.
DRILL_OPENINGS = [
    ("asdfjkl;", "S"),
    ("qweruiop", "E"),
    ("zxcvm,./", "C"),
    ("tyghbn", "G"),
    ("1234567890", "3"),
    ("-=[]'", "="),
    ('_+{}:"<>?', '"'),
    ("!@#$%^&*()", "#"),
]


def name_has_owner(address, name):
    from gi.repository import Gio, GLib
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    try:
        reply = connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "NameHasOwner", GLib.Variant("(s)", (name,)), None,
                                     Gio.DBusCallFlags.NONE, 2000, None)
        return reply.unpack()[0]
    finally:
        connection.close_sync(None)


def collect_lines(stream):
    """A list that fills with the lines a child prints, as it prints them."""
    lines = []

    def read():
        for line in stream:
            lines.append(line.rstrip("\n"))
    threading.Thread(target=read, daemon=True).start()
    return lines


def test_the_tutor_takes_plain_keys_with_pinyin_on(keytutor, plain_field, tables, learner_desktop, check):
    desktop = learner_desktop
    desktop.config(".config/fcitx5/profile", PROFILE)
    desktop.config(".config/fcitx5/config", BEHAVIOUR)
    desktop.env.update(QT_IM_MODULE="fcitx", XMODIFIERS="@im=fcitx")
    desktop.start(["fcitx5", "--disable=wayland"])
    poll("fcitx5 on the session bus", lambda: name_has_owner(desktop.bus.address, "org.fcitx.Fcitx5"),
         timeout=20)

    # The control: a plain line edit composes pinyin.
    control = desktop.start([plain_field], stdout=subprocess.PIPE, text=True)
    committed = collect_lines(control.stdout)
    wid = desktop.session.wait_for_window("plain field")
    desktop.session.xdotool("windowactivate", "--sync", wid)
    # The plug-in may still be connecting to fcitx5 when the window
    # appears: letters that reached the field plainly (it printed them)
    # are rubbed out, and "nihao" is typed again.
    def composes():
        before = len(committed)
        desktop.type("nihao")
        try:
            shown = poll("a candidate window", desktop.candidate_windows, timeout=3)
        except Timeout:
            shown = None
        if shown and not any(line != "text: " for line in committed[before:]):
            return shown
        desktop.keys("Escape", "ctrl+a", "BackSpace")
        time.sleep(0.3)
        return None
    candidates = poll("pinyin to compose in the plain line edit", composes, timeout=30, interval=0.5)
    check(bool(candidates), "control: pinyin is on, 'nihao' in a plain line edit shows a candidate window")
    desktop.keys("space")
    try:
        poll("the control to commit", lambda: any(t.endswith("你好") for t in committed), timeout=10)
    except Timeout:
        pass
    check(any(t.endswith("你好") for t in committed), f"control: Space commits 你好 (it printed {committed})")
    control.terminate()
    control.wait(5)
    poll("the candidate window to go", lambda: not desktop.candidate_windows(), timeout=10)

    desktop.start_tutor(keytutor)
    tree = desktop.tree
    poll("the drill input to hold the focus", lambda: desktop.focused() == "练习输入")

    # Drill 1: "asdf" advances from A to J.
    desktop.choose("练习", 1)
    poll("drill 1 to start", lambda: desktop.prompt() == "A")
    desktop.type("asdf")
    reached = poll("the prompt after asdf", lambda: desktop.prompt() == "J" and "J", timeout=10)
    check(reached == "J", "drill 1: 'asdf' advances the prompt from A to J")
    check(desktop.candidate_windows() == [], "drill 1: no candidate window")

    # Every drill takes its opening keys.
    for number, (keys, after) in enumerate(DRILL_OPENINGS, start=1):
        desktop.choose("练习", number)
        first = keys[0].upper()
        poll(f"drill {number} to start at {first}", lambda: desktop.prompt() == first)
        desktop.type(keys)
        try:
            poll(f"drill {number}'s prompt after {keys}", lambda: desktop.prompt() == after, timeout=10)
            check(True, f"drill {number}: '{keys}' is taken key by key, the prompt is {after}")
        except Timeout:
            check(False, f"drill {number}: after '{keys}' the prompt is {desktop.prompt()!r}, not {after!r}")
    check(desktop.candidate_windows() == [], "drills: no candidate window")

    # Test 1: "When" lands unchanged, then the whole test to its end.
    lines = tables.test_lines(1)
    desktop.choose("测试", 1)
    poll("the start key target to take the focus", lambda: "开始" in (desktop.focused() or ""))
    desktop.keys("Return")
    poll("row 1 to take the focus", lambda: desktop.focused() == "第1行输入")
    desktop.type("When")
    typed = poll("row 1 to hold When", lambda: desktop.text_of("第1行输入") == "When" and "When", timeout=10)
    check(typed == "When", "test 1: 'When' lands unchanged in the first row")
    check(tree.error_count() == "0", f"test 1: no error counted ({tree.error_count()!r})")
    check(desktop.candidate_windows() == [], "test 1: no candidate window")
    desktop.type(lines[0][4:])
    for row in range(2, 6):
        poll(f"row {row} to take the focus", lambda: desktop.focused() == f"第{row}行输入")
        desktop.type(lines[row - 1])
    speed = poll("the speed message",
                 lambda: next((n.name for n in tree.nodes() if n.name.startswith("您的速度为每分钟")), None))
    check(speed.endswith("字"), f"test 1: typed to the end, the box says {speed!r}")
    check(tree.error_count() == "0", f"test 1: the whole test without an error ({tree.error_count()!r})")
    time.sleep(0.5)  # the box takes no key in its first 300 ms
    desktop.keys("Return")
    poll("the speed box to close", lambda: len(desktop.session.windows_named(TITLE)) == 1)

    # The sheet: "hello" in row 1, a full row 2 moves on to row 3.
    desktop.choose("练习", 9)
    poll("the sheet's first row to take the focus", lambda: desktop.focused() == "自由练习第1行")
    desktop.type("hello")
    typed = poll("row 1 to hold hello", lambda: desktop.text_of("自由练习第1行") == "hello" and "hello")
    check(typed == "hello", "sheet: 'hello' lands in row 1")
    desktop.keys("Return")
    poll("row 2 to take the focus", lambda: desktop.focused() == "自由练习第2行")
    row2 = "zhongwen shurufa " * 2 + "nihao wo xue daz"
    desktop.type(row2)
    poll("row 3 to take the focus", lambda: desktop.focused() == "自由练习第3行")
    check(desktop.text_of("自由练习第2行") == row2, "sheet: row 2 holds its 50 pinyin-like letters, unchanged")
    check(desktop.candidate_windows() == [], "sheet: no candidate window")

