"""Start-up, the menu, help, the hall of fame and "EXIT", as a player sees them."""

import time
import unittest

from e2e_case import GameCase
from screens import help_top, is_black, is_hof, is_menu


class Screens(GameCase):
    def test_menu_help_hall_of_fame_and_exit(self):
        game = self.start()
        self.assertFalse(is_menu(game.shot()), "the logo comes before the menu")
        self.to_menu(game)
        self.highlight(game, 0)
        game.key("Up")
        self.highlight(game, 6)  # wraps to "EXIT"
        game.key("Down")
        self.highlight(game, 0)

        self.choose(game, 5)  # "HELP"
        game.wait_for(lambda s: help_top(s, [0, 1]) == 0, "help from its top")
        game.key("Down")
        game.wait_for(lambda s: help_top(s, [0, 1, 2]) == 1, "help one line down")
        game.key("Next")
        game.wait_for(lambda s: help_top(s, [1, 10, 11]) == 10, "help a page down")
        game.key("Up")
        game.wait_for(lambda s: help_top(s, [9, 10, 11]) == 9, "help a line up")
        game.key("Escape")
        self.to_menu(game)
        self.highlight(game, 0)

        self.choose(game, 4)  # "HALL OF FAME"
        game.wait_for(is_hof, "the default tables")
        game.key("Escape")  # only confirm leaves the view
        game.key("Return")
        self.to_menu(game)

        game.key("Up")
        self.highlight(game, 6)
        game.key("Return")
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.files(), [], "visiting the screens writes no file")

    def test_closing_the_window_during_the_logo_ends_the_game(self):
        game = self.start()
        game.wait_for(lambda s: not is_black(s) and not is_menu(s), 5, "the logo fading in")
        game.wait_frames(3)  # the logo's frames are counted
        while game.x.pending_events():
            game.x.next_event()
        closed = time.monotonic()
        game.close_window()
        frames = game.frames_until_exit()
        took = time.monotonic() - closed
        self.assertEqual(game.wait_exit(), 0)
        print("the game ended %.0f ms and %d frames after the close" % (took * 1000, frames))
        # the logo alone would have gone on for another 2.5 s: 40 frames or more
        self.assertLess(frames, 10, "the game waited for the logo to end")
        self.assertEqual(game.files(), [], "a close before the menu writes no file")


if __name__ == "__main__":
    unittest.main()
