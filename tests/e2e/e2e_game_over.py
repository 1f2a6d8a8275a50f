"""A game that ends: its message, name entry, the hall-of-fame file and view."""

import os
import pwd
import struct
import unittest

from e2e_case import GameCase
from harness import Game, decode_hof, empty_save, encode_save
from screens import DEFAULT_TABLES, hof_name_shows, is_hof, shows_texts


class GameOver(GameCase):
    def acknowledge_resumed_end(self, game, best=7000):
        """From the start: "CONTINUE LAST GAME" of a saved game that ends at once, its end acknowledged."""
        self.to_menu(game)
        game.key("Return")  # "CONTINUE LAST GAME"
        game.wait_for(lambda s: shows_texts(s, "background0", [(330, 54, "BEST : %d" % best)]), "the resumed game")
        game.key("Return")  # acknowledge the end

    def test_name_entry_writes_the_tables(self):
        # the player stands in the bottom row under a block, one frame before an
        # advance; the score earns the last row and crosses no milestone, whose map
        # would swallow the keys pressed while it shows
        save = empty_save(p0_x=2, p0_y=0, tick=1, score0=1500, cell_2_1=254)
        game = self.start(save=save)
        self.acknowledge_resumed_end(game)
        tables = [list(t) for t in DEFAULT_TABLES]
        game.type("ZED")
        game.key("Return")
        expected = tables[0][:6] + [("ZED" + " " * 26, 1500)]
        game.wait_for(lambda s: is_hof(s, [expected, tables[1]]), "the tables with the new name")
        written = decode_hof(game.read("hof.tlvr"))
        self.assertEqual(written[0], expected)
        self.assertEqual(written[1], tables[1])
        self.assertEqual(game.read("autosave.tlvr"), encode_save(save), "an ended game is not saved")
        game.key("Return")
        self.to_menu(game)

    def test_a_name_typed_fast_is_kept_whole(self):
        # 15 ms a key: four or five keys to each 60 ms frame of the name entry
        save = empty_save(p0_x=2, p0_y=0, tick=1, score0=1500, cell_2_1=254)
        game = self.start(save=save)
        self.acknowledge_resumed_end(game)
        tables = [list(t) for t in DEFAULT_TABLES]
        blank = tables[0][:6] + [(" " * 29, 1500)]
        game.wait_for(lambda s: is_hof(s, [blank, tables[1]]), 8, "the name entry")
        name = "QUICKTYPIST2026ABCDE"
        self.assertEqual(len(name), 20)
        game.xdo("type", "--delay", "15", name)
        expected = tables[0][:6] + [(name + " " * 9, 1500)]
        game.wait_for(lambda s: hof_name_shows(s, [expected, tables[1]], 0, 6, len(name)), 8,
                      "the whole name typed")
        game.key("Return")
        game.wait_for(lambda s: is_hof(s, [expected, tables[1]]), 8, "the tables with the new name")
        self.assertEqual(decode_hof(game.read("hof.tlvr"))[0], expected)

    def test_return_at_once_after_a_fast_name_keeps_every_letter(self):
        # 15 ms a key and Return straight after the last: most letters still
        # wait their frame when Return ends the entry
        save = empty_save(p0_x=2, p0_y=0, tick=1, score0=1500, cell_2_1=254)
        game = self.start(save=save)
        self.acknowledge_resumed_end(game)
        tables = [list(t) for t in DEFAULT_TABLES]
        blank = tables[0][:6] + [(" " * 29, 1500)]
        game.wait_for(lambda s: is_hof(s, [blank, tables[1]]), "the name entry")
        name = "QUICKTYPIST2026ABCDE"
        game.xdo("type", "--delay", "15", name)
        game.xdo("key", "Return")
        expected = tables[0][:6] + [(name + " " * 9, 1500)]
        game.wait_for(lambda s: is_hof(s, [expected, tables[1]]), "the tables with the whole name")
        self.assertEqual(decode_hof(game.read("hof.tlvr"))[0], expected)

    def test_tables_the_player_may_not_read_are_never_written_over(self):
        # a hall of fame of 14 entries of the player's, mode 000, and a game
        # that ends at once, played by a user who may not read the file
        try:
            user = pwd.getpwnam("nobody")
        except KeyError:
            self.skipTest("no user but this one")
        if os.geteuid() != 0 and os.geteuid() != user.pw_uid:
            self.skipTest("only root can start the game as another user")
        theirs = b"".join(("PLAYER%02d" % k).encode().ljust(32, b"\0") + struct.pack("<i", 90000 - 1000 * k)
                          for k in range(14))
        save = empty_save(p0_x=2, p0_y=0, tick=1, score0=95000, cell_2_1=254)
        game = Game(self.xvfb, save=save, hof=theirs, start=False, user=user)
        self.addCleanup(game.stop)
        os.chmod(os.path.join(game.dir, "hof.tlvr"), 0)
        game.launch()
        game.find_window()
        self.acknowledge_resumed_end(game, best=95000)  # above the tables this run has
        tables = [list(t) for t in DEFAULT_TABLES]
        game.wait_for(lambda s: is_hof(s, [[(" " * 29, 95000)] + tables[0][:6], tables[1]]), "the name entry")
        game.type("ME")
        game.key("Return")
        shown = [[("ME" + " " * 27, 95000)] + tables[0][:6], tables[1]]
        game.wait_for(lambda s: is_hof(s, shown), "the tables this run has, with the new entry")
        game.key("Return")
        self.to_menu(game)
        path = os.path.join(game.dir, "hof.tlvr")
        self.assertEqual(os.stat(path).st_mode & 0o777, 0)
        self.assertEqual(game.read("hof.tlvr"), theirs, "the player's 14 entries are all there")


if __name__ == "__main__":
    unittest.main()
