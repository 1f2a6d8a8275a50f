"""An arcade game: moves, score, the timed advance, back, and continuing it."""

import time
import unittest

from e2e_case import GameCase
from harness import decode_save, encode_save
from screens import shows_texts


class Arcade(GameCase):
    def test_play_leave_and_continue(self):
        game = self.start()
        self.to_menu(game)
        self.choose(game, 1)  # "NEW ARCADE GAME"
        panel = [(683, 150, " TIME "), (30, 54, "SCORE : 0"), (330, 54, "BEST : 7000")]
        game.wait_for(lambda s: shows_texts(s, "background0", panel), "the arcade screen")
        # rows 0..3 start empty: three steps up and one right are always made
        game.key("Up", "Up", "Up", "Right")
        # The first advance comes after 70 frames; it shows in the saved game,
        # so leave and continue until it has come, however slow the frames are.
        while True:
            time.sleep(1)
            game.key("Escape")
            self.to_menu(game)
            left = game.read("autosave.tlvr")
            self.assertIsNotNone(left)
            saved = decode_save(left)
            if saved["p0_y"] != 3:
                break
            game.key("Return")  # "CONTINUE LAST GAME"
            game.wait_for(lambda s: shows_texts(s, "background0", panel[:1]), "the resumed game")
        self.assertEqual((saved["mode"], saved["running"]), (1, 1))
        self.assertEqual((saved["p0_x"], saved["p0_y"]), (1, 2), "moved to (1, 3), carried down once")
        self.assertEqual(saved["cell_1_2"], 255)
        self.assertEqual(saved["best1"], 7000)
        self.assertLess(saved["tick"], 70)

        # the saved game carries another best; continuing takes the table's again
        saved["best1"] = 12345
        game.write("autosave.tlvr", encode_save(saved))
        game.key("Return")  # "CONTINUE LAST GAME"
        panel = [(30, 54, "SCORE : %d" % saved["score0"]), (330, 54, "BEST : 7000")]
        game.wait_for(lambda s: shows_texts(s, "background0", panel), "the resumed game")
        game.key("Escape")
        self.to_menu(game)
        resumed = decode_save(game.read("autosave.tlvr"))
        self.assertEqual(resumed["best1"], 7000)
        for name in ("p0_x", "p0_y", "p0_element", "score0", "mode"):
            self.assertEqual(resumed[name], saved[name], name)


if __name__ == "__main__":
    unittest.main()
