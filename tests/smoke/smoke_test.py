#!/usr/bin/env python3
"""End-to-end check of the built tutor on a real X server.

Starts the program under Xvfb with openbox, checks the window's title and
client size, chooses each of the eight drills from the menu with the
keyboard, types the first keys with xdotool, and checks on a screenshot that
exactly the expected key caps are lit (inverted) on the keyboard picture.
F2 and F1 cover and uncover the picture. Screenshots go to the output folder.

usage: smoke_test.py BINARY SOURCE_DIR OUTPUT_DIR
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession  # noqa: E402

TITLE = "键韵V3.0"
CLIENT = (592, 321)
PURPLE = (128, 0, 128)
NAVY = (0, 0, 128)

# drill number, keys typed after choosing it, lit before, lit after
DRILLS = [
    (1, "asd", {1}, {4}),
    (2, "qwe", {9}, {12}),
    (3, "zxc", {17}, {20}),
    (4, "tyg", {25}, {28}),
    (5, "123", {31}, {34}),
    (6, "-=[", {41}, {44}),
    (7, "_+{}", {41, 46}, {8, 46}),
    (8, "!@#", {31, 47}, {34, 47}),
]


def highlight_rects(source_dir):
    text = open(os.path.join(source_dir, "drills", "core", "KeyHighlightGeometry.h"), encoding="utf-8").read()
    rows = re.findall(r"\{(\d+), \"[^\"]*\", (\d+), (\d+), (\d+), (\d+)\}", text)
    rects = {int(r[0]): tuple(int(v) for v in r[1:]) for r in rows}
    assert len(rects) == 47, f"found {len(rects)} highlight rows"
    return rects


def close(a, b, tolerance=40):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Check:
    def __init__(self):
        self.failures = []

    def __call__(self, ok, message):
        print(("ok   " if ok else "FAIL ") + message, flush=True)
        if not ok:
            self.failures.append(message)

    def verdict(self, name):
        """Prints the script's last line and returns its exit status."""
        if self.failures:
            print(f"{name}: {len(self.failures)} check(s) failed", flush=True)
            return 1
        print(f"{name}: all checks passed", flush=True)
        return 0


def lit_keys(image, origin, rects):
    """Ids of the highlights whose key cap shows inverted (dark face)."""
    lit = set()
    for hid, (left, top, _w, _h) in rects.items():
        # Near the cap's top-left corner the face colour shows without legend.
        x, y = origin[0] + left + 6, origin[1] + top + 6
        r, g, b = image.pixel(x, y)
        if max(r, g, b) < 100:
            lit.add(hid)
    return lit


def main():
    binary, source_dir, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    rects = highlight_rects(source_dir)
    check = Check()
    session = XSession()
    try:
        session.spawn([binary])
        wid = session.wait_for_window(TITLE)
        session.xdotool("windowactivate", "--sync", wid)
        time.sleep(0.5)
        check(session.xdotool("getwindowname", wid).strip() == TITLE, f"window title is {TITLE}")
        x, y, width, height = session.geometry(wid)
        menu_height = height - CLIENT[1]
        check(width == CLIENT[0] and 10 <= menu_height <= 40, f"window {width}x{height}: client 592x321 under a menu bar")
        origin = (x, y + menu_height)
        image = session.screenshot(os.path.join(out_dir, "start.png"))
        corners = [(0, 0), (CLIENT[0] - 1, 0), (0, CLIENT[1] - 1), (CLIENT[0] - 1, CLIENT[1] - 1)]
        check(all(image.pixel(origin[0] + cx, origin[1] + cy) == PURPLE for cx, cy in corners),
              "the client area's corners are purple")
        check(image.pixel(origin[0] + 5, origin[1] - 3) != PURPLE, "the menu bar lies above the client area")
        check(lit_keys(image, origin, rects) == set(), "no key is lit at start")

        for number, keys, before, after in DRILLS:
            # Alt opens the menu bar; the third menu is "练习".
            session.xdotool("key", "alt")
            time.sleep(0.15)
            session.xdotool("key", "Right", "Right", "Down")
            for _ in range(number - 1):
                session.xdotool("key", "Down")
            session.xdotool("key", "Return")
            time.sleep(0.3)
            image = session.screenshot(os.path.join(out_dir, f"drill{number}-start.png"))
            got = lit_keys(image, origin, rects)
            check(got == before, f"drill {number}: lit {sorted(got)} at its first step, expected {sorted(before)}")
            session.xdotool("type", "--delay", "30", "--", keys)
            time.sleep(0.3)
            image = session.screenshot(os.path.join(out_dir, f"drill{number}.png"))
            got = lit_keys(image, origin, rects)
            check(got == after, f"drill {number}: after typing {keys!r} lit {sorted(got)}, expected {sorted(after)}")
            session.run("import", "-window", wid, os.path.join(out_dir, f"window-drill{number}.png"))

        # F2 covers the picture, F1 uncovers it; the highlights keep their state.
        session.xdotool("key", "F2")
        time.sleep(0.3)
        image = session.screenshot(os.path.join(out_dir, "covered.png"))
        cx, cy = origin[0] + 300, origin[1] + 60
        check(close(image.pixel(cx, cy), NAVY, 10), "F2 lays the navy cover over the picture")
        check(lit_keys(image, origin, rects) == set(), "no highlight shows through the cover")
        session.xdotool("key", "F1")
        time.sleep(0.3)
        image = session.screenshot(os.path.join(out_dir, "uncovered.png"))
        check(lit_keys(image, origin, rects) == DRILLS[-1][3], "F1 takes the cover away and the lit keys are back")
    finally:
        session.close()

    return check.verdict("smoke")


if __name__ == "__main__":
    sys.exit(main())
