"""Counts the bells that any client of an X server rings, through the XKB
extension's bell notifications (a silent server sends them too)."""

import ctypes
import ctypes.util
import struct

_XKB_USE_CORE_KBD = 0x0100
_XKB_BELL_NOTIFY_MASK = 1 << 8
_XKB_BELL_NOTIFY = 8


class BellCounter:
    def __init__(self, display):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XSync", "XPending", "XNextEvent", "XCloseDisplay", "XkbQueryExtension", "XkbSelectEvents"):
            getattr(self._x, name).restype = ctypes.c_int
        self._x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x.XPending.argtypes = [ctypes.c_void_p]
        self._x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        self._x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        self._dpy = self._x.XOpenDisplay(display.encode())
        if not self._dpy:
            raise RuntimeError(f"cannot open display {display}")
        opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(1), ctypes.c_int(0)
        if not self._x.XkbQueryExtension(self._dpy, ctypes.byref(opcode), ctypes.byref(event_base),
                                         ctypes.byref(error_base), ctypes.byref(major), ctypes.byref(minor)):
            raise RuntimeError("the X server has no XKB extension")
        self._event_base = event_base.value
        self._x.XkbSelectEvents(self._dpy, _XKB_USE_CORE_KBD, _XKB_BELL_NOTIFY_MASK, _XKB_BELL_NOTIFY_MASK)
        self._x.XSync(self._dpy, 0)
        self._count = 0
        self._event = ctypes.create_string_buffer(192)  # sizeof(XEvent)

    def count(self):
        """Bells rung so far. Every bell the server handled before this call
        is counted: a round trip flushes its notifications to us."""
        self._x.XSync(self._dpy, 0)
        while self._x.XPending(self._dpy):
            self._x.XNextEvent(self._dpy, self._event)
            # XkbAnyEvent: int type, then serial, send_event, display, time
            # (each padded to 8 bytes), then int xkb_type.
            event_type, = struct.unpack_from("i", self._event, 0)
            xkb_type, = struct.unpack_from("i", self._event, 40)
            if event_type == self._event_base and xkb_type == _XKB_BELL_NOTIFY:
                self._count += 1
        return self._count

    def close(self):
        if self._dpy:
            self._x.XCloseDisplay(self._dpy)
            self._dpy = None
