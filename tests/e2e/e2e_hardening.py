"""The real game against a hostile folder, signals and a missing display:
special files where its files belong, links planted at its temporary files,
a hang-up or quit from the terminal, and no graphical display at all."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

from e2e_case import GameCase
from harness import BINARY, SOURCE_DATA, Game, decode_hof, decode_save, empty_save
from screens import is_menu, menu_highlight, shows_texts

ARCADE_PANEL = [(683, 150, " TIME "), (30, 54, "SCORE : 0")]
SPARSE_BYTES = 2 << 30


def fifo(path):
    os.mkfifo(path)


def zero_device(path):
    os.symlink("/dev/zero", path)


def sparse(path):
    with open(path, "wb") as f:
        f.truncate(SPARSE_BYTES)


class Hardening(GameCase):
    def start_with(self, planted):
        """The game started in a folder where planted[name](path) made each file."""
        game = Game(self.xvfb, start=False)
        self.addCleanup(game.stop)
        for name, make in planted.items():
            make(os.path.join(game.dir, name))
        game.launch()
        game.find_window()
        return game

    def test_special_files_read_as_missing_without_waiting(self):
        cases = [
            {"config.tlvr": fifo, "hof.tlvr": zero_device, "autosave.tlvr": zero_device},
            {"hof.tlvr": fifo, "autosave.tlvr": sparse},
        ]
        for planted in cases:
            with self.subTest(planted=sorted(planted)):
                game = self.start_with(planted)
                self.to_menu(game)
                game.key("Return")  # "CONTINUE LAST GAME": refused, the menu stays
                game.key("Down")
                self.highlight(game, 1)  # the game answers at once after the refusal
                game.stop()

    def play_arcade(self, game):
        self.to_menu(game)
        self.choose(game, 1)  # "NEW ARCADE GAME"
        game.wait_for(lambda s: shows_texts(s, "background0", ARCADE_PANEL), "the arcade screen")

    def test_hang_up_and_quit_save_the_game_and_a_broken_pipe_is_ignored(self):
        # a lower signal number is delivered first: a SIGPIPE that killed would end it before the quit
        cases = [(signal.SIGHUP,), (signal.SIGPIPE, signal.SIGQUIT)]
        for signals in cases:
            with self.subTest(signals=[s.name for s in signals]):
                game = self.start_with({})
                self.play_arcade(game)
                victim = os.path.join(game.dir, "victim")
                with open(victim, "wb") as f:
                    f.write(b"keep me")
                for name in ("autosave.tlvr.tmp", "hof.tlvr.tmp"):
                    os.symlink("victim", os.path.join(game.dir, name))
                for sig in signals:
                    game.proc.send_signal(sig)
                self.assertEqual(game.wait_exit(), 0)
                self.assertFalse(os.path.islink(os.path.join(game.dir, "autosave.tlvr")))
                saved = decode_save(game.read("autosave.tlvr"))
                self.assertEqual((saved["mode"], saved["running"]), (1, 1))
                with open(victim, "rb") as f:
                    self.assertEqual(f.read(), b"keep me", "nothing is written through a planted link")
                game.stop()

    def test_a_lost_display_saves_what_a_closed_window_saves(self):
        # xdotool's windowkill cuts the game's connection to the X server
        game = self.start_with({})
        self.play_arcade(game)
        game.xdo("windowkill", game.window)
        game.wait_exit()
        saved = decode_save(game.read("autosave.tlvr") or bytes(116))
        self.assertEqual((saved["mode"], saved["running"]), (1, 1), "the running game was saved")
        game.stop()

        # a finished game, its message still up: its score reaches the tables
        save = empty_save(p0_x=2, p0_y=0, tick=1, score0=1500, cell_2_1=254)
        game = Game(self.xvfb, save=save)
        self.addCleanup(game.stop)
        game.find_window()
        self.to_menu(game)
        game.key("Return")  # "CONTINUE LAST GAME"
        game.wait_for(lambda s: shows_texts(s, "background0", [(330, 54, "BEST : 7000")]), "the ended game")
        game.xdo("windowkill", game.window)
        game.wait_exit()
        self.assertIsNotNone(game.read("hof.tlvr"), "the tables were written")
        self.assertEqual(decode_hof(game.read("hof.tlvr"))[0][6], (" " * 29, 1500))


class NoDisplay(unittest.TestCase):
    def folder(self):
        d = tempfile.mkdtemp(prefix="talvor-e2e-")
        os.symlink(SOURCE_DATA, os.path.join(d, "data"))
        self.addCleanup(subprocess.run, ["rm", "-rf", d])
        return d

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
        env.update(extra)
        return env

    def test_without_a_display_one_line_and_the_start_up_status(self):
        run = subprocess.run([BINARY], cwd=self.folder(), env=self.env(SDL_AUDIODRIVER="dummy"),
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(run.returncode, 255)
        self.assertEqual(run.stdout, b"", "nothing drawn in the terminal")
        lines = run.stderr.decode(errors="replace").splitlines()
        self.assertTrue(lines and "no graphical display" in lines[0], lines[:3])
        if not any("Sanitizer" in line for line in lines):
            self.assertEqual(len(lines), 1, lines)

    def test_a_video_driver_chosen_by_the_player_still_wins(self):
        d = self.folder()
        audio = os.path.join(d, "audio.raw")
        proc = subprocess.Popen([BINARY], cwd=d, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                env=self.env(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="disk",
                                             SDL_DISKAUDIOFILE=audio, SDL_DISKAUDIODELAY="23"))
        self.addCleanup(proc.kill)
        end = time.time() + 60
        # the sound device opens after the display: its output growing shows the game is up
        while not (os.path.exists(audio) and os.path.getsize(audio) > 0):
            self.assertIsNone(proc.poll(), "the game ended at start-up")
            self.assertLess(time.time(), end, "the game did not come up")
            time.sleep(0.1)
        proc.send_signal(signal.SIGTERM)
        self.assertEqual(proc.wait(timeout=30), 0)


if __name__ == "__main__":
    unittest.main()
