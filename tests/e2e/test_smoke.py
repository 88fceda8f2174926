"""End-to-end check of the built tutor on a real X server.

Starts the program under Xvfb with openbox, checks the window's title and
client size, chooses each of the eight drills from the menu with the
keyboard, types the first keys with xdotool, and checks on a screenshot that
exactly the expected key caps are lit (inverted) on the keyboard picture.
F2 and F1 cover and uncover the picture. No image format plugin is loaded
to start, no font file is mapped, libjpeg is unloaded once the first
frame's pictures are decoded, and none of the later pictures' bytes is
resident. Screenshots go to the output folder.
"""

import os
import platform
import struct
import time

from harness.tutor import CLIENT, NAVY, PURPLE, TITLE, close, lit_keys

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


def section_offset(binary, name):
    """The file offset of the ELF64 section `name` of `binary`, or None."""
    with open(binary, "rb") as f:
        data = f.read()
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    strtab = struct.unpack_from("<Q", data, shoff + shstrndx * shentsize + 0x18)[0]
    for i in range(shnum):
        header = shoff + i * shentsize
        at = strtab + struct.unpack_from("<I", data, header)[0]
        if data[at:data.index(b"\0", at)].decode() == name:
            return struct.unpack_from("<Q", data, header + 0x18)[0]
    return None


def resident_kb(pid, path, file_offset):
    """Resident kB of `pid`'s mapping of `path` that starts at `file_offset`."""
    mapping = None
    for line in open(f"/proc/{pid}/smaps"):
        fields = line.split()
        if "-" in fields[0] and len(fields) >= 6 and ":" in fields[3]:
            mapping = fields[5] == path and fields[1] == "r--p" and int(fields[2], 16) == file_offset
        elif mapping and fields[0] == "Rss:":
            return int(fields[1])
    return None


def test_drills_light_their_keys(keytutor, tables, out_dir, xsession, check):
    session = xsession
    rects = tables.highlight_rects()
    proc = session.spawn([keytutor])
    wid = session.wait_for_window(TITLE)
    session.xdotool("windowactivate", "--sync", wid)
    time.sleep(0.5)
    check(session.xdotool("getwindowname", wid).strip() == TITLE, f"window title is {TITLE}")
    # Qt's image reader loads every image format plugin at its first use,
    # for a few milliseconds of the start-up; the window shows without it.
    plugins = sorted({line.split()[-1] for line in open(f"/proc/{proc.pid}/maps") if "/imageformats/" in line})
    check(not plugins, f"the window is up without loading an image format plugin: {plugins}")
    x, y, width, height = session.geometry(wid)
    menu_height = height - CLIENT[1]
    check(width == CLIENT[0] and 10 <= menu_height <= 40, f"window {width}x{height}: client 592x321 under a menu bar")
    client = (x, y + menu_height)
    image = session.screenshot(os.path.join(out_dir, "start.png"))
    # The first frame's fonts are read, not mapped: a mapping of a font
    # file brings whole runs of it into the program's memory.
    fonts = sorted({line.split()[-1] for line in open(f"/proc/{proc.pid}/maps")
                    if line.rstrip().endswith((".ttc", ".ttf", ".otf"))})
    check(not fonts, f"the window is drawn without a font file mapped: {fonts}")
    # libjpeg is loaded while the first frame's pictures are decoded, and
    # unloaded after them: its code would stay resident for the whole run.
    jpeg = sorted({line.split()[-1] for line in open(f"/proc/{proc.pid}/maps") if "/libjpeg" in line})
    check(not jpeg, f"the window is drawn and libjpeg is no longer loaded: {jpeg}")
    # The pictures the first frame does not show lie in a segment of their
    # own, none of whose pages the start-up touches.
    later = section_offset(os.path.realpath(keytutor), ".lrodata")
    check(later is not None or platform.machine() != "x86_64", "the later pictures are large data of their own")
    if later is not None:
        rss = resident_kb(proc.pid, os.path.realpath(keytutor), later & ~0xFFF)
        check(rss == 0, f"none of the later pictures is resident at start: {rss} kB")
    corners = [(0, 0), (CLIENT[0] - 1, 0), (0, CLIENT[1] - 1), (CLIENT[0] - 1, CLIENT[1] - 1)]
    check(all(image.getpixel((client[0] + cx, client[1] + cy)) == PURPLE for cx, cy in corners),
          "the client area's corners are purple")
    check(image.getpixel((client[0] + 5, client[1] - 3)) != PURPLE, "the menu bar lies above the client area")
    check(lit_keys(image, client, rects) == set(), "no key is lit at start")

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
        got = lit_keys(image, client, rects)
        check(got == before, f"drill {number}: lit {sorted(got)} at its first step, expected {sorted(before)}")
        session.xdotool("type", "--delay", "30", "--", keys)
        time.sleep(0.3)
        image = session.screenshot(os.path.join(out_dir, f"drill{number}.png"))
        got = lit_keys(image, client, rects)
        check(got == after, f"drill {number}: after typing {keys!r} lit {sorted(got)}, expected {sorted(after)}")
        session.run("import", "-window", wid, os.path.join(out_dir, f"window-drill{number}.png"))

    # F2 covers the picture, F1 uncovers it; the highlights keep their state.
    session.xdotool("key", "F2")
    time.sleep(0.3)
    image = session.screenshot(os.path.join(out_dir, "covered.png"))
    cx, cy = client[0] + 300, client[1] + 60
    check(close(image.getpixel((cx, cy)), NAVY, 10), "F2 lays the navy cover over the picture")
    check(lit_keys(image, client, rects) == set(), "no highlight shows through the cover")
    session.xdotool("key", "F1")
    time.sleep(0.3)
    image = session.screenshot(os.path.join(out_dir, "uncovered.png"))
    check(lit_keys(image, client, rects) == DRILLS[-1][3], "F1 takes the cover away and the lit keys are back")
