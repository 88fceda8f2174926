"""Orca, the screen reader, on a learner's private desktop (harness.learner),
and what it said, read from its debug log.

Orca's debug log has a "SPEECH OUTPUT" line for everything it says,
written before the words go to a speech server. Orca writes that log
block-buffered, so the tests run a copy of Orca's start script that opens
it line-buffered and read it as it grows (and once more after Orca has
ended). The copy also hands Orca a speech server of the tests' own that
says nothing and answers at once: speech-dispatcher with espeak-ng into a
null ALSA device stopped answering now and then while keys were echoed in
quick succession, and Orca, which waits for it, then stopped hearing
anything. Orca refuses to start beside another Orca of the same user, so
each test takes a turn (a lock shared by every checkout of the user).
"""

import fcntl
import os
import re
import shutil
import subprocess
import tempfile
import time

from harness.waiting import Timeout, poll, until_quiet

SPEECH = "SPEECH OUTPUT: "
SILENT_SPEECH_MODULE = "keytutor_silent_speech"
# Orca's speech server factory interface, saying nothing: Orca's own base
# class answers every call but these.
SILENT_SPEECH = '''"""A speech server for Orca that says nothing and answers at once."""

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._server = None

    def getInfo(self):
        return ["silent", "silent"]
'''
MAIN = "def main():\n"
UTTERANCE = re.compile(r"'(.*)'\s*\[?\{'established'", re.S)
TIMESTAMP = re.compile(r"\d\d:\d\d:\d\d\.\d+ - ")
BUFFERED_OPEN = "open(args.debug_file, 'w')"


class Transcript:
    """What Orca said, from its debug log."""

    def __init__(self, path):
        self.path = path
        self.read_upto = 0  # utterances already matched by expect()

    def utterances(self):
        said = []
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                lines = log.read().split("\n")
        except FileNotFoundError:
            return said
        i = 0
        while i < len(lines):
            if SPEECH not in lines[i]:
                i += 1
                continue
            # 'text'{'established': ...} or 'text'[{...}]; a text of several
            # lines runs on over the following lines of the log.
            text = lines[i].split(SPEECH, 1)[1]
            i += 1
            while not UTTERANCE.match(text) and i < len(lines) and SPEECH not in lines[i] and \
                    not TIMESTAMP.match(lines[i]):
                text += "\n" + lines[i]
                i += 1
            quoted = UTTERANCE.match(text)
            said.append(quoted.group(1) if quoted else text.strip())
        return said

    def expect(self, what, predicate, timeout=15.0):
        """Waits for an utterance after the ones matched so far for which
        predicate(text) holds; returns it, or None after `timeout`."""
        def next_match():
            said = self.utterances()
            for i in range(self.read_upto, len(said)):
                if predicate(said[i]):
                    self.read_upto = i + 1
                    return said[i]
            return None
        try:
            return poll(what, next_match, timeout, interval=0.1)
        except Timeout:
            return None

    def skip(self):
        """Forgets what was said so far for expect()."""
        self.read_upto = len(self.utterances())

    def settle(self, quiet=1.5, timeout=10.0):
        """What was said after the ones matched so far, once nothing more has
        been said for `quiet` seconds; marks it all as matched."""
        try:
            until_quiet(lambda: len(self.utterances()), timeout, quiet, 0.1, "Orca to fall silent")
        except Timeout:
            pass
        said = self.utterances()
        heard, self.read_upto = said[self.read_upto:], len(said)
        return heard


def other_orcas():
    """Pids of the processes of this user that Orca counts as another Orca."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return [int(p) for p in found.stdout.split()]


def take_orca_turn(timeout=180.0):
    """Waits until no other Orca of this user runs, holding a lock that this
    test takes in every checkout of the user (Orca refuses to start beside
    another, and a suite of another checkout may be running this test).
    Returns the open lock file; the turn ends when it is closed."""
    path = os.path.join(tempfile.gettempdir(), f"keytutor-orca-{os.getuid()}.lock")

    def locked():
        lock = open(path, "a")
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            # The file may have been removed by the run before, after this
            # one opened it: then the lock is on a file nobody else sees.
            if same_file(path, lock):
                return lock
        except BlockingIOError:
            pass
        lock.close()
        return None

    try:
        lock = poll("the Orca lock", locked, timeout, interval=0.2)
    except Timeout:
        raise RuntimeError("another run of this test kept Orca for too long") from None
    try:
        poll("no other Orca of this user", lambda: not other_orcas(), timeout=120)
    except Timeout:
        lock.close()
        raise RuntimeError(f"another Orca of this user runs (pids {other_orcas()}); Orca will not start beside it")
    return lock


def same_file(path, lock):
    """Whether `path` still names the open file `lock`."""
    try:
        named, held = os.stat(path), os.fstat(lock.fileno())
    except FileNotFoundError:
        return False
    return (named.st_dev, named.st_ino) == (held.st_dev, held.st_ino)


def end_orca_turn(lock):
    """Ends the turn and removes the lock file."""
    try:
        # Removed while still locked: a run that opens the path afterwards
        # makes a new file; one that holds the old file open sees, once it
        # has the lock, that the path no longer names it, and opens again.
        os.unlink(lock.name)
    except OSError:
        pass
    finally:
        lock.close()


def start_orca(desktop):
    """Starts Orca with a line-buffered debug log; returns it and the log."""
    orca = shutil.which("orca") or "/usr/bin/orca"
    with open(orca, encoding="utf-8") as f:
        script = f.read()
    if BUFFERED_OPEN not in script:
        raise RuntimeError(f"{orca} no longer opens its debug file as {BUFFERED_OPEN}")
    if script.count(MAIN) != 1:
        raise RuntimeError(f"{orca} no longer has one {MAIN.strip()}")
    speech = os.path.dirname(desktop.config(os.path.join("orca-speech", SILENT_SPEECH_MODULE + ".py"), SILENT_SPEECH))
    script = script.replace(BUFFERED_OPEN, BUFFERED_OPEN[:-1] + ", buffering=1)")
    # Before Orca's settings are first read: the factory is a default of
    # theirs, and the speech server is made once they are loaded.
    script = script.replace(MAIN, MAIN + f"    sys.path.insert(0, {speech!r})\n"
                            f"    settings.speechServerFactory = {SILENT_SPEECH_MODULE!r}\n"
                            f"    settings.speechFactoryModules = [{SILENT_SPEECH_MODULE!r}]\n")
    copy = desktop.config("orca-line-buffered", script)
    log = os.path.join(desktop.home, "orca-debug.out")
    out = open(os.path.join(desktop.home, "orca.out"), "w")
    proc = desktop.start(["/usr/bin/python3", copy, "--debug-file", log, "-u", os.path.join(desktop.home, "orca")],
                         stdout=out, stderr=out)
    return proc, Transcript(log)


def print_indented(heading, lines, width=300):
    print(heading, flush=True)
    for line in lines:
        print("  " + line[:width], flush=True)


def lines_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().split("\n")


def print_tutor_errors(desktop):
    """Prints the end of what the tutor wrote to its standard error."""
    try:
        lines = lines_of(os.path.join(desktop.home, "tutor.err"))
    except FileNotFoundError:
        return
    print_indented(f"The tutor's standard error ({len(lines)} lines), its end:", lines[-60:])


def print_tutor_threads(desktop):
    """Prints where each thread of the tutor is (gdb), if it still runs: a
    tutor that stopped answering shows what it waits for."""
    tutor = getattr(desktop, "tutor", None)
    gdb = shutil.which("gdb")
    if tutor is None or tutor.poll() is not None or gdb is None:
        return
    try:
        traced = subprocess.run([gdb, "-p", str(tutor.pid), "-batch", "-nx", "-ex", "thread apply all bt 30"],
                                capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        print("gdb did not read the tutor's threads within 60 s", flush=True)
        return
    print_indented("The tutor's threads:",
                   [line for line in traced.stdout.split("\n") if line.startswith(("#", "Thread"))], width=240)


def keep_orca_log(desktop, out_dir):
    """Keeps Orca's debug log of a failed run beside the test's output (the
    home folder goes with the desktop) and prints its end."""
    log = os.path.join(desktop.home, "orca-debug.out")
    if not os.path.exists(log):
        return
    kept = os.path.join(out_dir, time.strftime("orca-debug-%Y%m%d-%H%M%S.out"))
    shutil.copyfile(log, kept)
    print_indented(f"Orca's debug log is kept as {kept}; its end:", lines_of(kept)[-120:])




def after_a_failure(desktop, out_dir):
    """What a failed run leaves for the reader of its output."""
    keep_orca_log(desktop, out_dir)
    print_tutor_errors(desktop)
    print_tutor_threads(desktop)


def start_tutor_and_orca(desktop, keytutor):
    """Starts the tutor (its standard error kept in the home folder) and,
    once its drill input holds the focus, Orca; returns Orca's process and
    transcript, Orca having said that it is on."""
    with open(os.path.join(desktop.home, "tutor.err"), "w") as errors:
        desktop.start_tutor(keytutor, stderr=errors)
    poll("the drill input to hold the focus", lambda: desktop.focused() == "练习输入")
    orca, said = start_orca(desktop)
    poll("Orca to start", lambda: orca.poll() is not None or
         any(t.startswith("Screen reader on") for t in said.utterances()), timeout=30)
    if orca.poll() is not None:
        raise RuntimeError(f"Orca ended at once (status {orca.returncode}); another Orca of this user: "
                           f"{other_orcas()}")
    said.expect("Orca to start", lambda t: t.startswith("Screen reader on"), timeout=1)
    return orca, said


def print_transcript(said):
    print("Orca's transcript:", flush=True)
    for text in said.utterances():
        print(f"  SPEECH OUTPUT: {text!r}", flush=True)


def in_orca_turn(desktop, check, out_dir, body):
    """Runs body() in this user's turn with Orca (see take_orca_turn), and
    leaves Orca's log, the tutor's errors and threads after a failure."""
    turn = take_orca_turn()
    try:
        body()
    finally:
        end_orca_turn(turn)
        if check.failures:
            after_a_failure(desktop, out_dir)
