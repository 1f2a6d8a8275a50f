"""A test case with its own display server and a game started per test."""

import unittest

from harness import Game, Xvfb
from screens import is_menu, menu_highlight


class GameCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.xvfb = Xvfb()

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.stop()

    def start(self, **files):
        game = Game(self.xvfb, **files)
        self.addCleanup(game.stop)
        game.find_window()
        return game

    def to_menu(self, game, *unused_seconds):
        return game.wait_for(is_menu, "the main menu")

    def highlight(self, game, item):
        game.wait_for(lambda s: is_menu(s) and menu_highlight(s) == item,
                      "item %d highlighted" % item)

    def choose(self, game, item):
        """From item 0 of the menu, down to the item and confirm."""
        for _ in range(item):
            game.key("Down")
        self.highlight(game, item)
        game.key("Return")
