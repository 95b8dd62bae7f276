"""The desktop's accessibility bus for the end-to-end tests: a private D-Bus session
with the bus on it, as a screen reader's desktop has, and reading a program's
accessibility tree from it (atspi_tree.py) and finding objects in that tree.
"""

import json
import os
import shutil
import subprocess
import sys
import unittest

from processes import COMMAND_TIMEOUT, WINDOW_TIMEOUT, HarnessError, start_process, stop_process, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ATSPI_TREE = os.path.join(HERE, "atspi_tree.py")


def atspi_python():
    """A Python that can read the accessibility bus (Debian's python3-pyatspi), or None.

    The tests may run under another Python than the system's, which has the module."""
    for candidate in (sys.executable, "/usr/bin/python3"):
        if candidate and os.access(candidate, os.X_OK):
            done = subprocess.run([candidate, "-c", "import pyatspi"], stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=COMMAND_TIMEOUT)
            if done.returncode == 0:
                return candidate
    return None


class AccessibilityBus:
    """A private D-Bus session with the desktop's accessibility bus on it, as a screen
    reader's desktop has: programs started with env() report to it, and tree() reads
    a program's objects from it as a screen reader does."""

    def __init__(self, display):
        self.display = display
        self.address = None
        self.session = None
        self.launcher = None
        self.python = None

    def missing(self):
        """What the bus needs and the machine lacks."""
        missing = [t for t in ("dbus-daemon",) if shutil.which(t) is None]
        if not os.access(AT_SPI_BUS_LAUNCHER, os.X_OK):
            missing.append("at-spi2-core")
        self.python = atspi_python()
        if self.python is None:
            missing.append("python3-pyatspi")
        return missing

    def start(self):
        socket = os.path.join(self.display.workdir, "session-bus")
        self.address = "unix:path=" + socket
        log = open(os.path.join(self.display.workdir, "dbus.log"), "wb")
        try:
            self.session = start_process(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                          "--address=" + self.address], env=self.display.env(), log=log)
            wait_until(lambda: os.path.exists(socket) or self.session.poll() is not None, WINDOW_TIMEOUT,
                       "the D-Bus session to listen")
            if self.session.poll() is not None:
                raise HarnessError("the D-Bus session did not start (see %s)" % log.name)
            self.launcher = start_process([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=self.env(), log=log)
        finally:
            log.close()

    def stop(self):
        stop_process(self.launcher)
        stop_process(self.session)
        self.launcher = self.session = None

    def env(self):
        """The display's environment on this session, with Qt's accessibility bridge on."""
        env = dict(self.display.env())
        env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.pop("AT_SPI_BUS_ADDRESS", None)
        return env

    def tree(self, pid):
        """The program's accessibility tree (see atspi_tree.py), or None while it is not
        on the bus yet."""
        done = subprocess.run([self.python, ATSPI_TREE, str(pid)], env=self.env(), stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=COMMAND_TIMEOUT)
        if done.returncode != 0:
            raise HarnessError("reading the accessibility tree failed: %s"
                               % done.stderr.decode(errors="replace").strip()[-2000:])
        return json.loads(done.stdout.decode())


def start_bus(test_class, what):
    """Starts a bus on a test class's display, ended with the class; skips the class,
    saying that what needs it, when the machine lacks something for it."""
    bus = AccessibilityBus(test_class.display)
    missing = bus.missing()
    if missing:
        raise unittest.SkipTest("%s needs %s" % (what, ", ".join(missing)))
    test_class.addClassCleanup(bus.stop)
    bus.start()
    return bus


def walk(node):
    """Every object of an accessibility tree, depth first."""
    yield node
    for child in node["children"]:
        yield from walk(child)


def find_all(node, role=None, name=None):
    return [n for n in walk(node) if (role is None or n["role"] == role) and (name is None or n["name"] == name)]


def find_one(node, role=None, name=None):
    found = find_all(node, role, name)
    if len(found) != 1:
        raise AssertionError("expected one %s named %r in the accessibility tree, found %d"
                             % (role or "object", name, len(found)))
    return found[0]
