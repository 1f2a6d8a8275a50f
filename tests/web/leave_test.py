"""Leaving the page keeps what closing the desktop's window keeps: a running
game, a finished game's score, a name being typed; by a reload and by a
closed tab, at several moments. Hiding the page and coming back loses and
doubles nothing.

Needs TALVOR_WEB (the built page's folder), as web_test."""

import time
import unittest

from web_test import TACTIC, WebPage  # first: it finds the end-to-end helpers
from harness import decode_hof, decode_save, empty_save
from page_tools import b64, close_tab
from screens import is_menu

# An arcade game that ends in its first frame: the player crushed under a block.
ENDING = empty_save(p0_x=2, p0_y=0, tick=1, score0=1500, cell_2_1=254)
BLANK = " " * 29


def leave(page, way):
    """The page reloaded, or its tab closed and the page opened in a new one."""
    if way == "reload":
        page.reload()
    else:
        close_tab(page)
        page.open()


class Leaving(unittest.TestCase):
    def setUp(self):
        self.page = WebPage()
        self.addCleanup(self.page.stop)

    def moved(self):
        """A tactic game continued and one step taken; returns the game as continued."""
        page = self.page
        resumed = page.resume(TACTIC)
        continued = decode_save(page.read_file("autosave.tlvr"))
        page.key("Right", settle=False)
        page.browser.wait("talvorWatch.display() !== '%s'" % b64(resumed), 60, "the player's step")
        return continued

    def assert_step_kept(self, continued, what):
        saved = self.page.read_file("autosave.tlvr")
        self.assertIsNotNone(saved, what)
        saved = decode_save(saved)
        self.assertEqual((saved["p0_x"], saved["p0_y"], saved["moves_left"]),
                         (continued["p0_x"] + 1, continued["p0_y"], continued["moves_left"] - 1), what)

    def test_a_running_game_is_kept_at_any_moment(self):
        page = self.page
        for way in ("reload", "close"):
            for delay in (0.1, 1, 2):
                with self.subTest(way=way, delay=delay):
                    continued = self.moved()
                    time.sleep(delay)
                    leave(page, way)
                    self.assert_step_kept(continued, "the step %.1f s before the %s" % (delay, way))
                    page.wait_display(is_menu, 60, "the menu")
                    page.key("Enter")  # "CONTINUE LAST GAME" goes on from the step
                    page.wait_display(lambda img: not is_menu(img), 60, "the game continued")
                    # back to the menu: this page left next stores no game over the next one
                    page.key("Escape")
                    page.wait_display(is_menu, 60, "the menu after back")

    def test_a_finished_game_and_a_name_are_kept(self):
        page = self.page
        for way in ("reload", "close"):
            with self.subTest(way=way, moment="the game's end"):
                page.resume(ENDING)
                page.wait_frames(3, "the end's message")
                leave(page, way)
                table = decode_hof(page.read_file("hof.tlvr"))[0]
                self.assertIn((BLANK, 1500), table, "the score of the game that ended")
            with self.subTest(way=way, moment="name entry"):
                page.write_file("hof.tlvr", bytes(504))  # room for the same score again,
                page.reload()  # read at the start
                page.wait_display(is_menu, 60, "the menu")
                page.key("Enter")
                page.wait_frames(3, "the end's message")
                page.key("Enter")  # acknowledge the end: the name entry
                for letter in "ZED":
                    page.browser.tap(letter, "Key" + letter, ord(letter), letter)
                    page.wait_frames(3, "three frames after " + letter)
                leave(page, way)
                table = decode_hof(page.read_file("hof.tlvr"))[0]
                self.assertIn(("ZED" + " " * 26, 1500), table, "the name as typed")

    def test_hiding_during_the_end_and_the_name_doubles_nothing(self):
        page = self.page
        page.resume(ENDING)
        page.wait_frames(3, "the end's message")
        syncs = page.browser.eval("talvorWatch.syncs")
        page.set_hidden(True)
        page.browser.wait("talvorWatch.syncs > %d" % syncs, 60, "the score stored")
        self.assertIn((BLANK, 1500), decode_hof(page.read_file("hof.tlvr"))[0])
        page.set_hidden(False)
        page.key("Enter")  # the name entry names the entry already stored
        page.browser.tap("Z", "KeyZ", ord("Z"), "Z")
        page.wait_frames(3, "three frames after Z")
        page.set_hidden(True)
        page.set_hidden(False)
        page.browser.tap("Q", "KeyQ", ord("Q"), "Q")
        page.wait_frames(3, "three frames after Q")
        syncs = page.browser.eval("talvorWatch.syncs")
        page.key("Enter")
        page.browser.wait("talvorWatch.syncs > %d" % syncs, 60, "the hall of fame written")
        table = decode_hof(page.read_file("hof.tlvr"))[0]
        self.assertEqual([e for e in table if e[1] == 1500], [("ZQ" + " " * 27, 1500)], "one entry, named")

    def test_every_sync_ends_with_its_callback(self):
        page = self.page
        page.open()
        calls = page.browser.eval(
            "new Promise(function(done) { var n = 0;"
            " FS.writeFile('/talvor/config.tlvr', 'SOUND=1\\nMUSIC=0\\nFULLSCREEN=0\\nTOUCH=0\\n');"
            " for (var i = 0; i < 3; i++) talvorWatch.sync(function() { if (++n === 3) done(n); }); })")
        self.assertEqual(calls, 3)


if __name__ == "__main__":
    unittest.main()
