"""Runs a command on a private Xvfb of its own, on Qt's xcb platform, and
ends with the command's status: for the tests that need a real X server but
no desktop (no window manager, no session bus, no accessibility bus).

    run_on_xvfb.py COMMAND [ARGUMENTS...]
"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.display import Xvfb  # noqa: E402


def main(argv):
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    # CTest's timeout ends this process with SIGTERM: the command (which
    # subprocess.run kills on the way out) and the server end with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    with Xvfb() as xvfb:
        # No session bus either: where none is set, libdbus tries to start
        # one for the display (X11 autolaunch, dbus-launch), and the buffer
        # it read that attempt's answer into is still held at exit, which
        # the sanitizers' leak check reports.
        env = dict(os.environ, DISPLAY=xvfb.display, QT_QPA_PLATFORM="xcb", DBUS_SESSION_BUS_ADDRESS="disabled:")
        for name in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "QT_IM_MODULE"):
            env.pop(name, None)
        return subprocess.run(argv, env=env).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
