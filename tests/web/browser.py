"""A real headless Chromium driven through the DevTools protocol, and a
static server for the web copy on 127.0.0.1. Needs tests/e2e on the path
(the harness's private home folder)."""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import signal
import tempfile
import threading
import time
import urllib.request

import websocket

from harness import private_home


class Server:
    """Serves a folder on 127.0.0.1 at a free port, in a thread."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".ogg": "audio/ogg", ".data": "application/octet-stream"})

    def log_message(self, *args):
        pass


def timed(test):
    """Marks a test that times the page's frames: it runs alone (run_tests.py)."""
    test.timed = True
    return test


def chromium_path():
    return os.environ.get("TALVOR_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")


class Browser:
    """One headless Chromium with a profile of its own, and its first page."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="talvor-web-")
        args = [chromium_path(), "--headless=new", "--remote-debugging-port=0",
                "--user-data-dir=" + self.profile, "--no-first-run", "--disable-gpu",
                "--disable-quic", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-extensions", "--mute-audio",
                "--autoplay-policy=no-user-gesture-required",
                # a page in the background keeps its timers: the game must not be slowed
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--window-size=1000,800", "about:blank"]
        # Chromium refuses to start without it as root, and as anyone where user
        # namespaces are refused (a container, a chroot); the page is our own
        args.insert(1, "--no-sandbox")
        # Chromium leaves folders of its own in TMPDIR, and its sound and
        # settings clients and crash reports in the home folder even with a
        # profile and muted: both in the profile, removed at stop
        scratch = os.path.join(self.profile, "tmp")
        os.mkdir(scratch)
        env = dict(os.environ, TMPDIR=scratch, **private_home(os.path.join(self.profile, "home")))
        self.errors = os.path.join(self.profile, "chromium.err")
        with open(self.errors, "wb") as err:
            self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=err, env=env,
                                         start_new_session=True)
        try:
            port = self._port()
            targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=10))
            page = [t for t in targets if t["type"] == "page"][0]
            self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30,
                                                  suppress_origin=True)
        except BaseException:
            self.stop()  # a browser that did not come up leaves nothing either
            raise
        self.next_id = 0
        self.console = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _port(self, timeout=30):
        path = os.path.join(self.profile, "DevToolsActivePort")
        end = time.time() + timeout
        while time.time() < end:
            if self.proc.poll() is not None:
                with open(self.errors, errors="replace") as f:
                    said = f.read().strip().splitlines()[-3:]
                raise AssertionError("chromium ended with status %d: %s" % (self.proc.returncode, " / ".join(said)))
            if os.path.exists(path):
                with open(path) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            time.sleep(0.1)
        raise AssertionError("chromium did not open its DevTools port")

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                             for a in msg["params"]["args"]))
            elif msg.get("method") == "Runtime.exceptionThrown":
                self.console.append(str(msg["params"]["exceptionDetails"]))
            if msg.get("id") == mine:
                if "error" in msg:
                    raise AssertionError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})

    def eval(self, expression):
        """The value of a JavaScript expression in the page (promises awaited)."""
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise AssertionError("page script failed: %s" % r["exceptionDetails"])
        return r["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=True)

    def wait(self, expression, timeout=30, what=None):
        """Waits until the expression is true in the page; returns its value."""
        end = time.time() + timeout
        while True:
            try:
                value = self.eval(expression)
            except AssertionError:
                value = None
            if value:
                return value
            if time.time() > end:
                raise AssertionError("timed out waiting for " + (what or expression))
            time.sleep(0.05)

    def key(self, key, code, key_code, down=True, text=None):
        params = {"type": "keyDown" if down else "keyUp", "key": key, "code": code,
                  "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        if down and text:
            params["text"] = text
        self.call("Input.dispatchKeyEvent", **params)

    def tap(self, key, code, key_code, text=None, hold=0.15):
        """A key pressed and let go after a while, longer than a frame."""
        self.key(key, code, key_code, True, text)
        time.sleep(hold)
        self.key(key, code, key_code, False)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def stop(self):
        try:
            self.ws.close()
        except Exception:
            pass
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        # its helper processes may outlive it and still write into the profile
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        end = time.time() + 10  # a zombie nobody reaps still counts as alive
        while _group_alive(self.proc.pid) and time.time() < end:
            time.sleep(0.05)
        shutil.rmtree(self.profile, ignore_errors=True)


def _group_alive(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, None),
    "Up": ("ArrowUp", "ArrowUp", 38, None),
    "Down": ("ArrowDown", "ArrowDown", 40, None),
    "Left": ("ArrowLeft", "ArrowLeft", 37, None),
    "Right": ("ArrowRight", "ArrowRight", 39, None),
}
