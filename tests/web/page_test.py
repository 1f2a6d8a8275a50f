"""The page around the game, in a real headless Chromium: crisp at every pixel
ratio, offline after one visit, without storage, two tabs, the frame rule
after a stall, the icon, focus and full-screen control, the F12 download,
and the folder the build leaves to serve.

Needs TALVOR_WEB (the built page's folder), TALVOR_BINARY and TALVOR_DATA, as web_test."""

import base64
import glob
import http.server
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from web_test import TACTIC, WEB, DesktopShots, WebPage, bmp_to_565, image_to_565, to_image  # first: the end-to-end helpers
from browser import Server, _QuietHandler
from harness import decode_hof, empty_save, encode_save
from page_tools import emulate, frames_of, rect, second_tab, wait_frames
from PIL import Image
from screens import is_menu

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
SITE_FILES = ["icon-256.png", "icon-48.png", "index.html", "manifest.webmanifest", "sw.js",
              "talvor.data", "talvor.js", "talvor.wasm"] + ["music/talvor_common%02d.ogg" % i for i in range(8)]


def ending(score):
    """An arcade game that ends in its first frame with this score."""
    return empty_save(p0_x=2, p0_y=0, tick=1, score0=score, cell_2_1=254)


class LoggingServer(Server):
    """The page's server, keeping the path and status of every request."""

    def __init__(self, folder):
        log = self.log = []

        class Handler(_QuietHandler):
            def log_request(self, code="-", size="-"):
                log.append((self.path, int(code) if str(code).isdigit() else code))

        import functools
        handler = functools.partial(Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        import threading
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()


ENTER, ESCAPE = 13, 27


def tab_key(tab, sym, text=None):
    """A key pressed and let go in this tab's game alone (the browser's input goes to one
    focused tab), each for three frames."""
    for down in (1, 2):
        shown = frames_of(tab)
        tab.browser.eval("Module.talvorEvents.push([%d, %d, %d, 0, 0])" % (down, sym, ord(text) if text and down == 1 else 0))
        wait_frames(tab, 3, "three frames after a key", since=shown)


class ThePage(unittest.TestCase):
    def setUp(self):
        self.page = WebPage()
        self.addCleanup(self.page.stop)

    def test_crisp_at_every_pixel_ratio(self):
        page = self.page
        page.resume(TACTIC)
        page.still_display()
        for ratio in (1, 1.25, 1.5, 2, 3):
            with self.subTest(ratio=ratio):
                emulate(page, 1000, 800, ratio)
                page.browser.wait("window.devicePixelRatio === %r && innerHeight === 800" % ratio, 10)
                page.browser.eval("layout()")  # as a resize would, whatever the emulation sent
                scale = page.browser.wait("Math.abs(Number(document.getElementById('canvas').dataset.scale) * 320 / %r"
                                          " - document.getElementById('canvas').getBoundingClientRect().width) < 0.05"
                                          " && Number(document.getElementById('canvas').dataset.scale)" % ratio,
                                          10, "the picture laid out for the ratio")
                self.assertGreaterEqual(scale, int(3 * ratio), "as large as a 1000x800 window allows")
                shot_path = tempfile.mktemp(suffix=".png")
                try:
                    page.browser.screenshot(shot_path)
                    shot = Image.open(shot_path).convert("RGB")
                finally:
                    os.remove(shot_path)
                left, top, width, height = rect(page, "#canvas")
                self.assertTrue(left >= 0 and top >= 0 and left + width <= 1000 and top + height <= 800, "in view")
                self.assertAlmostEqual(width * ratio, 320 * scale, delta=0.01)
                # the browser puts the picture on whole device pixels within two of its layout place;
                # there each display pixel is a square of one colour, and the squares are a
                # display the page showed
                x0, y0 = int(left * ratio), int(top * ratio)
                found = None
                for x, y in [(x0 + dx, y0 + dy) for dy in (0, 1, -1, 2) for dx in (0, 1, -1, 2)]:
                    crop = shot.crop((x, y, x + 320 * scale, y + 240 * scale))
                    squares = crop.resize((320, 240), Image.NEAREST)
                    if squares.resize(crop.size, Image.NEAREST).tobytes() == crop.tobytes():
                        found = squares
                        break
                if found is None:
                    shot.save(os.path.join(tempfile.gettempdir(), "talvor-web-crisp-%s.png" % ratio))
                    self.fail("every display pixel is %d x %d device pixels of one colour" % (scale, scale))
                self.assertTrue(page.shown(image_to_565(found)), "the picture is a display the game showed")
                sys.stderr.write("\nratio %s: scale %d, %dx%d device pixels, every pixel exact\n"
                                 % (ratio, scale, 320 * scale, 240 * scale))

    def test_offline_after_one_visit(self):
        page = self.page
        page.open()
        page.wait_display(is_menu, 60, "the menu")
        cached = page.browser.wait(
            "navigator.serviceWorker.controller && caches.keys().then(function(keys) {"
            " return Promise.all(keys.map(function(k) { return caches.open(k).then(function(c) { return c.keys(); }); }))"
            " }).then(function(all) { var n = 0; all.forEach(function(l) { n += l.length; }); return n >= %d ? n : 0; })"
            % (len(SITE_FILES) - 1), 120, "every file in the worker's cache")
        self.assertEqual(cached, len(SITE_FILES) - 1, "every file but the worker itself")
        page.server.stop()  # the network is gone
        page.browser.eval("window.talvorLeftPage = true")
        page.browser.call("Page.reload")
        page.wait_runtime()
        page.wait_display(is_menu, 60, "the menu, offline")
        page.browser.wait("talvorWatch.started >= 1", 60, "the menu's music, offline")
        page.key("Down")
        page.key("Down")  # "NEW TACTIC GAME"
        page.key("Enter")
        start = page.wait_display(lambda img: not is_menu(img), 60, "a new game, offline")
        page.key("Right")
        page.key("Up")
        self.assertNotEqual(page.still_display(), start, "the player moves, offline")
        page.server = Server(WEB)  # for the cleanup

    def without(self, script):
        self.page.browser.call("Page.addScriptToEvaluateOnNewDocument", source=script)

    def play_a_little(self):
        page = self.page
        page.wait_display(is_menu, 60, "the menu")
        page.key("Down")
        page.key("Down")
        page.key("Enter")
        start = page.wait_display(lambda img: not is_menu(img), 60, "a new tactic game")
        page.key("Right")
        page.key("Up")
        self.assertNotEqual(page.still_display(), start, "the game plays")
        page.key("Escape")  # the game saved, as far as it can be
        page.wait_display(is_menu, 60, "the menu after back")

    def storage_line(self):
        return self.page.browser.eval(
            "getComputedStyle(document.getElementById('storage')).display !== 'none'"
            " && document.getElementById('storage').textContent")

    def test_without_any_storage(self):
        self.without("Object.defineProperty(window, 'indexedDB', {value: undefined});"
                     "Object.defineProperty(window, 'localStorage', {get: function() {"
                     " throw new DOMException('blocked', 'SecurityError'); }});")
        self.page.open()
        line = self.storage_line()
        self.assertTrue(line and "will not be kept" in line, "one line says so: %r" % line)
        self.play_a_little()

    def test_storage_full(self):
        self.without("(function() { var full = function() { throw new DOMException('full', 'QuotaExceededError'); };"
                     " Storage.prototype.setItem = full; IDBObjectStore.prototype.put = full; })();")
        self.page.open()
        self.play_a_little()
        self.page.browser.wait("document.getElementById('storage').style.display === 'block'", 30, "the line")
        self.assertIn("will not be kept", self.storage_line())

    def test_without_indexeddb_the_files_are_kept_all_the_same(self):
        self.without("Object.defineProperty(window, 'indexedDB', {value: undefined});")
        page = self.page
        page.open()
        self.play_a_little()
        self.assertFalse(self.storage_line(), "nothing to say: localStorage keeps the files")
        page.reload()
        self.assertIsNotNone(page.read_file("autosave.tlvr"), "the saved game kept")

    def test_two_tabs(self):
        a = self.page
        a.open()
        b = second_tab(a)
        self.addCleanup(b.browser.stop)
        b.open()
        # each tab's hall-of-fame entry stays, though each read the tables before the other wrote
        for tab, score, name in ((a, 2500, "AAA"), (b, 3500, "BBB")):
            tab.browser.call("Page.bringToFront")
            tab.write_file("autosave.tlvr", encode_save(ending(score)))
            tab.wait_display(is_menu, 60, "the menu")
            tab_key(tab, ENTER)  # "CONTINUE LAST GAME": the game ends at once
            tab_key(tab, ENTER)  # the name entry
            for letter in name:
                tab_key(tab, ord(letter.lower()), letter)
            tab_key(tab, ENTER)
            tab.browser.wait("String.fromCharCode.apply(null, FS.readFile('/talvor/hof.tlvr')).indexOf('%s') >= 0"
                             % name, 60, "the entry %s written" % name)
            tab_key(tab, ENTER)  # back to the menu
        table = decode_hof(b.read_file("hof.tlvr"))[0]
        self.assertIn(("AAA" + " " * 26, 2500), table, "the first tab's entry")
        self.assertIn(("BBB" + " " * 26, 3500), table, "the second tab's entry")
        # one saved game, continued by one tab only
        a.browser.call("Page.bringToFront")
        a.write_file("autosave.tlvr", encode_save(TACTIC))
        a.wait_display(is_menu, 60, "the menu")
        tab_key(a, ENTER)
        a.wait_display(lambda img: not is_menu(img), 60, "the game continued in the first tab")
        b.browser.call("Page.bringToFront")  # the first tab hidden stores its game, and keeps it
        b.wait_display(is_menu, 60, "the menu")
        tab_key(b, ENTER)
        wait_frames(b, 10, "a while")
        self.assertTrue(is_menu(to_image(b.display())), "the second tab finds no saved game to continue")
        self.assertIn("another tab", b.browser.eval("document.getElementById('status').textContent"))
        a.browser.call("Page.bringToFront")
        tab_key(a, ESCAPE)  # the first tab leaves the game: a new saved game, free for anyone
        a.wait_display(is_menu, 60, "the first tab's menu")
        b.browser.call("Page.bringToFront")
        tab_key(b, ENTER)
        b.wait_display(lambda img: not is_menu(img), 60, "the new saved game continued in the second tab")

    def test_no_frame_ends_sooner_than_60_ms_after_it_began(self):
        page = self.page
        page.open()
        page.wait_display(is_menu, 60, "the menu")
        page.browser.eval("talvorWatch.waits.length = talvorWatch.times.length = talvorWatch.ends.length = 0")
        page.wait_frames(5, "frames before the stall", since=0)
        page.browser.eval("setTimeout(function() { var t = performance.now(); while (performance.now() - t < 300); }, 0)")
        page.wait_frames(30, "frames after the stall", since=5)
        # A frame begins when the wait before it ends, so its own wait ends 60 ms
        # later at the soonest: 59 and a bit, as the game's clock reads whole ms,
        # less the browser clock's coarse tenth. The times frames are shown add
        # how long each took to draw, which a busy machine varies: only printed.
        times, ends = page.browser.eval("[talvorWatch.times.slice(), talvorWatch.ends.slice()]")
        ends = [e for e in ends if e is not None]
        gaps = [b - a for a, b in zip(ends, ends[1:])]
        self.assertGreaterEqual(max(gaps), 250, "the stall is seen")
        after = gaps[gaps.index(max(gaps)) + 1:]
        self.assertGreaterEqual(len(after), 20, "the waits after the stall seen")
        shown = [b - a for a, b in zip(times, times[1:])]
        shown = shown[shown.index(max(shown)) + 1:]
        sys.stderr.write("\nafter a 300 ms stall: waits ended %s ms apart, frames shown %s ms apart\n"
                         % (", ".join("%.1f" % g for g in after[:6]), ", ".join("%.1f" % g for g in shown[:6])))
        self.assertGreater(min(after), 58.8, "no frame made up for the stall")
        waits = [w for w in page.browser.eval("talvorWatch.waits") if w is not None]
        self.assertGreaterEqual(len(waits), 30, "the frames' waits seen")
        self.assertGreaterEqual(min(waits), 0, "every wait ended at or after its frame's 60 ms")

    def test_icon_focus_and_full_screen_control(self):
        self.page.server.stop()
        server = self.page.server = LoggingServer(WEB)
        page = self.page
        page.open()
        page.wait_display(is_menu, 60, "the menu")
        page.key("Down")
        page.browser.wait("performance.now() > 0", 5)
        self.assertTrue(page.browser.eval("document.activeElement === document.getElementById('canvas')"))
        self.assertEqual(page.browser.eval("getComputedStyle(document.getElementById('canvas')).outlineStyle"), "none",
                         "no focus ring")
        icon = page.browser.eval("document.querySelector('link[rel=icon]').href")
        self.assertEqual(page.browser.eval("fetch(%r).then(function(r) { return r.status; })" % icon), 200)
        missing = [(p, c) for p, c in server.log if c != 200 and c != 304]
        self.assertEqual(missing, [], "every request the page made was found")
        left, top, width, height = rect(page, "#full")
        self.assertTrue(0 <= top and top + height <= 800 and 0 <= left and left + width <= 1000,
                        "the full-screen button in view at 1000x800")

    def test_f12_downloads_the_desktops_screenshot(self):
        desktop = DesktopShots(TACTIC)
        try:
            desktop.game.find_window()
            desktop.game.wait_for(is_menu, 15, "the desktop menu")
            desktop.game.key("Return")
            time.sleep(3.0)
            desktop.shoot()
            desktop.shots()
            with open(os.path.join(desktop.game.dir, "talvor_shot_0001.bmp"), "rb") as f:
                desktop_bmp = f.read()
        finally:
            desktop.stop()
        page = self.page
        folder = tempfile.mkdtemp(prefix="talvor-web-downloads-")
        self.addCleanup(shutil.rmtree, folder, True)
        page.browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=folder)
        page.resume(TACTIC)
        page.still_display()
        for n in (1, 2):
            page.browser.tap("F12", "F12", 123)
            path = os.path.join(folder, "talvor_shot_%04d.bmp" % n)
            page.browser.wait("true", 1)
            end = time.time() + 30
            while not (os.path.exists(path) and os.path.getsize(path) == len(desktop_bmp)):
                self.assertLess(time.time(), end, "the download " + path)
                time.sleep(0.1)
            with open(path, "rb") as f:
                shot = f.read()
            self.assertTrue(page.shown(bmp_to_565(path)), "a display the page showed")
            self.assertEqual(shot[:54], desktop_bmp[:54], "the desktop's screenshot file: its header")

    def test_the_folder_holds_the_page_alone_and_is_served_on_loopback(self):
        names = sorted(os.path.relpath(p, WEB) for p in glob.glob(os.path.join(WEB, "**"), recursive=True)
                       if os.path.isfile(p))
        self.assertEqual(names, sorted(SITE_FILES), "the deployable files, nothing else")
        with open(README) as f:
            command = re.search(r"^\s+(python3 -m http\.server .*?)\s+#", f.read(), re.M).group(1)
        self.assertIn("-b 127.0.0.1", command)
        self.assertIn("-d build-web/site", command)
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        root = os.path.dirname(os.path.dirname(WEB))
        args = command.replace("python3", sys.executable, 1).split() + [str(port)]
        args[args.index("-d") + 1] = WEB
        server = subprocess.Popen(args, cwd=root, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            page = self.page
            page.browser.open("http://127.0.0.1:%d/index.html" % port)
            page.wait_runtime()
            listening = subprocess.run(["ss", "-Hltn", "sport = :%d" % port], capture_output=True, text=True).stdout
            self.assertTrue(listening.strip(), "the server listens")
            self.assertTrue(all(" 127.0.0.1:%d " % port in line + " " for line in listening.strip().splitlines()),
                            "only on the loopback address: " + listening)
        finally:
            server.terminate()
            server.wait()
        self.page.browser.open("file://" + os.path.join(WEB, "index.html"))
        line = self.page.browser.wait("document.getElementById('status').textContent.indexOf('served') >= 0 &&"
                                      " document.getElementById('status').textContent", 30, "the line from file://")
        self.assertIn("must be served", line)


if __name__ == "__main__":
    unittest.main()
