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

Then again as in a GNOME or KDE Wayland session, with DISPLAY set as well
(XDG_SESSION_TYPE=wayland): DISPLAY names a socket of the test's own, and
the program must draw its window on Wayland without ever connecting to it
(a connection to X would start XWayland where it starts on demand).

"""

import glob
import os
import shutil
import socket as sockets
import subprocess
import tempfile
import time

from PIL import Image, ImageChops

from harness.display import ReservedDisplay
from harness.processes import stop
from harness.tutor import CLIENT, PURPLE
from harness.waiting import poll

SCREEN = (1024, 768)


def purple_box(image):
    """(left, top, width, height) of the purple pixels, or None."""
    # Zero in every channel where the pixel is purple.
    r, g, b = ImageChops.difference(image, Image.new("RGB", image.size, PURPLE)).split()
    away = ImageChops.lighter(ImageChops.lighter(r, g), b)
    box = away.point(lambda v: 255 if v == 0 else 0).getbbox()
    if box is None:
        return None
    left, top, right, bottom = box
    return (left, top, right - left, bottom - top)


def test_the_tutor_runs_on_a_wayland_compositor(keytutor, tables, out_dir, check):
    binary, output_dir = keytutor, out_dir
    runtime = tempfile.mkdtemp(prefix="keytutor-wayland-")
    os.chmod(runtime, 0o700)
    shots = os.path.join(runtime, "shots")
    os.mkdir(shots)
    socket = "keytutor-test"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(XDG_RUNTIME_DIR=runtime)
    procs = []
    try:
        weston_log = open(os.path.join(runtime, "weston.log"), "w")
        procs.append(subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
             f"--width={SCREEN[0]}", f"--height={SCREEN[1]}", "--idle-time=0", "--debug"],
            env=env, stdout=weston_log, stderr=subprocess.STDOUT))
        poll("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)), 15)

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
            with Image.open(found[0]) as shot:
                image = shot.convert("RGB")
            box = purple_box(image)
            return (image, box) if box and box[2] >= CLIENT[0] // 2 else None

        image, box = poll("the window to be drawn", drawn, 30)
        # Let a second frame settle, then look again.
        time.sleep(0.5)
        image, box = drawn()
        shutil.copy(glob.glob(os.path.join(shots, "*.png"))[0], os.path.join(output_dir, "wayland.png"))

        check(box[2:] == CLIENT, f"client area {box[2]}x{box[3]}, expected {CLIENT[0]}x{CLIENT[1]}")
        left, top = box[0], box[1]
        corners = [(0, 0), (CLIENT[0] - 1, 0), (0, CLIENT[1] - 1), (CLIENT[0] - 1, CLIENT[1] - 1)]
        check(all(image.getpixel((left + x, top + y)) == PURPLE for x, y in corners), "the client's corners are purple")
        px, py, pw, ph = tables.keyboard()
        inside = [(px + pw // 2, py + 2), (px + 2, py + ph // 2), (px + pw - 3, py + ph - 3)]
        check(all(image.getpixel((left + x, top + y)) != PURPLE for x, y in inside),
              "the keyboard picture lies at (16, 48)")
        check(image.getpixel((left + px - 1, top + py + ph // 2)) == PURPLE, "and not to the left of it")

        time.sleep(0.5)
        check(tutor.poll() is None, "the program is still running")
        log = open(app_log_path).read()
        check("wayland" not in log.lower() and "qt.qpa" not in log,
              "the program reported no platform trouble" + (": " + log.strip() if log.strip() else ""))
        stop([tutor])

        # A Wayland session with DISPLAY set too: no X connection at all.
        # The number is reserved, so that no X server of another test takes
        # it meanwhile.
        reserved = ReservedDisplay()
        number = reserved.number
        x_socket = sockets.socket(sockets.AF_UNIX, sockets.SOCK_STREAM)
        x_socket.bind("\0/tmp/.X11-unix/X" + str(number))  # where libxcb looks first
        x_socket.listen(8)
        x_socket.setblocking(False)
        procs.append(None)
        try:
            session_env = dict(tutor_env, DISPLAY=f":{number}", XDG_SESSION_TYPE="wayland")
            tutor = subprocess.Popen([binary], env=session_env, stdout=app_log, stderr=subprocess.STDOUT)
            procs[-1] = tutor
            poll("the window to be drawn in a Wayland session", drawn, 30)
            try:
                x_socket.accept()
                touched = True
            except BlockingIOError:
                touched = False
            check(not touched, f"in a Wayland session with DISPLAY=:{number} set, the window is drawn and X is "
                               "never asked")
        finally:
            x_socket.close()
            reserved.close()
    finally:
        stop([p for p in procs if p is not None])
        shutil.rmtree(runtime, ignore_errors=True)

