"""Runs the built program with command lines, as a person or a launcher would.

--help, --version and mistakes must be answered without any display. The toolkit's
options must reach the toolkit, and every option the program passes through must be
one that the toolkit really takes, with the number of values the program assumes:
toolkit_args_probe starts the toolkit's application object on an argument vector and
prints what the toolkit left over.

Environment:
  SRX_PROGRAM      path of the built srx8t-settings
  SRX_ARGS_PROBE   path of the built toolkit_args_probe
"""

import os
import shutil
import subprocess
import time
import unittest

XVFB_LAUNCHER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                             "scripts", "start-xvfb.sh")
PROGRAM = os.environ.get("SRX_PROGRAM", "")
PROBE = os.environ.get("SRX_ARGS_PROBE", "")
TIMEOUT = 60
# How long the program must keep running to count as started.
SETTLE_TIME = 2.0
# An argument after the options, which the toolkit must leave alone.
MARK = "after-the-options"


def environment_without_display(**extra):
    """The caller's environment with no display and no platform chosen."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(extra)
    return env


def run(command, env):
    return subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=TIMEOUT)


class ProgramOptions(unittest.TestCase):
    """The program's own answers, on a machine with no display at all."""

    def setUp(self):
        if not os.access(PROGRAM, os.X_OK):
            self.fail("SRX_PROGRAM does not name the built program: %r" % PROGRAM)

    def test_help_and_version_print_to_standard_output(self):
        for option, first_line in (("--help", r"Usage: srx8t-settings \[OPTION\]\.\.\."),
                                   ("-h", r"Usage: srx8t-settings \[OPTION\]\.\.\."),
                                   ("--version", r"srx8t-settings \d+\.\d+\.\d+")):
            with self.subTest(option=option):
                result = run([PROGRAM, option], environment_without_display())
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertRegex(result.stdout.splitlines()[0], "^%s$" % first_line)
                self.assertEqual(result.stderr, "")

    def test_a_mistake_gives_one_line_and_status_2(self):
        for arguments in (["--bogus"], ["-platform"], ["card.txt"], ["-platform", "offscreen", "-x"]):
            with self.subTest(arguments=arguments):
                result = run([PROGRAM] + arguments, environment_without_display())
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertRegex(result.stderr, r"^srx8t-settings: [^\n]+\n$")

    def test_no_window_system_gives_one_line_and_status_1(self):
        # No display at all, and one named that nobody serves.
        for extra in ({}, {"DISPLAY": ":97"}):
            with self.subTest(environment=extra):
                result = run([PROGRAM], environment_without_display(**extra))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                # Qt's own words on the cause may come first; the program's line ends it,
                # in place of Qt's abort.
                self.assertRegex(result.stderr.splitlines()[-1],
                                 r"^srx8t-settings: no window system could be reached \(DISPLAY=%s,"
                                 % extra.get("DISPLAY", ""))
                self.assertNotIn("Reinstalling", result.stderr)

    def test_toolkit_options_reach_the_toolkit(self):
        # With no display the program can start only if "-platform offscreen" reached
        # the toolkit; the other options must be accepted along the way.
        command = [PROGRAM, "-platform", "offscreen", "-reverse", "-qwindowtitle", "Card setup",
                   "--style=Fusion", "-qwindowgeometry", "900x700+20+20"]
        process = subprocess.Popen(command, env=environment_without_display(),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
        try:
            deadline = time.monotonic() + SETTLE_TIME
            while time.monotonic() < deadline and process.poll() is None:
                time.sleep(0.05)
            if process.poll() is not None:
                self.fail("the program ended with status %d:\n%s"
                          % (process.returncode, process.stdout.read()))
        finally:
            if process.poll() is None:
                process.terminate()
            process.communicate(timeout=TIMEOUT)


class XServer:
    """A private Xvfb, started on first use."""

    def __init__(self):
        self.process = None
        self.display = None

    def start(self):
        if self.process is not None:
            return self.display
        if shutil.which("Xvfb") is None:
            raise unittest.SkipTest("Xvfb is not installed (scripts/install-deps.sh installs it)")
        # The launcher becomes Xvfb and prints its display number once it takes
        # clients. The server is one for many short-lived clients, and it does not
        # reset when the last one leaves, which would drop a client connecting then.
        self.process = subprocess.Popen([XVFB_LAUNCHER, "640x480"], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        with self.process.stdout as output:
            number = output.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self.display

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait(timeout=TIMEOUT)
            self.process = None


class ToolkitOptions(unittest.TestCase):
    """Each option the program passes through is taken by the toolkit, on every
    platform or on X, together with exactly the values the program skips."""

    @classmethod
    def setUpClass(cls):
        if not os.access(PROBE, os.X_OK):
            raise AssertionError("SRX_ARGS_PROBE does not name the built probe: %r" % PROBE)
        cls.x_server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.x_server.stop()

    def options(self):
        result = run([PROBE, "--list"], environment_without_display())
        self.assertEqual(result.returncode, 0, result.stderr)
        options = []
        for line in result.stdout.splitlines():
            name, kind, *inline = line.split()
            options.append((name, kind == "value", inline == ["inline"]))
        self.assertTrue(options, "the probe listed no option")
        return options

    def left_over(self, platform, arguments, env):
        result = run([PROBE, "-platform", platform] + arguments + [MARK], env)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout.splitlines()

    def test_every_option_passed_through_is_taken_by_the_toolkit(self):
        for name, takes_value, inline in self.options():
            forms = ["-" + name, "--" + name]
            for form in forms + (["-%s=value" % name] if inline else []):
                with self.subTest(argument=form):
                    self.check_taken(name, form, takes_value and "=" not in form)

    def check_taken(self, name, form, separate_value):
        def arguments(platform, display):
            value = {"platform": platform, "display": display}.get(name, "value")
            return [form, value] if separate_value else [form]

        taken_everywhere = self.left_over(
            "offscreen", arguments("offscreen", ":0"), environment_without_display())
        if taken_everywhere == [MARK]:
            return
        # Options of the X platform only are left alone elsewhere; on X they go.
        display = self.x_server.start()
        on_x = self.left_over("xcb", arguments("xcb", display),
                              environment_without_display(DISPLAY=display))
        self.assertEqual(on_x, [MARK], "left over on X: %r; elsewhere: %r" % (on_x, taken_everywhere))


if __name__ == "__main__":
    unittest.main()
