"""The end-to-end tests' options and fixtures.

Options name what CTest built: --keytutor (the program), --tables (the
keytutor_tables tool), --plain-field (fcitx's control), --out (a folder for
screenshots and logs), --source (the source tree, for files the package
installs), --build (the build tree). Fixtures: `check`, a soft assertion that prints each check as it
is made and fails the test at its end if any failed (so one run shows every
failure); `xsession`, a private X session; `learner_desktop`, a private
desktop with its own home, bus and accessibility bridge; `tables`, the
program's built-in tables. A SIGTERM (CTest's timeout) ends the test through
the fixtures' clean-up."""

import os
import signal

import pytest

from harness.learner import LearnerDesktop
from harness.tables import Tables
from harness.xsession import XSession


def pytest_addoption(parser):
    for name, what in (("keytutor", "the built program"), ("tables", "the keytutor_tables tool"),
                       ("plain-field", "the plain line edit of the input method's control"),
                       ("out", "a folder for screenshots and logs"), ("source", "the source tree"),
                       ("metainfo", "the built AppStream metainfo"),
                       ("web-address", "the build's KEYTUTOR_WEB_ADDRESS"),
                       ("build", "the build tree (its compile_commands.json)")):
        parser.addoption(f"--{name}", help=what)


def pytest_configure(config):
    def interrupted(*_):
        raise KeyboardInterrupt("SIGTERM")
    signal.signal(signal.SIGTERM, interrupted)


def _option(request, name):
    value = request.config.getoption(name)
    if not value:
        pytest.fail(f"this test needs --{name.replace('_', '-')}")
    return value


@pytest.fixture(scope="session")
def keytutor(request):
    return _option(request, "keytutor")


@pytest.fixture(scope="session")
def plain_field(request):
    return _option(request, "plain_field")


@pytest.fixture(scope="session")
def source_dir(request):
    return _option(request, "source")


@pytest.fixture(scope="session")
def tables(request):
    return Tables(_option(request, "tables"))


@pytest.fixture(scope="session")
def out_dir(request):
    path = _option(request, "out")
    os.makedirs(path, exist_ok=True)
    return path


class Check:
    """check(ok, message): records a check and goes on."""

    def __init__(self):
        self.failures = []

    def __call__(self, ok, message):
        print(("ok   " if ok else "FAIL ") + message, flush=True)
        if not ok:
            self.failures.append(message)
        return ok


@pytest.fixture
def check():
    checks = Check()
    yield checks
    if checks.failures:
        pytest.fail(f"{len(checks.failures)} check(s) failed:\n" + "\n".join(checks.failures), pytrace=False)


@pytest.fixture
def xsession():
    session = XSession()
    yield session
    session.close()


@pytest.fixture
def learner_desktop():
    desktop = LearnerDesktop()
    yield desktop
    desktop.close()
