"""The real game without a window: SDL's dummy drivers and the game probe
(tests/package/game_probe.c) loaded into it, which pushes pad presses one a
frame, reports the first field and logs each frame's field. Used by the
desktop build's tests and the handheld packages' check under qemu."""

import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image

from screens import is_menu

# A bound for a stuck game, not the expected time.
WAIT_BOUND = 240

# The pad's buttons as the probe pushes them.
CONFIRM, DOWN, UP, LEFT, RIGHT = 0, 12, 11, 13, 14

# From the menu's first item: down to "NEW ARCADE GAME", then confirm.
NEW_ARCADE = [DOWN, CONFIRM]


class ProbedGame:
    """One start of the game in a working folder of its own, holding data/ and
    the given settings; command runs the game there with the probe loaded
    (native_probe: the probe for the host's loader, None when the command
    loads it itself, as an emulator does)."""

    def __init__(self, command, data, native_probe, config=None, env=None):
        self.dir = tempfile.mkdtemp(prefix="talvor-probe-")
        os.symlink(data, os.path.join(self.dir, "data"))
        if config is not None:
            with open(os.path.join(self.dir, "config.tlvr"), "w") as f:
                f.write(config)
        self.env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", PROBE_DISPLAY="1")
        self.env.update(env or {})
        self.env.pop("DISPLAY", None)
        if native_probe is not None:
            self.env["LD_PRELOAD"] = native_probe
            # a sanitized game's runtime comes after the probe in the load order
            self.env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
        self.proc = subprocess.Popen(command, cwd=self.dir, env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def path(self, name):
        return os.path.join(self.dir, name)

    def wait_file(self, name):
        end = time.monotonic() + WAIT_BOUND
        while not os.path.exists(self.path(name)):
            if self.proc.poll() is not None:
                raise AssertionError("the game ended with status %d" % self.proc.returncode)
            if time.monotonic() > end:
                raise AssertionError("no %s appeared" % name)
            time.sleep(0.05)

    def wait_menu(self):
        end = time.monotonic() + WAIT_BOUND
        while True:
            if self.proc.poll() is not None:
                raise AssertionError("the game ended with status %d" % self.proc.returncode)
            try:
                img = Image.open(self.path("display.bmp")).convert("RGB")
                s = max(1, img.width // 320)
                if is_menu(img.resize((320, 240), Image.NEAREST, box=(0, 0, 320 * s, 240 * s))):
                    return
            except (OSError, ValueError):
                pass
            if time.monotonic() > end:
                raise AssertionError("the main menu never showed")
            time.sleep(0.1)

    def press(self, buttons):
        """Hands the probe presses, one a frame ("-" for none)."""
        part = self.path("probe-press.part")
        with open(part, "w") as f:
            f.write(" ".join(str(b) for b in buttons))
        os.rename(part, self.path("probe-press"))

    def first_field(self):
        """From the menu: a new arcade game, and its field's picture as a hash."""
        self.wait_menu()
        self.press(NEW_ARCADE)
        self.wait_file("probe-field")
        with open(self.path("probe-field")) as f:
            return f.read().strip()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def first_fields(command, data, native_probe, starts, at_once, env=None):
    """The first field of each of that many starts, run at_once side by side."""
    fields = []
    env = dict(env or {}, PROBE_FIELD_AFTER="4")
    for first in range(0, starts, at_once):
        games = [ProbedGame(command, data, native_probe, env=env) for _ in range(min(at_once, starts - first))]
        try:
            fields += [g.first_field() for g in games]
        finally:
            for g in games:
                g.stop()
    return fields
