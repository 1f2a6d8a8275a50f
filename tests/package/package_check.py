"""The check of one handheld package under emulation (tools/package-handheld):
its game, started by its launcher with SDL's dummy drivers and the display
saver loaded, shows the main menu; then a power-off: "CONTINUE LAST GAME"
resumes a planted arcade game, SIGTERM arrives, and the game ends with
status 0 within 200 ms, the saved game rewritten with that game.
Usage: package_check.py E2E_FOLDER PACKAGE_FOLDER FAMILY"""

import os
import signal
import subprocess
import sys
import time

e2e, pkg, family = sys.argv[1:4]
sys.path.insert(0, e2e)
from PIL import Image  # noqa: E402
from harness import decode_save, empty_save, encode_save  # noqa: E402
from screens import is_menu, shows_texts  # noqa: E402

POWER_OFF_MS = 200
STUCK_S = 180  # a bound for a stuck game, not the expected time
PLANTED = empty_save(score0=1230, best1=0)
PANEL = [(683, 150, " TIME "), (30, 54, "SCORE : 1230")]
shot_path = os.path.join(pkg, "display.bmp")
save_path = os.path.join(pkg, "autosave.tlvr")


def fail(message):
    print(f"The {family} package {message}")
    sys.exit(1)


def wait_for(game, shows, what):
    """Until the saved display shows it; the game must still run."""
    deadline = time.monotonic() + STUCK_S
    while time.monotonic() < deadline:
        if game.poll() is not None:
            fail(f"ended (status {game.returncode}) before it showed {what}")
        try:
            if shows(Image.open(shot_path).convert("RGB")):
                return
        except (OSError, ValueError):
            pass
        time.sleep(0.1)
    fail(f"did not show {what} under emulation")


with open(save_path, "wb") as f:
    f.write(encode_save(PLANTED))
planted_inode = os.stat(save_path).st_ino
env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
game = subprocess.Popen([os.path.join(pkg, "talvor")], cwd="/", env=env)
try:
    wait_for(game, is_menu, "the main menu")
    print(f"The {family} package ran under emulation and showed the main menu.")
    # The display saver presses button 0 (confirm) once this appears.
    open(os.path.join(pkg, "press.confirm"), "w").close()
    wait_for(game, lambda shot: shows_texts(shot, "background0", PANEL), "the continued game")
    sent = time.monotonic()
    game.send_signal(signal.SIGTERM)
    try:
        status = game.wait(timeout=STUCK_S)
    except subprocess.TimeoutExpired:
        fail("kept running after SIGTERM")
    took_ms = (time.monotonic() - sent) * 1000
finally:
    if game.poll() is None:
        game.kill()
        game.wait()

if status != 0:
    fail(f"ended with status {status} after SIGTERM")
with open(save_path, "rb") as f:
    data = f.read()
if len(data) != 116 or os.stat(save_path).st_ino == planted_inode:
    fail(f"did not write the saved game at the power-off ({len(data)} bytes)")
saved = decode_save(data)
kept = {k: saved[k] for k in ("mode", "running", "score0", "p0_x", "p0_y", "p0_element")}
want = {k: PLANTED[k] for k in kept}
if kept != want or saved["best1"] != 7000:
    fail(f"saved {kept} (best {saved['best1']}) at the power-off, not the game {want} (best 7000)")
print(f"The {family} package saved the running game and ended with status 0 {took_ms:.0f} ms after SIGTERM"
      f" (goal at most {POWER_OFF_MS} ms).")
if took_ms > POWER_OFF_MS:
    fail(f"took {took_ms:.0f} ms to end after SIGTERM, more than {POWER_OFF_MS} ms")
