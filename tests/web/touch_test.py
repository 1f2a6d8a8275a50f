"""A phone and a tablet play the web copy by touch alone, in headless Chromium
with touch emulation: the handheld's controls beside the picture, each at
least 44 CSS pixels, several fingers at once; the touch rules switched on from
the page and kept; an arcade game started, played to its end, a name typed
on the on-screen keyboard and seen in the hall of fame.

Needs TALVOR_WEB (the built page's folder), as web_test."""

import struct
import unittest

from web_test import WebPage, to_image  # first: it finds the end-to-end helpers
from harness import Canvas, canvas_box, decode_hof, match
from page_tools import centre, emulate, finger, frames_of, rect, tap_canvas, tap_control, wait_frames
from screens import is_hof, is_menu, menu_highlight

KEYBOARD = "1234567890QWERTYUIOPASDFGHJKLeZXCVBNM  b"
KB_LEFT, KB_TOP_ARCADE, KB_W, KB_H = 185, 315, 460, 180
# Tables every finished game places in, whatever it scored.
LOW_TABLES = b"".join(b"QUILBO" + b" " * 23 + b"\0" + b"\0\0" + struct.pack("<i", -1) for _ in range(14))
CONTROLS = ["#cross [data-dir=%s]" % d for d in ("up", "down", "left", "right")] + \
           ["#buttons [data-button='%d']" % b for b in range(6)] + ["#touch"]
# The cross and buttons 0 and 1 as the page hands them to the game (SDL key symbols).
SYMS = {"up": 273, "down": 274, "right": 275, "left": 276, "confirm": 13, "broom": 306}


def name_entry_view():
    c = Canvas("help")
    c.blit("keyboard", KB_LEFT, KB_TOP_ARCADE)
    return c.display()


def is_arcade_name_entry(img):
    return match(img, name_entry_view(), canvas_box(KB_LEFT, KB_TOP_ARCADE, KB_LEFT + KB_W, KB_TOP_ARCADE + KB_H)) > 0.9


def key_point(ch):
    i = KEYBOARD.index(ch)
    col, row = i % 10, i // 10
    return KB_LEFT + (2 * col + 1) * KB_W // 20, KB_TOP_ARCADE + (2 * row + 1) * KB_H // 8


class PhoneAndTablet(unittest.TestCase):
    def setUp(self):
        self.page = WebPage()
        self.addCleanup(self.page.stop)

    def check_controls(self, width, height):
        page = self.page
        self.assertTrue(page.browser.eval("document.body.classList.contains('touch')"), "a touch screen seen")
        canvas = rect(page, "#canvas")
        for sel in CONTROLS:
            left, top, w, h = rect(page, sel)
            self.assertGreaterEqual(min(w, h), 44, sel + " large enough for a finger")
            self.assertTrue(left >= 0 and top >= 0 and left + w <= width and top + h <= height, sel + " in view")
            if sel != "#touch":
                apart = left + w <= canvas[0] or left >= canvas[0] + canvas[2] or \
                    top + h <= canvas[1] or top >= canvas[1] + canvas[3]
                self.assertTrue(apart, sel + " beside the picture, not over it")

    def switch_touch_on(self):
        page = self.page
        page.browser.eval("window.talvorLeftPage = true")
        tap = centre(page, "#touch")
        finger(page, [(tap[0], tap[1], 1)], "down")
        finger(page, [], "up")
        page.wait_runtime()  # the page reloads with the setting
        page.browser.wait("document.getElementById('touch').textContent === 'Touch rules: on'", 30, "the switch on")
        page.reload()
        page.browser.wait("document.getElementById('touch').textContent === 'Touch rules: on'", 30,
                          "the switch still on after a reload")
        self.assertEqual(page.read_file("config.tlvr").split(b"\n")[3], b"TOUCH=1")

    def several_fingers(self):
        """Right held on the cross while a second finger sweeps: both reach the game."""
        page = self.page
        page.browser.eval("Module.talvorPressed = []; (function(press) { Module.talvorPress = function(s, d) {"
                          " Module.talvorPressed.push([s, d]); press(s, d); }; })(Module.talvorPress)")
        right, broom = centre(page, "#cross [data-dir=right]"), centre(page, "#buttons [data-button='1']")
        shown = frames_of(page)
        finger(page, [(right[0], right[1], 1)], "down")
        finger(page, [(right[0], right[1], 1), (broom[0], broom[1], 2)], "down")
        wait_frames(page, 3, "both held", since=shown)
        finger(page, [(broom[0], broom[1], 2)], "up")  # the sweeping finger lifted first
        finger(page, [], "up")
        pressed = page.browser.eval("Module.talvorPressed")
        r, b = SYMS["right"], SYMS["broom"]
        self.assertEqual(pressed, [[r, True], [b, True], [b, False], [r, False]])

    def play_to_the_end(self):
        page = self.page
        moves = ["down", "down", "left", "down", "right", "down", "up"]
        for n in range(600):
            if is_arcade_name_entry(to_image(page.display())):
                return n
            tap_control(page, "#cross [data-dir=%s]" % moves[n % len(moves)])
            tap_control(page, "#buttons [data-button='0']")  # acknowledges the end once it comes
        raise AssertionError("the arcade game did not end")

    def lit_item(self):
        """The item the menu lights, from the first frame that shows it plainly."""
        seen = []

        def plain(img):
            seen.append(menu_highlight(img) if is_menu(img) else None)
            return seen[-1] is not None
        self.page.wait_display(plain, 30, "the menu's light")
        return seen[-1]

    def light_item(self, item):
        """Taps the cross until the menu lights the item. Every tap must move
        the light; a finger lifted late on a busy machine may move it twice
        (the stick repeats after 100 ms), which the next tap mends."""
        page = self.page
        for _ in range(6):
            lit = self.lit_item()
            if lit == item:
                return
            tap_control(page, "#cross [data-dir=%s]" % ("down" if lit < item else "up"))
            page.wait_display(lambda img: is_menu(img) and menu_highlight(img) not in (None, lit), 30,
                              "the tap moving the light from item %d" % lit)
        self.fail("item %d never lit" % item)

    def run_by_touch(self, width, height):
        page = self.page
        emulate(page, width, height, ratio=3, touch=True)
        page.open()
        page.write_file("hof.tlvr", LOW_TABLES)
        self.check_controls(width, height)
        self.switch_touch_on()
        self.check_controls(width, height)
        page.wait_display(lambda img: is_menu(img) and menu_highlight(img) is not None, 60, "the menu")
        self.light_item(1)  # NEW ARCADE GAME
        tap_control(page, "#buttons [data-button='0']")
        page.wait_display(lambda img: not is_menu(img), 30, "the arcade game")
        self.several_fingers()
        self.play_to_the_end()
        for ch in "ZED":
            tap_canvas(page, *key_point(ch))
        tap_canvas(page, *key_point("e"))  # the keyboard's enter
        page.browser.wait("FS.analyzePath('/talvor/hof.tlvr').exists", 30)
        page.browser.wait("(function() { var d = FS.readFile('/talvor/hof.tlvr');"
                                   " return String.fromCharCode.apply(null, d).indexOf('ZED') >= 0; })()", 60,
                                   "the name in the hall of fame's file")
        tables = decode_hof(page.read_file("hof.tlvr"))
        self.assertEqual(tables[0][0][0], "ZED" + " " * 26, "the new entry heads the arcade table")
        page.wait_display(lambda img: is_hof(img, tables), 60, "the hall of fame showing the name")

    def test_a_phone_upright(self):
        self.run_by_touch(390, 844)

    def test_a_phone_on_its_side(self):
        self.run_by_touch(844, 390)


if __name__ == "__main__":
    unittest.main()
