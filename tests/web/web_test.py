"""The web copy in a real headless Chromium, against the desktop build under
Xvfb: the same screens byte for byte, keys, a game kept across a reload, the
frame pace and the music.

Needs TALVOR_WEB (the built web copy), TALVOR_BINARY and TALVOR_DATA (the
desktop game and its data, for the reference screenshots)."""

import base64
import glob
import os
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from PIL import Image  # noqa: E402

from browser import KEYS, Browser, Server, timed  # noqa: E402
from harness import WAIT_BOUND, Game, Xvfb, decode_hof, decode_save, empty_save, encode_save, from565  # noqa: E402
from screens import DEFAULT_TABLES, is_hof, is_menu, menu_highlight  # noqa: E402

WEB = os.environ["TALVOR_WEB"]
W, H = 320, 240

# A tactic game: nothing on its screen moves by chance or by the clock.
TACTIC = empty_save(mode=2, p0_x=2, p0_y=3, moves_left=3, score0=120)
# A game whose message window is up: the game over of a tactic game.
OVER = empty_save(mode=2, p0_x=1, p0_y=2, moves_left=3, score0=340, running=1, message=5)


def to_image(raw):
    """The display's RGB565 bytes as a picture, as the harness reads screenshots."""
    img = Image.new("RGB", (W, H))
    px = img.load()
    for y in range(H):
        for x in range(W):
            v = raw[2 * (y * W + x)] | raw[2 * (y * W + x) + 1] << 8
            px[x, y] = from565(v)
    return img


def bmp_to_565(path):
    """A desktop F12 screenshot (24-bit BMP of the RGB565 display) back to the display's bytes."""
    return image_to_565(Image.open(path))


def image_to_565(img):
    """A picture of the display whose colours hold the RGB565 values' top bits, as the display's bytes."""
    img = img.convert("RGB")
    assert img.size == (W, H), img.size
    out = bytearray(W * H * 2)
    for i, (r, g, b) in enumerate(img.getdata()):
        v = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)
        out[2 * i], out[2 * i + 1] = v & 255, v >> 8
    return bytes(out)


class DesktopShots:
    """The desktop game under Xvfb, its F12 screenshots of each screen read back."""

    def __init__(self, save):
        self.xvfb = Xvfb()
        self.game = Game(self.xvfb, save=save)
        self.seen = 0

    def shoot(self):
        self.game.key("F12", gap=0.05)

    def shots(self):
        """The screenshots written since the last call, oldest first."""
        end = time.time() + 10
        names = []
        while time.time() < end:
            names = sorted(glob.glob(os.path.join(self.game.dir, "talvor_shot_*.bmp")))
            if len(names) > self.seen:
                break
            time.sleep(0.05)
        new = names[self.seen:]
        self.seen = len(names)
        # the game names a shot only once it is written whole
        return [bmp_to_565(n) for n in new]

    def stop(self):
        self.game.stop()
        self.xvfb.stop()


# A burst of sparks lives this many frames (gfx/particles.h): the menu's
# last ones are gone from the game's screen after them.
SPARK_LIFE_FRAMES = 50
# The logo presents 16 frames fading in, one whole, 16 fading out and one
# black, held 0.6 s before the menu.
LOGO_FRAMES = 34


def film_logo(game):
    """Every distinct display of the logo shot from its window (the logo reads
    no keys), until it has faded out to black, or, should a slow shot miss the
    black, until the menu shows after the logo's frames."""
    logo = []
    end = time.time() + WAIT_BOUND
    while time.time() < end:
        img = game.shot()
        shot = image_to_565(img)
        if not any(shot) and any(any(s) for s in logo):
            return logo
        if game.presented_frames() >= LOGO_FRAMES and is_menu(img):
            return logo
        if shot not in logo:
            logo.append(shot)
    raise AssertionError("the desktop's logo did not end")


def desktop_reference(save):
    """The desktop's logo fades, then F12 shots of the menu and of the resumed
    game once the menu's sparks are gone."""
    d = DesktopShots(save)
    try:
        d.game.find_window()
        logo = film_logo(d.game)
        d.game.wait_for(is_menu, "the desktop menu")
        d.shoot()
        menu = d.shots()
        d.game.key("Return")
        d.game.wait_frames(SPARK_LIFE_FRAMES)
        d.shoot()
        game = d.shots()
        return logo, menu, game
    finally:
        d.stop()


PAGE_LOADS = 20
# The field in display pixels: the canvas rectangle 18..656 x 128..588 reduced by 5/2.
FIELD_BOX = (8, 52, 262, 235)


def field_of(raw):
    """The field's part of a display, as bytes."""
    x1, y1, x2, y2 = FIELD_BOX
    return b"".join(raw[2 * (W * y + x1):2 * (W * y + x2)] for y in range(y1, y2))


with open(os.path.join(HERE, "page_watch.js")) as _f:
    PAGE_WATCH = _f.read()


def watch(browser):
    """The tests' watch on every page this browser tab opens from now on
    (page_watch.js): the page itself carries nothing for the tests."""
    browser.call("Page.addScriptToEvaluateOnNewDocument", source=PAGE_WATCH)


class WebPage:
    """The web copy served on 127.0.0.1 and opened in a headless Chromium."""

    def __init__(self):
        self.server = Server(WEB)
        self.browser = Browser()
        watch(self.browser)

    def open(self):
        self.browser.open(self.server.url + "index.html")
        self.wait_runtime()

    def wait_runtime(self):
        self.browser.wait("!window.talvorLeftPage && typeof Module !== 'undefined'"
                          " && Module.talvorFirstFrame > 0", 30, "the first frame")

    def reload(self):
        self.browser.eval("window.talvorLeftPage = true")
        self.browser.reload()
        self.wait_runtime()

    def display(self):
        return base64.b64decode(self.browser.eval("talvorWatch.display()"))

    def wait_display(self, predicate, timeout=20, what="the screen"):
        end = time.time() + timeout
        while True:
            raw = self.display()
            if predicate(to_image(raw)):
                return raw
            if time.time() > end:
                to_image(raw).save(os.path.join(tempfile.gettempdir(), "talvor-web-failed.png"))
                raise AssertionError("timed out waiting for " + what)
            time.sleep(0.2)

    def still_display(self, timeout=10):
        """The display once it has stopped changing (a step's animation over)."""
        end = time.time() + timeout
        last = self.display()
        while time.time() < end:
            time.sleep(0.3)
            now = self.display()
            if now == last:
                return now
            last = now
        raise AssertionError("the display kept changing")

    def touch(self, canvas_x, canvas_y, finger):
        """A left click, or a finger, on the page where that point of the 800x600 canvas shows."""
        rect = self.browser.eval("(function(r) { return [r.left, r.top, r.width, r.height]; })"
                                 "(Module.canvas.getBoundingClientRect())")
        x = rect[0] + (canvas_x * 2 // 5 + 0.5) * rect[2] / W
        y = rect[1] + (canvas_y * 2 // 5 + 0.5) * rect[3] / H
        if finger:
            self.browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
            time.sleep(0.1)
            self.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            for kind in ("mousePressed", "mouseReleased"):
                self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
                time.sleep(0.1)

    def set_hidden(self, hidden):
        """The page hidden (another tab, a minimised window) or shown again."""
        self.browser.eval(
            "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
            " document.dispatchEvent(new Event('visibilitychange'))" % ("hidden" if hidden else "visible"))

    def mean_frame(self):
        """The mean frame length over 100 frames less the mean time their waits ended
        past the frame's 60 ms (a frame never ends sooner, so a late wake is never made
        up), as the median of every such run in 140 frames: a busy machine may stall the
        browser once in a while."""
        self.browser.eval("talvorWatch.times.length = 0; talvorWatch.waits.length = 0")
        self.browser.wait("talvorWatch.times.length >= 140", 30, "140 frames")
        t, late = self.browser.eval("[talvorWatch.times.slice(0, 140), talvorWatch.waits.slice(0, 140)]")
        means = sorted((t[i + 100] - t[i] - sum(w or 0 for w in late[i + 1:i + 101])) / 100
                       for i in range(len(t) - 100))
        return means[len(means) // 2]

    def shown(self, raw):
        """Whether the page has shown exactly these display bytes since it was opened."""
        return self.browser.eval("talvorWatch.shown('%s')" % base64.b64encode(raw).decode())

    def key(self, name, settle=True):
        """A key tapped; then, unless the game may end, three frames shown, so the
        game has read it before the next press (it takes one press of a key a frame)."""
        key, code, key_code, text = KEYS[name]
        shown = self.frames_shown()
        self.browser.tap(key, code, key_code, text)
        if settle:
            self.wait_frames(3, "three frames after " + name, since=shown)

    def frames_shown(self):
        return self.browser.eval("talvorWatch.times.length")

    def wait_frames(self, count, what, since=None):
        """Waits until count frames more than since (by default now) have been shown."""
        shown = self.frames_shown() if since is None else since
        self.browser.wait("talvorWatch.times.length >= %d" % (shown + count), 30, what)

    def open_at_menu(self, save):
        """The page opened with this saved game, at the menu."""
        self.open()
        self.write_file("autosave.tlvr", encode_save(save))
        self.wait_display(is_menu, 60, "the menu")

    def resume(self, save):
        """The page opened with this saved game, continued from the menu; returns
        the resumed game's first display."""
        self.open_at_menu(save)
        self.key("Enter")  # "CONTINUE LAST GAME"
        return self.wait_display(lambda img: not is_menu(img), 60, "the resumed game")

    def write_file(self, name, data):
        """A file of the game's into the page's IndexedDB folder, stored before it returns."""
        self.browser.eval(
            "new Promise(function(done) {"
            " FS.writeFile('/talvor/%s', Uint8Array.from(atob('%s'), function(c) { return c.charCodeAt(0); }));"
            " talvorWatch.sync(done); })" % (name, base64.b64encode(data).decode()))

    def read_file(self, name):
        b64 = self.browser.eval(
            "(function() { try { var d = FS.readFile('/talvor/%s'); var s = '';"
            " for (var i = 0; i < d.length; i++) s += String.fromCharCode(d[i]); return btoa(s); }"
            " catch (e) { return null; } })()" % name)
        return None if b64 is None else base64.b64decode(b64)

    def stop(self):
        self.browser.stop()
        self.server.stop()


class WebCopy(unittest.TestCase):
    def setUp(self):
        self.page = WebPage()
        self.addCleanup(self.page.stop)

    def test_screens_are_the_desktop_pixels(self):
        logo, menu, game = desktop_reference(TACTIC)
        page = self.page
        page.open_at_menu(TACTIC)
        page.wait_frames(20, "every phase of the highlight's wave")
        fades = [s for s in logo if any(s)]
        self.assertGreaterEqual(len(fades), 5, "the desktop shots caught the logo")
        for i, shot in enumerate(fades):
            self.assertTrue(page.shown(shot), "logo frame %d of the desktop was shown" % i)
        self.assertTrue(page.shown(menu[0]), "the desktop's menu was shown")
        page.key("Enter")  # "CONTINUE LAST GAME"
        page.browser.wait("talvorWatch.shown('%s')" % base64.b64encode(game[0]).decode(), 60,
                          "the desktop's resumed game")
        self.assertEqual(page.browser.eval("talvorWatch.unwidened"), 0,
                         "every frame on the canvas is the RGB565 display, each channel widened")

    def test_message_window_is_the_desktop_pixels(self):
        _, _, game = desktop_reference(OVER)
        page = self.page
        page.open_at_menu(OVER)
        page.key("Enter")
        page.browser.wait("talvorWatch.shown('%s')" % base64.b64encode(game[0]).decode(), 60,
                          "the desktop's message window")

    def test_keys_move_the_player_and_a_reload_keeps_the_game(self):
        page = self.page
        resumed = page.resume(TACTIC)
        page.key("Right")
        page.browser.wait("talvorWatch.display() !== '%s'" % base64.b64encode(resumed).decode(), 60,
                          "the player's step")
        left = page.still_display()
        syncs = page.browser.eval("talvorWatch.syncs")
        page.key("Escape")
        page.wait_display(is_menu, 60, "the menu after back")
        page.browser.wait("talvorWatch.syncs > %d" % syncs, 60, "the saved game stored")
        saved = decode_save(page.read_file("autosave.tlvr"))
        self.assertEqual((saved["p0_x"], saved["p0_y"]), (3, 3), "the player stepped right")
        self.assertEqual(saved["moves_left"], TACTIC["moves_left"] - 1)

        page.reload()
        page.wait_display(is_menu, 60, "the menu after the reload")
        page.key("Enter")
        page.browser.wait("talvorWatch.shown('%s')" % base64.b64encode(left).decode(), 60,
                          "the game as it was left")

    def test_hiding_the_page_saves_the_running_game(self):
        page = self.page
        page.resume(TACTIC)
        page.key("Right")
        moved = page.still_display()
        syncs = page.browser.eval("talvorWatch.syncs")
        page.set_hidden(True)
        page.browser.wait("talvorWatch.syncs > %d" % syncs, 60, "the saved game stored")
        saved = decode_save(page.read_file("autosave.tlvr"))
        self.assertEqual((saved["p0_x"], saved["moves_left"]), (3, TACTIC["moves_left"] - 1))
        page.set_hidden(False)
        page.key("Right")  # the game goes on where it was
        page.browser.wait("talvorWatch.display() !== '%s'" % base64.b64encode(moved).decode(), 60,
                          "the next step after the page came back")

    def test_a_click_and_a_finger_touch(self):
        page = self.page
        page.open()
        page.write_file("config.tlvr", b"SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=1\n")
        page.reload()  # the settings are read at the start
        page.wait_display(is_menu, 60, "the menu")
        hall = ((232 + 426) // 2, (430 + 457) // 2)  # "HALL OF FAME" on the canvas
        page.touch(*hall, finger=False)
        page.wait_display(lambda img: is_menu(img) and menu_highlight(img) == 4, 60, "the item lit by the click")
        page.touch(*hall, finger=True)
        page.wait_display(lambda img: is_hof(img, DEFAULT_TABLES), 60, "the hall of fame chosen by the finger")

    def test_a_finished_game_reaches_the_hall_of_fame(self):
        # an arcade game that ends in its first frame: the player crushed under a block
        ending = empty_save(p0_x=2, p0_y=0, tick=1, score0=1500, cell_2_1=254)
        page = self.page
        page.resume(ending)
        page.wait_frames(8, "the end's message for a moment")
        page.key("Enter")  # acknowledge the end
        page.wait_frames(8, "the name entry for a moment")
        for letter in "ZED":
            page.browser.tap(letter, "Key" + letter, ord(letter), letter)
            page.wait_frames(3, "three frames after " + letter)
        page.key("Enter")
        page.browser.wait("talvorWatch.syncs > 1 && FS.analyzePath('/talvor/hof.tlvr').exists", 60,
                          "the hall of fame written")
        tables = decode_hof(page.read_file("hof.tlvr"))
        self.assertEqual(tables[0][6], ("ZED" + " " * 26, 1500))

    def test_page_loads_deal_different_first_fields(self):
        # the page's clock reads 0 at every start: the clock alone deals one game
        page = self.page
        fields = set()
        for load in range(PAGE_LOADS):
            if load == 0:
                page.open()
            else:
                page.reload()
            page.wait_display(is_menu, 60, "the menu")
            page.key("Down")
            page.key("Enter")  # "NEW ARCADE GAME"
            page.wait_display(lambda img: not is_menu(img), 60, "the new game")
            page.wait_frames(4, "the game's first frames")
            fields.add(field_of(page.display()))
        self.assertGreaterEqual(len(fields), PAGE_LOADS - 1, "%d different first fields" % len(fields))

    @timed
    def test_frames_are_paced_and_the_music_plays(self):
        page = self.page
        page.open_at_menu(TACTIC)
        first = page.browser.eval("Module.talvorFirstFrame")
        menu_mean = page.mean_frame()
        page.key("Enter")
        page.wait_display(lambda img: not is_menu(img), 60, "the resumed game")
        game_mean = page.mean_frame()
        weight = sum(os.path.getsize(f) for f in glob.glob(os.path.join(WEB, "*")) + glob.glob(os.path.join(WEB, "music", "*"))
                     if os.path.isfile(f))
        sys.stderr.write("\nweb copy: %d bytes, first frame %.0f ms after the page load, "
                         "mean frame %.2f ms (menu), %.2f ms (game)\n" % (weight, first, menu_mean, game_mean))
        self.assertAlmostEqual(menu_mean, 60, delta=0.6)
        self.assertAlmostEqual(game_mean, 60, delta=0.6)
        self.assertLessEqual(weight, 10 * 1000 * 1000, "the page with its music")

        self.assertEqual(page.browser.eval("Module.talvorAudio.ctx.state"), "running")
        music = "talvorWatch"
        page.browser.wait(music + ".started >= 2 && /talvor_common0[0-6]/.test(%s.track)" % music, 60,
                          "a game's track playing after the menu's")
        track, started = page.browser.eval("[%s.track, %s.started]" % (music, music))
        self.assertTrue(page.browser.eval(music + ".skipToEnd()"))
        page.browser.wait("%s.started > %d" % (music, started), 60, "the next track")
        self.assertNotEqual(page.browser.eval(music + ".track"), track, "a new track follows")

    def test_exit_ends_in_a_still_screen(self):
        page = self.page
        page.open()
        page.wait_display(is_menu, 60, "the menu")
        page.key("Up")  # from the first item up to "EXIT"
        page.key("Enter", settle=False)
        page.browser.wait("getComputedStyle(document.getElementById('ended')).display === 'block'", 60,
                          "the page saying the game has ended")
        text = page.browser.eval("document.getElementById('ended').textContent")
        self.assertIn("Reload the page", text)
        frames = page.browser.eval("talvorWatch.count")
        time.sleep(0.5)
        self.assertEqual(page.browser.eval("talvorWatch.count"), frames, "no frame after the end")


if __name__ == "__main__":
    unittest.main()
