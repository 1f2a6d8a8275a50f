"""A long run of the real game, built with the sanitizers, under Xvfb: random
key presses (and mouse clicks while TOUCH is 1) across every screen and mode.

Afterwards: no life of the program crashed or printed a sanitizer report,
every file it wrote has its exact length and holds valid values, and its
resident memory did not grow after its first minute.

Usage: soak.py [minutes]   (TALVOR_BINARY, TALVOR_DATA as for the e2e tests)
SOAK_MEMORY=report only reports the memory figures: in a build with
AddressSanitizer they grow by design, because its quarantine keeps every
block freed (Xlib allocates and frees reply buffers every frame)."""

import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import Canvas, Game, Xvfb, canvas_box, decode_hof, decode_save, match  # noqa: E402
from screens import is_menu, menu_highlight  # noqa: E402

LIFE_SECONDS = 150        # a window close ends each life after this long
WARM_UP_SECONDS = 60      # memory is compared from the end of the first minute
RSS_SLACK_KB = 256        # page-granular noise allowed above the first minute's figure
SAMPLE_SECONDS = 2
SCREEN_SECONDS = 12       # how often the screen shown is looked at and counted
# The picture behind each kind of screen, told apart by the top strip of the display.
SCREEN_BACKGROUNDS = [("menu", "splash"), ("help, hall of fame or name entry", "help"),
                      ("arcade", "background0"), ("tactic", "background1"),
                      ("two players", "background2")]
SCREEN_BOX = canvas_box(0, 0, 800, 120)
EXIT_ITEM = 6
MENU_EXIT_BOX = (232, 285 + 36 * 6 - 4, 432, 285 + 36 * 6 + 36)  # canvas pixels, about "EXIT"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")

PAD_KEYS = ["Up", "Down", "Left", "Right"]
SECOND_PAD_KEYS = ["w", "a", "s", "d"]
BUTTON_KEYS = ["Return", "KP_Enter", "space", "Control_L", "Escape", "BackSpace", "Prior", "Next"]
TYPED_KEYS = list("abcxyzQRT0123") + ["period", "minus", "exclam"]

CELL_OK = {0, 254, 255} | {(a << 4) | b for a in range(4) for b in range(4) if a != b}
PATTERN_COUNT = 14
SAVE_ZERO_BYTES = [45, 97, 98, 99] + list(range(105, 112))


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def check_save(data):
    """Problems with a saved game's bytes, as a list of words."""
    if len(data) != 116:
        return ["autosave.tlvr is %d bytes" % len(data)]
    s = decode_save(data)
    bad = []
    if s["mode"] not in (1, 2):
        bad.append("mode %d" % s["mode"])
    if s["running"] not in (0, 1):
        bad.append("running %d" % s["running"])
    for p in range(2):
        ok_y = s["p%d_y" % p] <= 6 or (s["p%d_y" % p] == 255 and s["running"] == 0)
        if s["p%d_x" % p] > 4 or not ok_y or s["p%d_element" % p] > 3:
            bad.append("player %d at %d,%d carrying %d" % (p, s["p%d_x" % p], s["p%d_y" % p],
                                                           s["p%d_element" % p]))
    bad += ["cell %d,%d holds %d" % (c, r, s["cell_%d_%d" % (c, r)])
            for c in range(5) for r in range(7) if s["cell_%d_%d" % (c, r)] not in CELL_OK]
    if not -1 <= s["pattern"] < PATTERN_COUNT or s["pattern_row"] < -1:
        bad.append("pattern %d row %d" % (s["pattern"], s["pattern_row"]))
    if not 0 <= s["brooms"] <= 15 or s["message"] > 12 or s["score0"] < 0:
        bad.append("brooms %d message %d score %d" % (s["brooms"], s["message"], s["score0"]))
    if s["mode"] == 1 and not 18 <= s["tick_reload"] <= 70:
        bad.append("tick_reload %d" % s["tick_reload"])
    bad += ["byte %d is %d" % (i, data[i]) for i in SAVE_ZERO_BYTES if data[i]]
    return bad


def check_hof(data):
    if len(data) != 504:
        return ["hof.tlvr is %d bytes" % len(data)]
    bad = []
    for t, rows in enumerate(decode_hof(data)):
        scores = [score for _, score in rows]
        if scores != sorted(scores, reverse=True) or min(scores) < 0:
            bad.append("table %d scores %s" % (t, scores))
    for k in range(14):
        rec = data[36 * k:36 * k + 36]
        if rec[29] != 0 or rec[30] or rec[31] or any(not 32 <= b <= 126 for b in rec[:29]):
            bad.append("record %d bytes %r" % (k, rec[:32]))
    return bad


class Soak:
    def __init__(self, minutes, seed):
        self.minutes = minutes
        self.rng = random.Random(seed)
        self.seed = seed
        self.work = tempfile.mkdtemp(prefix="talvor-soak-")
        self.logs = tempfile.mkdtemp(prefix="talvor-soak-logs-")
        os.symlink(os.environ["TALVOR_DATA"], os.path.join(self.work, "data"))
        self.xvfb = Xvfb()
        self.lives = []
        self.failures = []
        self.actions = {"keys": 0, "holds": 0, "clicks": 0, "exit_avoided": 0}
        self.game = None
        self.judge_memory = os.environ.get("SOAK_MEMORY", "judge") != "report"
        self.label = os.environ.get("SOAK_LABEL", "soak")
        self.screens = {}
        self.backgrounds = [(name, Canvas(pic).display()) for name, pic in SCREEN_BACKGROUNDS]

    # ---- one life of the program ----

    def start(self, touch):
        with open(os.path.join(self.work, "config.tlvr"), "w") as f:
            f.write("SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=%d\n" % touch)
        n = len(self.lives)
        err = open(os.path.join(self.logs, "life%03d.err" % n), "w")
        # screenshots go beside the logs, not into the game's folder
        game = Game(self.xvfb, folder=self.work, stderr=err, shots=self.logs)
        life = {"n": n, "touch": touch, "start": time.time(), "rss": [], "err": err.name,
                "how": None, "status": None}
        self.lives.append(life)
        self.game = game
        try:
            game.find_window(timeout=60)
        except AssertionError as e:
            life["how"] = "refused"
            life["seconds"] = time.time() - life["start"]
            game.stop()  # its home folder goes; the work folder stays
            self.failures.append("life %d did not start: %s; see %s" % (n, e, life["err"]))
            return None
        return life

    def end(self, life, how):
        proc = self.game.proc
        if proc.poll() is None and how in ("closed", "stalled"):
            proc.send_signal(signal.SIGTERM)  # SDL turns it into a window close
            try:
                proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                how = "hung"
                proc.kill()
                proc.wait()
        life["how"] = how
        life["status"] = proc.returncode
        life["seconds"] = time.time() - life["start"]
        self.game.stop()  # its home folder goes; the work folder stays
        with open(life["err"], errors="replace") as f:
            err = f.read()
        marks = [m for m in SANITIZER_MARKS if m in err]
        if marks or proc.returncode != 0 or how == "hung":
            self.failures.append("life %d ended %s with status %s%s; see %s" % (
                life["n"], how, proc.returncode, " and a sanitizer report" if marks else "",
                life["err"]))
        self.check_files(life)
        self.check_memory(life)

    def check_files(self, life):
        for name in sorted(os.listdir(self.work)):
            if name in ("data", "config.tlvr"):
                continue
            with open(os.path.join(self.work, name), "rb") as f:
                data = f.read()
            if name == "autosave.tlvr":
                bad = check_save(data)
            elif name == "hof.tlvr":
                bad = check_hof(data)
            else:
                bad = ["a file the game should not write"]
            life.setdefault("files", {})[name] = len(data)
            for b in bad:
                self.failures.append("after life %d, %s: %s" % (life["n"], name, b))

    def check_memory(self, life):
        samples = [(t, kb) for t, kb in life["rss"] if kb]
        after = [kb for t, kb in samples if t >= WARM_UP_SECONDS]
        life["rss_first_minute"] = after[0] if after else None
        life["rss_max_after"] = max(after) if after else None
        life["rss_last"] = after[-1] if after else None
        if after and max(after) > after[0] + RSS_SLACK_KB and self.judge_memory:
            self.failures.append("life %d: resident memory grew from %d kB at %d s to %d kB" % (
                life["n"], after[0], WARM_UP_SECONDS, max(after)))

    def keep_smaps(self, life):
        """The memory map at the end of the first minute and at the last sample, to tell what grew."""
        t = life["rss"][-1][0]
        name = "baseline" if t < WARM_UP_SECONDS + SAMPLE_SECONDS and t >= WARM_UP_SECONDS else "last"
        if name == "baseline" or t >= WARM_UP_SECONDS:
            try:
                shutil.copy("/proc/%d/smaps" % self.game.proc.pid,
                            os.path.join(self.logs, "life%03d.smaps.%s" % (life["n"], name)))
            except OSError:
                pass

    def count_screen(self):
        shot = self.game.shot()
        scores = [(match(shot, expected, SCREEN_BOX), name) for name, expected in self.backgrounds]
        score, name = max(scores)
        name = name if score > 0.5 else "other (logo, milestone map)"
        self.screens[name] = self.screens.get(name, 0) + 1

    # ---- the player ----

    def menu_shows_exit(self):
        shot = self.game.shot()
        return is_menu(shot) and menu_highlight(shot) == EXIT_ITEM

    def confirm_or_avoid_exit(self, key):
        """Confirm, unless the menu stands on EXIT: then mostly step off it."""
        if self.menu_shows_exit() and self.rng.random() < 0.95:
            self.actions["exit_avoided"] += 1
            key = "Up"
        self.game.xdo("key", key)

    def click(self):
        x, y = self.rng.randrange(800), self.rng.randrange(600)
        x1, y1, x2, y2 = MENU_EXIT_BOX
        if x1 <= x <= x2 and y1 <= y <= y2 and self.menu_shows_exit() and self.rng.random() < 0.95:
            self.actions["exit_avoided"] += 1
            return
        self.game.click(x, y)
        self.actions["clicks"] += 1

    def act(self, touch):
        r = self.rng.random()
        g = self.game
        if touch and r < 0.12:
            self.click()
            return
        if r < 0.17:
            key = self.rng.choice(PAD_KEYS + SECOND_PAD_KEYS)
            g.xdo("keydown", key)
            time.sleep(self.rng.uniform(0.1, 0.7))  # held: the stick repeats
            g.xdo("keyup", key)
            self.actions["holds"] += 1
            return
        if r < 0.55:
            key = self.rng.choice(PAD_KEYS)
        elif r < 0.62:
            key = self.rng.choice(SECOND_PAD_KEYS)
        elif r < 0.88:
            key = self.rng.choice(BUTTON_KEYS)
        else:
            key = self.rng.choice(TYPED_KEYS)
        if key in ("Return", "KP_Enter"):
            self.confirm_or_avoid_exit(key)
        else:
            g.xdo("key", key)
        self.actions["keys"] += 1

    def play(self, life, touch, end):
        """One life played until the game ends or its time is up: how it ended."""
        last_sample = 0
        last_screen = time.time()
        while True:
            now = time.time()
            if self.game.proc.poll() is not None:
                return "exit"  # EXIT from the menu, or a crash
            if now - last_sample >= SAMPLE_SECONDS:
                life["rss"].append((now - life["start"], rss_kb(self.game.proc.pid)))
                last_sample = now
                self.keep_smaps(life)
            if now - last_screen >= SCREEN_SECONDS:
                self.count_screen()
                last_screen = now
            if now - life["start"] >= LIFE_SECONDS or now >= end:
                return "closed"
            self.act(touch)
            time.sleep(self.rng.uniform(0.02, 0.12))

    def run(self):
        end = time.time() + 60 * self.minutes
        touch = 0
        while time.time() < end:
            life = self.start(touch)
            if life is None:
                break
            try:
                how = self.play(life, touch, end)
            except subprocess.TimeoutExpired as e:
                # a screenshot or a key that never came back fails this life; the
                # window close that ends it still tells whether the game itself answers
                how = "stalled"
                self.failures.append("life %d: %s did not come back in %d s; see %s" % (
                    life["n"], " ".join(e.cmd[:2]), e.timeout, life["err"]))
            self.end(life, how)
            touch = 1 - touch

    def report(self):
        total = sum(l["seconds"] for l in self.lives)
        print(self.label + ": seed %d, %.1f minutes of play in %d lives (%d ended by EXIT, %d by a window close)"
              % (self.seed, total / 60, len(self.lives),
                 sum(l["how"] == "exit" for l in self.lives),
                 sum(l["how"] == "closed" for l in self.lives)))
        print(self.label + ": %(keys)d key taps, %(holds)d held keys, %(clicks)d clicks, "
              "%(exit_avoided)d confirms kept off EXIT" % self.actions)
        print(self.label + ": screens seen at %d s intervals: %s" % (SCREEN_SECONDS, ", ".join(
            "%s %d" % kv for kv in sorted(self.screens.items()))))
        if self.failures:
            print(self.label + ": logs and memory maps in " + self.logs)
            print(self.label + ": the game's folder " + self.work)
        for l in self.lives:
            print("  life %d: TOUCH=%d, %.0f s, ended %s, status %s, VmRSS at 1 min %s kB, "
                  "max after %s kB, last %s kB, files %s" % (
                      l["n"], l["touch"], l["seconds"], l["how"], l["status"],
                      l.get("rss_first_minute"), l.get("rss_max_after"), l.get("rss_last"),
                      l.get("files", {})))
            print("    VmRSS kB every 30 s: " + " ".join(
                str(kb) for t, kb in l["rss"][::max(1, 30 // SAMPLE_SECONDS)]))
        for f in self.failures:
            print(self.label + " FAIL: " + f)
        print(self.label + ": memory %s" % ("judged" if self.judge_memory else "reported only"))
        print(self.label + ": %s" % ("FAILED" if self.failures else "passed"))
        if not self.failures:
            # a passing run leaves nothing behind; a failing one keeps what shows why
            shutil.rmtree(self.work, ignore_errors=True)
            shutil.rmtree(self.logs, ignore_errors=True)
        return 1 if self.failures else 0


def main():
    minutes = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    seed = int(os.environ.get("SOAK_SEED", str(int(time.time()))))
    soak = Soak(minutes, seed)
    print(soak.label + ": display " + soak.xvfb.display, flush=True)
    try:
        soak.run()
    finally:
        if soak.game and soak.game.proc and soak.game.proc.poll() is None:
            soak.game.proc.kill()
            soak.game.proc.wait()
        soak.xvfb.stop()
    return soak.report()


if __name__ == "__main__":
    sys.exit(main())
