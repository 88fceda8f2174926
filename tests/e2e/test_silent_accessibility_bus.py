"""The window appears when the accessibility bus does not answer, from each
place Qt's accessibility bridge takes its address: the window must be
mapped within 5 s (the program gives the bus one second), with one line on standard error that says the run goes
without accessibility (Qt's bridge waited for such a bus without end, and
no window ever came). On a private desktop with a working session bus:

- AT_SPI_BUS_ADDRESS names a unix socket that takes connections and never
  answers;
- the root window's AT_SPI_BUS property names it;
- the real accessibility bus, which the real at-spi-bus-launcher started, is
  stopped (SIGSTOP);
- the launcher itself is stopped while its bus runs: the window appears and
  nothing is said (the launcher names the bus on the root window too).

And last, with a session bus whose launcher is only activatable and takes
3 s to start: the window does not wait for it (as Qt's bridge does not: it
asks without waiting), nothing is said, and the tutor is on the
accessibility bus once the launcher is up. Before, the program asked the
session bus for the address, the bus started the launcher, the window
waited its second of patience and the run went without accessibility.

"""

import os
import signal
import subprocess
import time

from harness.processes import all_pids, children, command_line, environment, silent_socket, stop
from harness.tutor import TITLE
from harness.waiting import Timeout, poll

# The program gives the bus a second; a loaded machine starts it slower.
PATIENCE = 5.0


def test_the_window_appears_when_the_accessibility_bus_is_silent(keytutor, learner_desktop, check):
    desktop = learner_desktop
    silent_path = os.path.join(desktop.home, "silent-bus")
    silent = silent_socket(silent_path)
    silent_address = f"unix:path={silent_path}"

    def starts(name, extra_env=None, without=True):
        log = os.path.join(desktop.home, "tutor.err")
        env = dict(desktop.env, **(extra_env or {}))
        with open(log, "w") as err:
            started = time.monotonic()
            tutor = subprocess.Popen([keytutor], env=env, stdout=subprocess.DEVNULL, stderr=err,
                                     start_new_session=True)
        try:
            wid = desktop.session.wait_for_window(TITLE, timeout=PATIENCE)
        except Timeout:
            wid = None
        took = time.monotonic() - started
        stop([tutor], grace=3.0)
        said = [line for line in open(log).read().splitlines() if line.startswith("keytutor:")]
        check(wid is not None, f"{name}: the window is mapped after {took:.1f} s (at most {PATIENCE:.0f} s)")
        if without:
            check(len(said) == 1 and "accessib" in said[0] and "starting without it" in said[0],
                  f"{name}: one line says the run goes without accessibility: {said}")
        else:
            check(said == [], f"{name}: nothing said, the bus answers: {said}")

    starts("AT_SPI_BUS_ADDRESS silent", {"AT_SPI_BUS_ADDRESS": silent_address})

    desktop.session.run("xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", silent_address)
    try:
        starts("the root window's AT_SPI_BUS silent")
    finally:
        desktop.session.run("xprop", "-root", "-remove", "AT_SPI_BUS", check=False)

    # The real launcher and its bus, started on demand as a desktop does.
    out = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                          "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=desktop.env, capture_output=True,
                         text=True, timeout=20, check=False)
    check(out.returncode == 0 and "unix:" in out.stdout, f"the launcher hands out its bus: {out.stdout.strip()!r}")
    launcher = poll("at-spi-bus-launcher", lambda: next(
        (p for p in all_pids() if "at-spi-bus-launcher" in command_line(p) and
         desktop.bus.address.encode() in environment(p)), None))
    a11y_bus = poll("the accessibility bus daemon", lambda: next(
        (p for p in children(launcher) if "dbus" in command_line(p)), None))
    os.kill(a11y_bus, signal.SIGSTOP)
    try:
        starts("the real accessibility bus stopped")
    finally:
        os.kill(a11y_bus, signal.SIGCONT)
    os.kill(launcher, signal.SIGSTOP)
    try:
        # The launcher also names its bus on the root window, which
        # answers: the program uses it as Qt's bridge does.
        starts("at-spi-bus-launcher stopped, its bus running", without=False)
    finally:
        os.kill(launcher, signal.SIGCONT)
    silent.close()
    # The launcher and its bus end, as at the start of a desktop session.
    for pid in (a11y_bus, launcher):
        os.kill(pid, signal.SIGTERM)
    poll("the launcher to end", lambda: not any("at-spi-bus-launcher" in command_line(p) and
                                                desktop.bus.address.encode() in environment(p) for p in all_pids()))
    desktop.session.run("xprop", "-root", "-remove", "AT_SPI_BUS", check=False)
    slow_launcher(keytutor, desktop, check)



def slow_launcher(keytutor, desktop, check):
    wrapper = desktop.config("slow-launcher", "#!/bin/sh\nsleep 3\nexec /usr/libexec/at-spi-bus-launcher \"$@\"\n")
    os.chmod(wrapper, 0o755)
    desktop.config(".local/share/dbus-1/services/org.a11y.Bus.service",
                   f"[D-BUS Service]\nName=org.a11y.Bus\nExec={wrapper}\n")
    subprocess.run(["dbus-send", "--session", "--type=method_call", "--print-reply", "--dest=org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.ReloadConfig"], env=desktop.env,
                   capture_output=True, timeout=20, check=False)
    log = os.path.join(desktop.home, "tutor-slow.err")
    with open(log, "w") as err:
        started = time.monotonic()
        tutor = subprocess.Popen([keytutor], env=desktop.env, stdout=subprocess.DEVNULL, stderr=err,
                                 start_new_session=True)
    try:
        try:
            wid = desktop.session.wait_for_window(TITLE, timeout=PATIENCE)
        except Timeout:
            wid = None
        took = time.monotonic() - started
        said = [line for line in open(log).read().splitlines() if line.startswith("keytutor:")]
        check(wid is not None and said == [],
              f"a launcher that takes 3 s to start: the window is mapped after {took:.1f} s, saying {said}")
        import pyatspi  # the private bus is named in this process's environment

        def on_the_bus():
            desktop_node = pyatspi.Registry.getDesktop(0)
            return any(desktop_node.getChildAtIndex(i) is not None and
                       any(desktop_node.getChildAtIndex(i).getChildAtIndex(k).name == TITLE
                           for k in range(desktop_node.getChildAtIndex(i).childCount))
                       for i in range(desktop_node.childCount))
        try:
            found = poll("the tutor on the accessibility bus", on_the_bus, 30)
        except Timeout:
            found = False
        check(found, "... and once the launcher is up, the tutor is on the accessibility bus")
    finally:
        stop([tutor], grace=3.0)
