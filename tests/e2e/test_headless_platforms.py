"""The program runs on Qt's platforms without a screen, named as a Linux
user names them (QT_QPA_PLATFORM or -platform), with no display at all: it
stays up until it is told to end, and ends at once when it is.

It crashed at start-up on the offscreen platform: that platform answers for
X (it may drive GLX) without a connection of its own, and the map request
was flushed on that missing connection.
"""

import os
import signal
import subprocess
import tempfile
import time

import pytest

from harness.processes import stop

RUNNING_FOR = 3.0  # seconds a started program must stay up


@pytest.mark.parametrize(
    "named",
    [
        pytest.param({"env": {"QT_QPA_PLATFORM": "offscreen"}}, id="offscreen_by_environment"),
        pytest.param({"args": ["-platform", "offscreen"]}, id="offscreen_by_argument"),
        pytest.param({"env": {"QT_QPA_PLATFORM": "minimal"}}, id="minimal_by_environment"),
    ],
)
def test_stays_up_until_told_to_end(keytutor, named):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(named.get("env", {}))
    with tempfile.TemporaryFile("w+") as err:
        proc = subprocess.Popen([keytutor, *named.get("args", [])], env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            deadline = time.monotonic() + RUNNING_FOR
            while time.monotonic() < deadline and proc.poll() is None:
                time.sleep(0.05)
            status = proc.poll()
            if status is None:
                proc.send_signal(signal.SIGTERM)
                ended = proc.wait(5)
        finally:
            stop([proc])
        err.seek(0)
        said = err.read()
    assert status is None, f"ended by itself with status {status} (a negative one is a signal): {said!r}"
    assert ended in (0, -signal.SIGTERM), f"SIGTERM ended it with status {ended}: {said!r}"
