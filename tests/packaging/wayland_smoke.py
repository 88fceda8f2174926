#!/usr/bin/env python3
"""The built tutor on a Wayland compositor, with no X server at all.

Starts weston's headless backend (software rendering, the screenshot
protocol enabled by --debug) on a private socket in a temporary runtime
folder, starts the program with WAYLAND_DISPLAY and no DISPLAY (it picks
Qt's Wayland platform itself, as in a Wayland-only session; weston-
screenshooter is told the platform), and takes screenshots
with weston-screenshooter until the window is drawn. Checks the client area
(592 x 321, purple, the keyboard picture at (16, 48)) and that the program is
still running and said nothing about its Wayland connection. The last
screenshot goes to the output folder.

usage: wayland_smoke.py BINARY OUTPUT_DIR
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "smoke"))
from xsession import Image, stop_processes, wait_for  # noqa: E402

CLIENT = (592, 321)
PURPLE = (128, 0, 128)
PICTURE = (16, 48, 555, 198)
SCREEN = (1024, 768)



def aligned_find(row, needle, reverse=False):
    """Where `needle` starts in `row` on a pixel boundary (3 bytes), or -1."""
    pos = row.rfind(needle) if reverse else row.find(needle)
    while pos != -1 and pos % 3:
        pos = row.rfind(needle, 0, pos + len(needle) - 1) if reverse else row.find(needle, pos + 1)
    return pos


def purple_box(image):
    """(left, top, width, height) of the purple pixels, or None."""
    lefts, rights, rows = [], [], []
    for y in range(image.height):
        row = image.data[y * image.width * 3:(y + 1) * image.width * 3]
        first = aligned_find(row, bytes(PURPLE))
        if first != -1:
            lefts.append(first // 3)
            rights.append(aligned_find(row, bytes(PURPLE), reverse=True) // 3)
            rows.append(y)
    if not rows:
        return None
    return (min(lefts), min(rows), max(rights) - min(lefts) + 1, max(rows) - min(rows) + 1)


def main():
    binary, output_dir = sys.argv[1], sys.argv[2]
    os.makedirs(output_dir, exist_ok=True)
    runtime = tempfile.mkdtemp(prefix="keytutor-wayland-")
    os.chmod(runtime, 0o700)
    shots = os.path.join(runtime, "shots")
    os.mkdir(shots)
    socket = "keytutor-test"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(XDG_RUNTIME_DIR=runtime)
    procs = []
    failures = []

    def check(ok, message):
        print(("ok   " if ok else "FAIL ") + message, flush=True)
        if not ok:
            failures.append(message)

    try:
        weston_log = open(os.path.join(runtime, "weston.log"), "w")
        procs.append(subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
             f"--width={SCREEN[0]}", f"--height={SCREEN[1]}", "--idle-time=0", "--debug"],
            env=env, stdout=weston_log, stderr=subprocess.STDOUT))
        wait_for(lambda: os.path.exists(os.path.join(runtime, socket)), 15, "weston's socket")

        tutor_env = dict(env, WAYLAND_DISPLAY=socket)
        app_env = dict(tutor_env, QT_QPA_PLATFORM="wayland")
        app_log_path = os.path.join(runtime, "keytutor.log")
        app_log = open(app_log_path, "w")
        tutor = subprocess.Popen([binary], env=tutor_env, stdout=app_log, stderr=subprocess.STDOUT)
        procs.append(tutor)

        def drawn():
            if tutor.poll() is not None:
                raise RuntimeError(f"the program ended with status {tutor.returncode}")
            for old in glob.glob(os.path.join(shots, "*.png")):
                os.remove(old)
            subprocess.run(["weston-screenshooter"], env=app_env, cwd=shots, timeout=15, check=True,
                           capture_output=True)
            found = glob.glob(os.path.join(shots, "*.png"))
            if not found:
                return None
            image = Image.load(found[0])
            box = purple_box(image)
            return (image, box) if box and box[2] >= CLIENT[0] // 2 else None

        image, box = wait_for(drawn, 30, "the window to be drawn")
        # Let a second frame settle, then look again.
        time.sleep(0.5)
        image, box = drawn()
        shutil.copy(glob.glob(os.path.join(shots, "*.png"))[0], os.path.join(output_dir, "wayland.png"))

        check(box[2:] == CLIENT, f"client area {box[2]}x{box[3]}, expected {CLIENT[0]}x{CLIENT[1]}")
        left, top = box[0], box[1]
        corners = [(0, 0), (CLIENT[0] - 1, 0), (0, CLIENT[1] - 1), (CLIENT[0] - 1, CLIENT[1] - 1)]
        check(all(image.pixel(left + x, top + y) == PURPLE for x, y in corners), "the client's corners are purple")
        px, py, pw, ph = PICTURE
        inside = [(px + pw // 2, py + 2), (px + 2, py + ph // 2), (px + pw - 3, py + ph - 3)]
        check(all(image.pixel(left + x, top + y) != PURPLE for x, y in inside),
              "the keyboard picture lies at (16, 48)")
        check(image.pixel(left + px - 1, top + py + ph // 2) == PURPLE, "and not to the left of it")

        time.sleep(0.5)
        check(tutor.poll() is None, "the program is still running")
        log = open(app_log_path).read()
        check("wayland" not in log.lower() and "qt.qpa" not in log,
              "the program reported no platform trouble" + (": " + log.strip() if log.strip() else ""))
    finally:
        stop_processes(procs)
        shutil.rmtree(runtime, ignore_errors=True)

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("the tutor runs on Wayland")
    return 0


if __name__ == "__main__":
    sys.exit(main())
