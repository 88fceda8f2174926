"""The window appears, and on screen, where a desktop is unkind at start-up:

- a screen without an available area: the frame buffer shrunk below the
  output and grown again (xrandr --fb), after which the output has no mode
  and Qt reports an empty available geometry; the window must lie on the
  screen (it was centred on (0, 0), at about (-294, -146));
- an address-space limit (ulimit -v 100000): a few threads with the default
  8 MiB stacks use it up; the window must appear within 5 s (the picture
  decoding's thread threw and aborted the program; Qt then waited for its
  own D-Bus thread without end);
- a Wayland compositor that never answers (a unix socket that takes
  connections and says nothing), named with QT_QPA_PLATFORM=wayland or by a
  Wayland session (XDG_SESSION_TYPE=wayland) while DISPLAY is set: the
  window must appear on the X display within 5 s (the program gives the
  compositor 1.5 s), with one line that says why (Qt waited in its first
  Wayland roundtrip for good); with no DISPLAY, one line that the
  compositor does not answer and a non-zero exit within 5 s;
- an X server that takes the socket and refuses the client (Xvfb with an
  authority file, the program without it): one line that says so and exit
  1 (Qt printed "could not connect to display" and aborted);
- an X server whose socket takes connections and never answers: one line
  and exit 1 within 5 s (Qt would wait for its setup for good);
- a platform named that cannot start (QT_QPA_PLATFORM=nonsense, -platform
  nonsense, xcb without DISPLAY or with one nobody listens on, wayland
  without a compositor): one line naming what was asked and what is
  missing, exit 1 (Qt aborted);
- the desktop's platform theme (GTK 3 on GNOME, named by
  XDG_CURRENT_DESKTOP or by QT_QPA_PLATFORMTHEME): not loaded, the look is
  the program's own; named with -platformtheme, it is;
- an X display of 8-bit colour (Xvfb -screen 0 1024x768x8), where Qt drew
  a black window with a warning a paint: one line that the program needs
  at least 16 bits and exit 1; one of 16 bits shows the window;
- scale settings Qt cannot use: QT_SCALE_FACTOR=0 (a window of one pixel),
  -1 (a crash in the first paint), 100 (a window of 32767 pixels a side,
  4 GB): one line each, and the window on the screen at a usable size
  (the screen's own scale, or the largest factor that fits) and of a
  usual resident size;
- standard error a pipe nobody reads any more, with a line to say at
  start-up (a silent session bus): the window appears all the same (the
  program died of SIGPIPE before it);
- no session bus named (no DBUS_SESSION_BUS_ADDRESS, nothing at
  XDG_RUNTIME_DIR/bus): libdbus's dbus-launch (a stand-in first on PATH
  that notes being run) is never run, where it ran on Qt's D-Bus thread at
  every start and started a bus daemon that stayed behind; with a bus
  registered with the X display as dbus-launch registers one (the
  selection and its window's address property, held by a client of the
  test), the tutor is on that bus all the same.

"""

import os
import pwd
import resource
import shutil
import subprocess
import tempfile
import time

from harness.display import ReservedDisplay, Xvfb
from harness.processes import silent_socket, stop
from harness.tutor import TITLE
from harness.waiting import Timeout, seconds_until


def sanitized(binary):
    """Whether the binary is built with AddressSanitizer."""
    linked = subprocess.run(["ldd", binary], capture_output=True, text=True, check=False).stdout
    return "libasan" in linked


def window_appears(session, argv, timeout, **kwargs):
    """Starts the program; its window's id, or None after `timeout` s."""
    proc = session.spawn(argv, **kwargs)
    try:
        return proc, session.wait_for_window(TITLE, timeout=timeout)
    except Timeout:
        return proc, None


def test_the_window_appears_on_an_unkind_desktop(keytutor, xsession, check):
    session = xsession
    binary = keytutor
    # No available area.
    session.run("xrandr", "--fb", "400x300", check=False)
    session.run("xrandr", "--fb", "1280x1024", check=False)
    proc, wid = window_appears(session, [binary], 20)
    check(wid is not None, "after xrandr --fb, the window appears")
    if wid is not None:
        x, y, w, h = session.geometry(wid)
        check(x >= 0 and y >= 0, f"... and lies on the screen, at ({x}, {y}), {w} x {h}")
    stop([proc])
    session.run("xrandr", "--fb", "1024x768", check=False)

    # An address-space limit.
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (100_000 * 1024, 100_000 * 1024))

    if sanitized(binary):
        # AddressSanitizer reserves terabytes of address space for its
        # shadow memory: such a build cannot start under any limit.
        print("skip ulimit -v: a sanitizer build cannot run under an address-space limit", flush=True)
    else:
        # Three starts: which start-up thread allocates first is a matter
        # of timing, and so was what ran out (Qt's platform plug-in or the
        # font files' mappings).
        for attempt in range(1, 4):
            started = time.monotonic()
            proc, wid = window_appears(session, [binary], 5, preexec_fn=limit, stderr=subprocess.PIPE, text=True)
            took = time.monotonic() - started
            status = proc.poll()
            stop([proc])
            lines = [line for line in proc.stderr.read().splitlines() if line.startswith(("keytutor:", "qt.", "This"))]
            check(wid is not None and status is None and not lines,
                  f"under ulimit -v 100000 (start {attempt}) the window appears after {took:.1f} s "
                  f"(status {status}), saying {lines}")
    silent_compositor(binary, session, check)
    refusing_x_server(binary, session, check)
    broken_standard_error(binary, session, check)
    platforms_that_cannot_start(binary, session, check)
    desktop_theme_left_out(binary, session, check)
    few_colours(binary, session, check)
    scale_settings(binary, session, check)
    no_session_bus(binary, session, check)


def gtk_loaded(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return any("libqgtk3" in line or "libgtk-3" in line for line in maps)


def desktop_theme_left_out(binary, session, check):
    cases = [
        ("a GNOME desktop", {"XDG_CURRENT_DESKTOP": "GNOME"}, [], False),
        ("QT_QPA_PLATFORMTHEME=gtk3", {"QT_QPA_PLATFORMTHEME": "gtk3"}, [], False),
        ("-platformtheme gtk3", {"XDG_CURRENT_DESKTOP": "GNOME"}, ["-platformtheme", "gtk3"], True),
    ]
    for name, extra, args, loaded in cases:
        proc, wid = window_appears(session, [binary, *args], 20, env=dict(session.env, **extra))
        found = wid is not None and gtk_loaded(proc.pid)
        stop([proc])
        check(wid is not None and found == loaded,
              f"{name}: the window appears and the GTK 3 theme is {'loaded' if found else 'not loaded'}")


def platforms_that_cannot_start(binary, session, check):
    folder = tempfile.mkdtemp(prefix="keytutor-platform-")
    os.chmod(folder, 0o700)
    base = {k: v for k, v in session.env.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE")}
    base.update(XDG_RUNTIME_DIR=folder)
    no_x = {k: v for k, v in base.items() if k != "DISPLAY"}
    nobody = ReservedDisplay()  # a display number no X server takes meanwhile
    cases = [
        ("QT_QPA_PLATFORM=nonsense", dict(base, QT_QPA_PLATFORM="nonsense"), [], 'no platform "nonsense"'),
        ("-platform nonsense", base, ["-platform", "nonsense"], 'no platform "nonsense"'),
        ("QT_QPA_PLATFORM=xcb, DISPLAY unset", dict(no_x, QT_QPA_PLATFORM="xcb"), [], "DISPLAY is not set"),
        ("QT_QPA_PLATFORM=xcb, nobody at DISPLAY", dict(base, QT_QPA_PLATFORM="xcb", DISPLAY=nobody.display), [],
         "cannot reach the X display"),
        ("QT_QPA_PLATFORM=wayland, no compositor", dict(base, QT_QPA_PLATFORM="wayland"), [],
         "no Wayland compositor"),
    ]
    try:
        for name, env, args, said in cases:
            result = subprocess.run([binary, *args], env=env, capture_output=True, text=True, timeout=20,
                                    check=False)
            lines = [line for line in result.stderr.splitlines() if line.startswith(("keytutor:", "qt.qpa", "This"))]
            check(result.returncode == 1 and len(lines) == 1 and said in lines[0] and name.split(",")[0] in lines[0],
                  f"{name}: exit {result.returncode}, saying {lines}")
    finally:
        nobody.close()
        shutil.rmtree(folder, ignore_errors=True)


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def scale_settings(binary, session, check):
    cases = [("0", "not a positive number", (592, 321)), ("-1", "not a positive number", (592, 321)),
             ("100", "larger than the screen", None)]
    for value, said, size in cases:
        proc, wid = window_appears(session, [binary], 20, env=dict(session.env, QT_SCALE_FACTOR=value),
                                   stderr=subprocess.PIPE, text=True)
        geometry = session.geometry(wid) if wid is not None else None
        rss = resident_mb(proc.pid) if proc.poll() is None else 0
        stop([proc])
        lines = [line for line in proc.stderr.read().splitlines() if line.startswith("keytutor:")]
        x, y, w, h = geometry or (0, 0, 0, 0)
        on_screen = geometry is not None and x >= 0 and y >= 0 and x + w <= 1024 and y + h <= 768
        usable = on_screen and (w >= size[0] and h >= size[1] if size else w > 592)
        check(usable and len(lines) == 1 and said in lines[0] and rss < 300,
              f"QT_SCALE_FACTOR={value}: the window {geometry}, {rss:.0f} MB resident, saying {lines}")


def few_colours(binary, session, check):
    base = {k: v for k, v in session.env.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
    with Xvfb(depth=8) as server:
        result = subprocess.run([binary], env=dict(base, DISPLAY=server.display), capture_output=True, text=True,
                                timeout=20, check=False)
    lines = [line for line in result.stderr.splitlines() if line.startswith("keytutor:") or "QPainter" in line]
    check(result.returncode == 1 and len(lines) == 1 and "8-bit colour" in lines[0] and "16 bits" in lines[0],
          f"an X display of 8-bit colour: exit {result.returncode}, saying {lines}")
    with Xvfb(depth=16) as server:
        proc = subprocess.Popen([binary], env=dict(base, DISPLAY=server.display), stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        try:
            shown = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE],
                                   env=dict(base, DISPLAY=server.display), capture_output=True, timeout=20,
                                   check=False).returncode == 0
        except subprocess.TimeoutExpired:
            shown = False
        stop([proc])
        warnings = [line for line in proc.stderr.read().splitlines() if "QPainter" in line]
    check(shown and not warnings, f"an X display of 16-bit colour: the window appears, {len(warnings)} painter warnings")


def broken_standard_error(binary, session, check):
    folder = tempfile.mkdtemp(prefix="keytutor-pipe-")
    bus = silent_socket(os.path.join(folder, "bus"))
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        env = dict(session.env, DBUS_SESSION_BUS_ADDRESS=f"unix:path={folder}/bus")
        env.pop("AT_SPI_BUS_ADDRESS", None)
        proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=write_end)
        os.close(write_end)
        try:
            wid = session.wait_for_window(TITLE, timeout=10)
        except Timeout:
            wid = None
        check(wid is not None and proc.poll() is None,
              f"standard error a closed pipe and a silent session bus to tell of: the window appears "
              f"(status {proc.poll()})")
        stop([proc])
    finally:
        bus.close()
        shutil.rmtree(folder, ignore_errors=True)


def refusing_x_server(binary, session, check):
    folder = tempfile.mkdtemp(prefix="keytutor-xauth-")
    authority = os.path.join(folder, "authority")
    # Xvfb -displayfd picks a number of its own; the silent socket's number
    # is reserved by its lock file, so that no other X server takes it.
    read_fd, write_fd = os.pipe()
    # The cookie is added once the server has its number: Xvfb reads the
    # authority file when the first client connects, not at start.
    with open(authority, "w"):
        pass
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-auth", authority, "-nolisten", "tcp"],
                              pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = ":" + pipe.readline().strip()
    subprocess.run(["xauth", "-f", authority, "add", display, ".", os.urandom(16).hex()], check=True,
                   capture_output=True)
    silent = None
    reserved = ReservedDisplay(int(display[1:]) + 1)
    try:
        base = {k: v for k, v in session.env.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        base.update(DISPLAY=display, XAUTHORITY=os.path.join(folder, "none"), HOME=folder)
        allowed = subprocess.run(["xdpyinfo"], env=dict(base, XAUTHORITY=authority), capture_output=True, check=False)
        check(allowed.returncode == 0, "the X server takes a client that has its authority")
        started = time.monotonic()
        result = subprocess.run([binary], env=base, capture_output=True, text=True, timeout=20, check=False)
        took = time.monotonic() - started
        lines = [line for line in result.stderr.splitlines() if line.strip()]
        check(result.returncode == 1 and len(lines) == 1 and "refuses the connection" in lines[0] and
              display in lines[0],
              f"an X server that refuses the client: exit {result.returncode} after {took:.1f} s, saying {lines}")

        # A socket that takes the connection and never sends the setup.
        silent_number = reserved.number
        silent = silent_socket(f"/tmp/.X11-unix/X{silent_number}")
        started = time.monotonic()
        result = subprocess.run([binary], env=dict(base, DISPLAY=f":{silent_number}"), capture_output=True,
                                text=True, timeout=20, check=False)
        took = time.monotonic() - started
        lines = [line for line in result.stderr.splitlines() if line.strip()]
        check(result.returncode == 1 and took < 5 and len(lines) == 1 and "does not answer" in lines[0],
              f"an X server that never answers: exit {result.returncode} after {took:.1f} s, saying {lines}")
    finally:
        if silent is not None:
            silent.close()
            try:
                os.unlink(f"/tmp/.X11-unix/X{silent_number}")
            except OSError:
                pass
        reserved.close()
        stop([server])
        shutil.rmtree(folder, ignore_errors=True)


def silent_compositor(binary, session, check):
    runtime = tempfile.mkdtemp(prefix="keytutor-wayland-")
    os.chmod(runtime, 0o700)
    server = silent_socket(os.path.join(runtime, "wayland-silent"))
    base = {k: v for k, v in session.env.items() if k not in ("QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    base.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="wayland-silent")
    try:
        for name, extra in (("QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"}),
                            ("a Wayland session", {"XDG_SESSION_TYPE": "wayland"})):
            log = os.path.join(runtime, "err")
            with open(log, "w") as err:
                started = time.monotonic()
                proc = subprocess.Popen([binary], env=dict(base, **extra), stdout=subprocess.DEVNULL, stderr=err)
            try:
                wid = session.wait_for_window(TITLE, timeout=5)
            except Timeout:
                wid = None
            took = time.monotonic() - started
            stop([proc])
            said = [line for line in open(log).read().splitlines() if line.startswith("keytutor:")]
            check(wid is not None, f"silent compositor, {name}, DISPLAY set: the window on X after {took:.1f} s")
            check(len(said) == 1 and "does not answer; using the X display" in said[0],
                  f"... with one line that says so: {said}")
        no_x = {k: v for k, v in base.items() if k != "DISPLAY"}
        started = time.monotonic()
        result = subprocess.run([binary], env=no_x, capture_output=True, text=True, timeout=10, check=False)
        took = time.monotonic() - started
        lines = [line for line in result.stderr.splitlines() if line.startswith("keytutor:")]
        check(result.returncode != 0 and took < 5 and len(lines) == 1 and "does not answer" in lines[0],
              f"silent compositor, no DISPLAY: exit {result.returncode} after {took:.1f} s, saying {lines}")
    finally:
        server.close()
        shutil.rmtree(runtime, ignore_errors=True)


def bus_call(address, *call):
    return subprocess.run(["dbus-send", f"--bus={address}", "--print-reply=literal", "--dest=org.freedesktop.DBus",
                           "/org/freedesktop/DBus", *call], capture_output=True, text=True, timeout=10,
                          check=False).stdout


def pids_on_bus(address):
    """The process of each connection to the bus at `address`."""
    names = [name for name in bus_call(address, "org.freedesktop.DBus.ListNames").split() if name.startswith(":")]
    pids = []
    for name in names:
        answer = bus_call(address, "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{name}").split()
        if answer and answer[-1].isdigit():
            pids.append(int(answer[-1]))
    return pids


def machine_id():
    for path in ("/var/lib/dbus/machine-id", "/etc/machine-id"):
        try:
            with open(path) as f:
                return f.readline().strip()
        except OSError:
            pass
    return ""


def register_with_x(session, address):
    """Registers the bus at `address` with the X display as dbus-launch
    does; the registration lasts as long as the returned connection."""
    from Xlib import X, Xatom, display

    x = display.Display(session.display)
    window = x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    window.change_property(x.intern_atom("_DBUS_SESSION_BUS_ADDRESS"), Xatom.STRING, 8, address.encode())
    selection = f"_DBUS_SESSION_BUS_SELECTION_{pwd.getpwuid(os.getuid()).pw_name}_{machine_id()}"
    window.set_selection_owner(x.intern_atom(selection), X.CurrentTime)
    x.sync()
    return x


def no_session_bus(binary, session, check):
    folder = tempfile.mkdtemp(prefix="keytutor-nobus-")
    runtime = os.path.join(folder, "runtime")
    os.mkdir(runtime, 0o700)
    tools = os.path.join(folder, "bin")
    os.mkdir(tools)
    ran = os.path.join(folder, "dbus-launch-ran")
    with open(os.path.join(tools, "dbus-launch"), "w") as stand_in:
        stand_in.write(f"#!/bin/sh\ntouch {ran}\nexit 1\n")
    os.chmod(os.path.join(tools, "dbus-launch"), 0o755)
    env = dict(session.env, XDG_RUNTIME_DIR=runtime, PATH=tools + os.pathsep + session.env.get("PATH", ""))
    for variable in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        env.pop(variable, None)
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True, start_new_session=True)
    address = bus.stdout.readline().strip()
    try:
        proc, wid = window_appears(session, [binary], 20, env=env)
        stop([proc])
        check(wid is not None and not os.path.exists(ran),
              f"no session bus: the window appears and dbus-launch is {'run' if os.path.exists(ran) else 'not run'}")
        registration = register_with_x(session, address)
        try:
            proc, wid = window_appears(session, [binary], 20, env=env)
            on_bus = wid is not None and seconds_until(lambda: proc.pid in pids_on_bus(address), 10, 0.1) is not None
            stop([proc])
        finally:
            registration.close()
        check(wid is not None and on_bus and not os.path.exists(ran),
              f"a bus registered with the X display: the window appears, the tutor is {'' if on_bus else 'not '}on "
              f"it, and dbus-launch is {'run' if os.path.exists(ran) else 'not run'}")
    finally:
        stop([bus])
        shutil.rmtree(folder, ignore_errors=True)
