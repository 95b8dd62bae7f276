"""The window managers the end-to-end suite runs under, and how each one is started
on a bare virtual display.

SRX_E2E_WM names the one to use (default openbox). Each runs with a private
configuration folder, so that no user's settings change what the tests see, and
announces itself on the root window (_NET_SUPPORTING_WM_CHECK) once it manages the
display.
"""

import os
from collections import namedtuple

DEFAULT = "openbox"

# command: its command line; tools: the programs that must be installed to run it;
# close_box: where its default theme draws the close button of a title bar, as the
# distance of the button's middle left of the client area's right edge and above its
# top edge (the same for a maximised window, whose side borders may go); env: what it
# needs in its environment besides the display's; sets_work_area: whether it tells the
# work area (_NET_WORKAREA); where it does not, the work area is the whole screen;
# monitors_unsupported: why it cannot run the tests on a screen divided into monitors
# (RandR monitors made with xrandr --setmonitor), or None when it sees the monitors;
# monitors_seen_as_one: whether it takes such a screen for one wide screen, while the
# program sees its monitors (the two then disagree about where a maximised window goes).
WindowManager = namedtuple("WindowManager",
                           "name command tools close_box env sets_work_area monitors_unsupported monitors_seen_as_one",
                           defaults=({}, True, None, False))

WINDOW_MANAGERS = {
    "openbox": WindowManager("openbox", ["openbox", "--sm-disable"], ("openbox",), (10, 10)),
    # xfwm4 reads its settings through the xfconf daemon, which it reaches on a D-Bus
    # session bus; without one it gives up at start. dbus-run-session gives it a bus of
    # its own that ends with it. The compositor stays off: Xvfb has no GL.
    # xfwm4 4.18 takes the first monitor for the whole screen: its desktop is that
    # monitor's size, and it keeps every window inside it.
    "xfwm4": WindowManager("xfwm4", ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"],
                           ("dbus-run-session", "xfwm4"), (10, 14),
                           monitors_unsupported="it takes the first monitor for the whole screen and keeps windows "
                           "off the others"),
    "metacity": WindowManager("metacity", ["metacity", "--sm-disable", "--no-composite"], ("metacity",), (18, 19)),
    # icewm brings its task bar, which takes the bottom of the screen from the work area.
    "icewm": WindowManager("icewm", ["icewm"], ("icewm",), (12, 10)),
    # GNOME's window manager, as an X window manager; it too wants a D-Bus session.
    "mutter": WindowManager("mutter", ["dbus-run-session", "--", "mutter", "--x11", "--sm-disable"],
                            ("dbus-run-session", "mutter"), (16, 17),
                            monitors_unsupported="on Xvfb divided with xrandr --setmonitor it "
                            "keeps seeing one wide screen", monitors_seen_as_one=True),
    # KDE Plasma's, with its default decoration (Breeze) and without its compositor.
    # Without Plasma's panel it leaves _NET_WORKAREA unset. After a crash it starts
    # itself again, a second later, on whatever server then has its display number, and
    # takes over from the window manager there; it crashes when its X server goes while
    # it is still shutting down, so the display waits for it to end (stop_process).
    "kwin": WindowManager("kwin", ["dbus-run-session", "--", "kwin_x11"], ("dbus-run-session", "kwin_x11"), (20, 21),
                          {"KWIN_COMPOSE": "N"}, False,
                          "on Xvfb divided with xrandr --setmonitor it keeps seeing one wide screen", True),
}


# Scenarios that fail under one window manager through a fault of the program, not of
# the tests: (window manager, test as Class.method) -> the cause. They count as
# expected failures; once the program is fixed, the run fails with "unexpected
# success" until the entry goes. None is known today: every scenario passes under
# every window manager.
EXPECTED_FAILURES = {}


def expected_failure(wm_name, test_id):
    """The recorded cause when a test (its unittest id) is expected to fail under the
    window manager, else None."""
    return EXPECTED_FAILURES.get((wm_name, ".".join(test_id.split(".")[-2:])))


def selected():
    """The window manager that SRX_E2E_WM names; an unknown name is an error."""
    name = os.environ.get("SRX_E2E_WM") or DEFAULT
    if name not in WINDOW_MANAGERS:
        raise ValueError("SRX_E2E_WM=%s: known window managers are %s" % (name, ", ".join(sorted(WINDOW_MANAGERS))))
    return WINDOW_MANAGERS[name]


def environment(window_manager, base, config_dir):
    """The window manager's environment: the display's, with private configuration
    folders and without the accessibility bus that GTK window managers would start."""
    env = dict(base)
    for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                     ("XDG_DATA_HOME", "data"), ("ICEWM_PRIVCFG", "icewm")):
        path = os.path.join(config_dir, sub)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[var] = path
    env.update(window_manager.env)
    env["NO_AT_BRIDGE"] = "1"
    env["GSETTINGS_BACKEND"] = "memory"
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("SESSION_MANAGER", None)
    return env
