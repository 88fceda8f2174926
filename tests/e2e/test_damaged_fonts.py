"""The program's Chinese fonts installed but damaged: the window's Chinese
still shows where any installed font can show it, and is said to be boxes
where none can.

In a private mount namespace (unshare), a file of random bytes is mounted
over the Song and Kai font files (AR PL UMing and UKai, whose folders the
program's own font set is made of); fontconfig's caches still list them.
Before, the own font set was used anyway and every Chinese character was
a box, even with another Chinese font installed for the learner.

- With a copy of the Kai face in the learner's own font folder
  (~/.local/share/fonts): the window appears, nothing is said, and the
  program draws with that copy (its file is open in the program).
- With no usable Chinese font: the window appears all the same, and one
  line says that its Chinese text shows as boxes.
"""

import os
import shutil
import subprocess
import tempfile

import pytest

from harness.processes import private_mount_namespace, stop
from harness.tutor import TITLE
from harness.waiting import Timeout, poll

FONTS = ("/usr/share/fonts/truetype/arphic/uming.ttc", "/usr/share/fonts/truetype/arphic/ukai.ttc")


def open_fonts(pid):
    """The font files the program holds: open to be read, or mapped."""
    held = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            held.add(os.readlink(f"/proc/{pid}/fd/{fd}"))
        except OSError:
            pass
    with open(f"/proc/{pid}/maps") as maps:
        held.update(line.split()[-1] for line in maps)
    return {path for path in held if path.endswith((".ttc", ".ttf", ".otf"))}


def test_damaged_chinese_fonts(keytutor, xsession, check):
    probe, why = private_mount_namespace()
    if probe is None:
        pytest.skip(f"no private mount namespace here ({why})")
    folder = tempfile.mkdtemp(prefix="keytutor-fonts-")
    try:
        damaged = os.path.join(folder, "damaged.ttc")
        with open(damaged, "wb") as f:
            f.write(os.urandom(100_000))
        learner = os.path.join(folder, "learner")
        os.makedirs(os.path.join(learner, ".local", "share", "fonts"))
        own_copy = os.path.join(learner, ".local", "share", "fonts", "learners-kai.ttc")
        shutil.copyfile(FONTS[1], own_copy)
        nobody = os.path.join(folder, "nobody")
        os.makedirs(nobody)
        mounts = "; ".join(f"mount --bind {damaged} {font}" for font in FONTS)
        for home, what, said in ((learner, "a Chinese font of the learner's own", False),
                                 (nobody, "no usable Chinese font", True)):
            err = os.path.join(folder, "err")
            with open(err, "w") as stderr:
                proc = xsession.spawn(probe + ["sh", "-c", f'{mounts} && exec "$0"', keytutor],
                                      env=dict(xsession.env, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local",
                                                                                                  "share")),
                                      stderr=stderr)
                try:
                    wid = xsession.wait_for_window(TITLE, timeout=20)
                except Timeout:
                    wid = None
                fonts = set()
                if wid is not None and not said:
                    # The window is mapped before its contents are drawn:
                    # the faces open with the first frame.
                    try:
                        fonts = poll("the learner's font to be opened",
                                     lambda: proc.poll() is None and own_copy in open_fonts(proc.pid) and
                                     open_fonts(proc.pid), 20)
                    except Timeout:
                        fonts = open_fonts(proc.pid) if proc.poll() is None else set()
                stop([proc])
            with open(err) as f:
                lines = [line.strip() for line in f if line.startswith("keytutor:")]
            if said:
                check(wid is not None and len(lines) == 1 and "can show Chinese" in lines[0],
                      f"{what}: the window appears, saying {lines}")
            else:
                check(wid is not None and not lines and own_copy in fonts,
                      f"{what}: the window appears, draws with it ({sorted(fonts)}), saying {lines}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
