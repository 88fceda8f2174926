"""A screen reader's copy of the accessibility tree, kept as Orca keeps it:
read once, then updated only from the state-changed events the program
sends on the accessibility bus, never asked again. Compared with a fresh
reading of the tree, it shows every change of state the program did not
tell.

The tree and the events are read from the accessibility bus itself (Gio),
so neither depends on a library's own cache; pyatspi only registers the
event listener with the AT-SPI registry, without which Qt's bridge sends no
state events at all.
"""

import time

EVENT_INTERFACE = "org.a11y.atspi.Event.Object"


class ReaderCache:
    def __init__(self, pyatspi, title):
        from gi.repository import Atspi, Gio, GLib
        self.pyatspi, self.Atspi, self.Gio, self.GLib = pyatspi, Atspi, Gio, GLib
        # What a reader registers (Orca listens to every state change);
        # the callback does nothing, the copy is kept from the bus below.
        self._listener = lambda event: None
        pyatspi.Registry.registerEventListener(self._listener, "object:state-changed")
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self.app, self.frame = self._find_frame(title)
        self.events = []
        self.bus.signal_subscribe(self.app, EVENT_INTERFACE, "StateChanged", None, None, Gio.DBusSignalFlags.NONE,
                                  self._on_state_changed)
        self.states = {path: set(states) for path, (_, states) in self.fresh().items()}

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self._listener, "object:state-changed")
        self.bus.close_sync(None)

    def _call(self, name, path, interface, method, arguments=None):
        return self.bus.call_sync(name, path, interface, method, arguments, None, self.Gio.DBusCallFlags.NONE,
                                  5000, None).unpack()

    def _children(self, name, path):
        return self._call(name, path, "org.a11y.atspi.Accessible", "GetChildren")[0]

    def _name(self, name, path):
        arguments = self.GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name"))
        return self._call(name, path, "org.freedesktop.DBus.Properties", "Get", arguments)[0]

    def _find_frame(self, title):
        root = "/org/a11y/atspi/accessible/root"
        for app, _ in self._children("org.a11y.atspi.Registry", root):
            for name, path in self._children(app, root):
                if self._name(name, path) == title:
                    return name, path
        raise RuntimeError(f"no frame {title!r} on the accessibility bus")

    def _on_state_changed(self, _bus, _sender, path, _interface, _member, parameters):
        state, value = parameters[0], parameters[1]
        self.events.append((path, state, value))
        if path in self.states:
            (self.states[path].add if value else self.states[path].discard)(state)

    def pump(self, seconds=0.05):
        """Reads the events that have arrived."""
        context = self.GLib.MainContext.default()
        end = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def state_names(self, words):
        names = set()
        for word, offset in zip(words, (0, 32)):
            for bit in range(32):
                if word & (1 << bit):
                    names.add(self.Atspi.StateType(bit + offset).value_nick)
        return names

    def fresh(self, path=None):
        """{object path: (role and name, set of state names)} of the main
        window's tree, each asked of the program now."""
        path = path or self.frame
        accessible = "org.a11y.atspi.Accessible"
        role = self._call(self.app, path, accessible, "GetRoleName")[0]
        states = self.state_names(self._call(self.app, path, accessible, "GetState")[0])
        found = {path: (f"{role} {self._name(self.app, path)!r}", states)}
        for name, child in self._children(self.app, path):
            if name == self.app:
                found.update(self.fresh(child))
        return found

    def differences(self):
        """Where the copy and a fresh reading differ: lines naming the
        control and the states that differ."""
        lines = []
        for path, (what, states) in self.fresh().items():
            kept = self.states.get(path)
            if kept is None:
                lines.append(f"{what}: not in the copy")
                continue
            if kept != states:
                told = sorted(kept - states)
                untold = sorted(states - kept)
                heard = [(state, value) for p, state, value in self.events if p == path][-4:]
                lines.append(f"{what}: the copy has {told} too many, {untold} missing (last told {heard})")
        return lines

    def settled_differences(self, timeout=5.0):
        """The differences once the events sent so far have arrived: waits
        while there are any, up to `timeout` (events travel over the bus,
        one change of view sends many)."""
        end = time.monotonic() + timeout
        while True:
            self.pump()
            found = self.differences()
            if not found or time.monotonic() >= end:
                return found

    def offers_of_unshown(self):
        """The controls under the client area that are not showing and yet
        take the focus (GrabFocus answers yes) or offer an action: lines
        naming each. The menu bar's items are Qt's and are left out."""
        found = []
        accessible, component, action = ("org.a11y.atspi.Accessible", "org.a11y.atspi.Component",
                                         "org.a11y.atspi.Action")
        for path, (what, states) in self.fresh().items():
            if "showing" in states or what.startswith(("menu", "frame")):
                continue
            interfaces = self._call(self.app, path, accessible, "GetInterfaces")[0]
            if action in interfaces:
                count = self._call(self.app, path, "org.freedesktop.DBus.Properties", "Get",
                                   self.GLib.Variant("(ss)", (action, "NActions")))[0]
                if count:
                    found.append(f"{what}: {count} actions")
            if component in interfaces and self._call(self.app, path, component, "GrabFocus")[0]:
                found.append(f"{what}: took the focus")
        return found
