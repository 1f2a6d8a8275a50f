"""Start-up with a picture or the help text missing, and the touch setting."""

import unittest

from e2e_case import GameCase
from harness import Game
from screens import is_hof, menu_highlight, is_menu


class Files(GameCase):
    def test_missing_picture_ends_start_up(self):
        game = Game(self.xvfb, remove=["graphics/cursor1.png"])
        self.addCleanup(game.stop)
        self.assertEqual(game.wait_exit(), 255)
        self.assertEqual(game.files(), [])

    def test_missing_help_text_still_starts(self):
        game = self.start(remove=["text/help.txt"])
        self.to_menu(game)

    def test_touch_highlights_then_chooses(self):
        game = self.start(config="SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=1\n")
        self.to_menu(game)
        self.highlight(game, 0)
        game.click((232 + 426) // 2, (430 + 457) // 2)  # "HALL OF FAME"
        self.highlight(game, 4)
        game.click((232 + 426) // 2, (430 + 457) // 2)
        game.wait_for(is_hof, "the hall of fame")


if __name__ == "__main__":
    unittest.main()
