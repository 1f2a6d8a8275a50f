"""The test harnesses themselves: the display server on a number no other
server holds, and the soak reporting a game that would not start."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness import Xvfb, display_in_use

SOAK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "soak", "soak.py")


def free_numbers(start, count):
    found = []
    n = start
    while len(found) < count:
        if not display_in_use(n):
            found.append(n)
        n += 1
    return found


def plant_lock(n):
    """A lock file for display n as a server starting there holds it, before its socket exists."""
    fd = os.open("/tmp/.X%d-lock" % n, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)


def servers_on(display):
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if args and args[0].endswith(b"Xvfb") and display.encode() in args:
            found.append(int(pid))
    return found


class Harness(unittest.TestCase):
    def test_display_held_by_another_server_is_left_alone(self):
        # the lowest free number is where a server left to choose goes first
        lowest, other = free_numbers(0, 2)
        plant_lock(lowest)
        self.addCleanup(os.remove, "/tmp/.X%d-lock" % lowest)
        xvfb = Xvfb()
        self.addCleanup(xvfb.stop)
        self.assertNotEqual(xvfb.display, ":%d" % lowest)
        with open("/tmp/.X%s-lock" % xvfb.display[1:]) as f:
            self.assertEqual(int(f.read().strip()), xvfb.proc.pid, "the server holds its own display")
        second = Xvfb(numbers=[lowest, other])
        self.addCleanup(second.stop)
        self.assertEqual(second.display, ":%d" % other)

    def test_soak_reports_a_game_that_will_not_start_and_stops_its_server(self):
        folder = tempfile.mkdtemp(prefix="talvor-e2e-")
        self.addCleanup(shutil.rmtree, folder, True)
        fake = os.path.join(folder, "refusing-game")
        with open(fake, "w") as f:
            f.write("#!/bin/sh\nexit 255\n")  # a start-up that fails every time
        os.chmod(fake, 0o755)
        env = dict(os.environ, TALVOR_BINARY=fake, SOAK_SEED="1")
        run = subprocess.run([sys.executable, SOAK, "0.5"], env=env, capture_output=True, text=True,
                             timeout=240)
        for made in re.findall(r"(?:logs and memory maps in|the game's folder) (\S+)", run.stdout):
            self.addCleanup(shutil.rmtree, made, True)
        self.assertNotIn("Traceback", run.stderr)
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("did not start", run.stdout)
        display = re.search(r"display (:\d+)", run.stdout).group(1)
        self.assertEqual(servers_on(display), [], "the soak's display server is stopped")


if __name__ == "__main__":
    unittest.main()
