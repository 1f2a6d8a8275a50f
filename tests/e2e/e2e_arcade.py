"""An arcade game: moves, score, the timed advance, back, and continuing it."""

import unittest

from e2e_case import GameCase
from harness import (FIRST_ADVANCE_AT_LEAST, FIRST_ADVANCE_AT_MOST, GAME_ATTEMPTS, SECOND_ADVANCE_AT_LEAST,
                     decode_save, encode_save)
from screens import shows_texts


class Arcade(GameCase):
    def test_play_leave_and_continue(self):
        panel = [(683, 150, " TIME "), (30, 54, "SCORE : 0"), (330, 54, "BEST : 7000")]
        # The first advance comes 70 frames into the game, the second 70 later.
        # Counted in the frames the game presents: the first key must reach it
        # before the first advance (it would crush the player in the bottom
        # row) and the leaving after that advance and before the second. A
        # machine too busy for that leaves the attempt undecided, and a new
        # game tries again.
        for _ in range(GAME_ATTEMPTS):
            game = self.start()
            self.to_menu(game)
            self.choose(game, 1)  # "NEW ARCADE GAME"
            chosen = game.presented_frames()
            game.wait_for(lambda s: shows_texts(s, "background0", panel), "the arcade screen")
            # rows 0..3 start empty: three steps up and one right are always made
            game.key("Up")
            if game.presented_frames() - chosen > FIRST_ADVANCE_AT_LEAST:
                game.stop()
                continue
            game.key("Up", "Up", "Right")
            game.wait_frames(chosen + FIRST_ADVANCE_AT_MOST - game.presented_frames())
            game.key("Escape")
            if game.presented_frames() - chosen >= SECOND_ADVANCE_AT_LEAST:
                game.stop()
                continue
            self.to_menu(game)
            break
        else:
            self.fail("no game was left between its first and second advance")
        left = game.read("autosave.tlvr")
        self.assertIsNotNone(left)
        saved = decode_save(left)
        self.assertEqual((saved["mode"], saved["running"]), (1, 1))
        self.assertEqual((saved["p0_x"], saved["p0_y"]), (1, 2), "moved to (1, 3), carried down once")
        self.assertEqual(saved["cell_1_2"], 255)
        self.assertEqual(saved["best1"], 7000)
        self.assertLess(saved["tick"], 70)

        # the saved game carries another best; continuing takes the table's
        # again. Left again before its next advance, the rest is as it was.
        saved["best1"] = 12345
        saved["tick"] = 70  # the most frames a game may have left before its next advance
        panel = [(30, 54, "SCORE : %d" % saved["score0"]), (330, 54, "BEST : 7000")]
        for _ in range(GAME_ATTEMPTS):
            game.write("autosave.tlvr", encode_save(saved))
            game.key("Return")  # "CONTINUE LAST GAME"
            chosen = game.presented_frames()
            game.wait_for(lambda s: shows_texts(s, "background0", panel), "the resumed game")
            game.key("Escape")
            left_before_advance = game.presented_frames() - chosen < FIRST_ADVANCE_AT_LEAST
            self.to_menu(game)
            if left_before_advance:
                break
        else:
            self.fail("no continued game was left before its next advance")
        resumed = decode_save(game.read("autosave.tlvr"))
        self.assertEqual(resumed["best1"], 7000)
        for name in ("p0_x", "p0_y", "p0_element", "score0", "mode"):
            self.assertEqual(resumed[name], saved[name], name)


if __name__ == "__main__":
    unittest.main()
