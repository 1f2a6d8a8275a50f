"""The tactic budget and both players' keys in a two-player match."""

import unittest

from e2e_case import GameCase
from harness import FIRST_ADVANCE_AT_LEAST, GAME_ATTEMPTS, Canvas, canvas_box, decode_save, match, picture


class Modes(GameCase):
    def test_tactic_advances_after_its_budget(self):
        game = self.start()
        self.to_menu(game)
        self.choose(game, 2)  # "NEW TACTIC GAME"
        # the first tactic game of a run advances at once and gives two moves
        game.key("Up", "Up", gap=0.3)
        game.key("Escape")
        self.to_menu(game)
        saved = decode_save(game.read("autosave.tlvr"))
        self.assertEqual(saved["mode"], 2)
        self.assertEqual(saved["p0_y"], 1, "two steps up, then carried down by the advance")
        self.assertEqual(saved["moves_left"], 2)

    def test_two_players_move_with_their_own_keys(self):
        def marker_at(shot, p, x, y):
            left, top = 102 + 128 * x, 463 - 64 * y
            c = Canvas("background2")
            c.blit("marker%d" % p, left, top)
            w, h = picture("marker%d" % p).size
            return match(shot, c.display(), canvas_box(left, top, left + w, top + h)) > 0.9

        def bottom_row(shot):
            return marker_at(shot, 0, 0, 0) and marker_at(shot, 1, 4, 0)

        def one_row_up(shot):
            return marker_at(shot, 0, 0, 1) and marker_at(shot, 1, 4, 1)

        # The first advance comes 70 frames into a match and crushes whoever
        # still stands in the bottom row, so the keys and the shot that shows
        # them must come within those frames. A machine too busy for that
        # leaves the attempt undecided, and a new game tries again.
        for _ in range(GAME_ATTEMPTS):
            game = self.start()
            self.to_menu(game)
            self.choose(game, 3)  # "MULTIPLAYER"
            advance = game.presented_frames() + FIRST_ADVANCE_AT_LEAST
            # the game clears its input as it starts: no key before it shows
            if not game.shot_before(bottom_row, advance):
                game.stop()
                continue
            game.key("Up", "w", gap=0)
            if game.shot_before(one_row_up, advance):
                game.key("Escape")
                self.to_menu(game)
                self.assertIsNone(game.read("autosave.tlvr"), "a match is never saved")
                return
            game.stop()
        self.fail("no match showed both players a row up before its first advance")


if __name__ == "__main__":
    unittest.main()
