"""The game's random numbers in the real binary, without a window: a seed
deals the same game whether sound and music play or not, and starts deal
different games."""

import os
import random
import time
import unittest

from probe import CONFIRM, DOWN, LEFT, NEW_ARCADE, RIGHT, UP, WAIT_BOUND, ProbedGame, first_fields

BINARY = os.environ["TALVOR_BINARY"]
DATA = os.environ["TALVOR_DATA"]
PROBE = os.environ["TALVOR_PROBE"]

SOUND_ON = "SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=0\n"
SOUND_OFF = "SOUND=0\nMUSIC=0\nFULLSCREEN=0\nTOUCH=0\n"
# The audio mixed as fast as the machine can, so tracks end within a game.
FAST_AUDIO = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": os.devnull, "SDL_DISKAUDIODELAY": "0"}
SAME_GAME = {"PROBE_FAST_CLOCK": "1", "PROBE_FIXED_SEED": "1"}
# Real microseconds each game millisecond takes, tried in turn when a busy
# machine mixed too little music for several tracks to end within the game.
SLEEPS_US = (100, 400, 1600)
TRACKS_IN_GAME = 4  # the game's first track and at least three changes

# Presses of a whole arcade game: moves at random, a confirm now and then,
# which the name entry at its end takes; then nothing.
PLAY_FRAMES = 6000


def arcade_script():
    rng = random.Random(26)
    script = list(NEW_ARCADE)
    for i in range(PLAY_FRAMES):
        if i % 40 == 39:
            script.append(CONFIRM)
        else:
            script.append(rng.choice([UP, DOWN, LEFT, RIGHT, UP, "-", "-"]))
    return script


def read_log(path):
    """Each frame's field hash, the frames where a track started and where the tables were written."""
    fields, music, hof = {}, [], None
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) < 2:
                continue  # the line being written when the game was stopped
            frame = int(words[0])
            if words[1] == "music":
                music.append(frame)
            elif words[1] == "wrote" and words[2:] == ["hof.tlvr"] and hof is None:
                hof = frame
            elif len(words) == 2:
                fields[frame] = words[1]
    return fields, music, hof


class SameSeed(unittest.TestCase):
    def play(self, config, env):
        log = os.path.join(os.environ.get("TMPDIR", "/tmp"), "talvor-probe-%d-%d.log" % (os.getpid(), time.time_ns()))
        self.addCleanup(lambda: os.path.exists(log) and os.remove(log))
        game = ProbedGame([BINARY], DATA, PROBE, config=config, env=dict(env, PROBE_LOG=log, **SAME_GAME))
        self.addCleanup(game.stop)
        game.wait_menu()
        game.press(arcade_script())
        end = time.monotonic() + WAIT_BOUND
        while True:
            fields, music, hof = read_log(log) if os.path.exists(log) else ({}, [], None)
            if hof is not None and max(fields, default=0) > hof + 10:
                break
            self.assertIsNone(game.proc.poll(), "the game ended")
            self.assertLess(time.monotonic(), end, "the game was not over after %d frames" % len(fields))
            time.sleep(0.2)
        game.stop()
        return read_log(log)

    def test_music_and_sound_leave_the_field_alone(self):
        quiet, quiet_music, quiet_end = self.play(SOUND_OFF, {})
        self.assertEqual(quiet_music, [], "no track plays with MUSIC=0")
        for sleep_us in SLEEPS_US:
            loud, loud_music, loud_end = self.play(SOUND_ON, dict(FAST_AUDIO, PROBE_SLEEP_US=str(sleep_us)))
            tracks_in_game = [f for f in loud_music if loud_end is not None and f < loud_end]
            if len(tracks_in_game) >= TRACKS_IN_GAME:
                break
        self.assertGreaterEqual(len(tracks_in_game), TRACKS_IN_GAME, "the first track and several changes while the game ran")
        self.assertEqual(loud_end, quiet_end, "the game ended on the same frame")
        # from the game's first frame on: the menu's own frames before it wave its highlight
        # on from where the menu was when the presses came
        play = range(len(NEW_ARCADE) + 1, quiet_end)
        differing = [f for f in play if quiet.get(f) != loud.get(f)]
        self.assertEqual(differing[:5], [], "the fields of %d of %d frames differ" % (len(differing), len(play)))


class Starts(unittest.TestCase):
    def test_twenty_starts_deal_nineteen_fields_or_more(self):
        # on the probe's clock every start-up takes the same time, as on a device
        # that starts alike each time: the clock alone would deal one game
        fields = first_fields([BINARY], DATA, PROBE, starts=20, at_once=5, env={"PROBE_FAST_CLOCK": "1"})
        self.assertEqual(len(fields), 20)
        self.assertGreaterEqual(len(set(fields)), 19, "%d different first fields: %s" % (len(set(fields)), fields))


if __name__ == "__main__":
    unittest.main()
