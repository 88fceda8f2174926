"""Starting and ending the processes of a test, and the sockets that stand
in for a service that never answers."""

import ctypes
import os
import signal
import socket
import subprocess
import time

PR_SET_CHILD_SUBREAPER = 36


def stop(procs, grace=5.0):
    """Ends the processes still running, the last started first: terminate
    (the process group, for one started in a session of its own), and kill
    what has not ended after `grace` seconds."""
    for proc in reversed(list(procs)):
        if proc.poll() is not None:
            continue
        own_group = _leads_group(proc)
        _signal(proc, signal.SIGTERM, own_group)
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            _signal(proc, signal.SIGKILL, own_group)
            proc.wait()


def _leads_group(proc):
    try:
        return os.getpgid(proc.pid) == proc.pid
    except ProcessLookupError:
        return False


def _signal(proc, sig, group):
    try:
        if group:
            os.killpg(proc.pid, sig)
        else:
            proc.send_signal(sig)
    except ProcessLookupError:
        pass


def silent_socket(path):
    """A unix socket that takes connections into its backlog and never
    answers them: a hung sound server, bus or compositor."""
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(64)
    return server


def _stat_fields(pid):
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()


def children(pid):
    """Pids of the live processes whose parent is `pid`."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                fields = _stat_fields(entry)
            except (OSError, IndexError):
                continue
            if int(fields[1]) == pid and fields[0] != "Z":
                found.append(int(entry))
    return found


def all_pids():
    return [int(entry) for entry in os.listdir("/proc") if entry.isdigit()]


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return ""


def environment(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f.read()
    except OSError:
        return b""


class Subreaper:
    """Makes this process the subreaper of everything it starts, so that
    daemons that detach themselves (the accessibility bus launcher and
    its bus) are still found and ended at the end; nothing else is
    touched."""

    def __init__(self):
        ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    def end_adopted(self):
        """Ends and reaps the processes handed to this one."""
        me = os.getpid()
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in children(me):
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 3
            while children(me) and time.monotonic() < deadline:
                self.reap()
                time.sleep(0.05)
        self.reap()

    @staticmethod
    def reap():
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                return


def private_mount_namespace():
    """The command prefix that runs a program in a private mount namespace
    of its own (unshare), and None where none can be made here (a plain
    chroot, whose / is not a mount point whose propagation can change), with
    unshare's reason."""
    prefix = ["unshare", "--mount", "--propagation", "private"] + (["--map-root-user"] if os.geteuid() else [])
    tried = subprocess.run(prefix + ["true"], capture_output=True, text=True, check=False)
    return (prefix, "") if tried.returncode == 0 else (None, tried.stderr.strip())
