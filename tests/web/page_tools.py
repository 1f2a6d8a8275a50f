"""What the page's own tests share beyond web_test.WebPage: a tab closed and
a new one opened on the same profile, the page's view at other sizes, pixel
ratios and touch screens, touches on its controls."""

import base64
import json
import os
import time
import urllib.request

import websocket

from browser import Browser
from web_test import WebPage, watch


def devtools_port(browser):
    with open(os.path.join(browser.profile, "DevToolsActivePort")) as f:
        return int(f.readline().strip())


def page_targets(browser):
    url = "http://127.0.0.1:%d/json/list" % devtools_port(browser)
    return [t for t in json.load(urllib.request.urlopen(url, timeout=10)) if t["type"] == "page"]


def close_tab(page):
    """The page's tab closed as a player closes it (its leave events run); a new
    empty tab of the same browser takes its place in page.browser."""
    b = page.browser
    port = devtools_port(b)
    old = [t["id"] for t in page_targets(b)]
    req = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % port, method="PUT")
    new = json.load(urllib.request.urlopen(req, timeout=10))
    b.ws.close()
    for target in old:
        urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (port, target), timeout=10).read()
    end = time.time() + 30
    while any(t["id"] in old for t in page_targets(b)):
        if time.time() > end:
            raise AssertionError("the tab did not close")
        time.sleep(0.05)
    attach(page, new)


def attach(page, target):
    b = page.browser
    b.ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=30, suppress_origin=True)
    b.call("Page.enable")
    b.call("Runtime.enable")
    watch(b)


def second_tab(page):
    """Another tab of the same browser as a WebPage of its own, on the same server."""
    port = devtools_port(page.browser)
    req = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % port, method="PUT")
    target = json.load(urllib.request.urlopen(req, timeout=10))
    other = WebPage.__new__(WebPage)
    other.server = page.server
    other.browser = Tab(page.browser)
    attach(other, target)
    return other


class Tab(Browser):
    """A further page of a running Browser; stopping it only lets the page go."""

    def __init__(self, browser):
        self.profile = browser.profile
        self.proc = browser.proc
        self.next_id = 0
        self.console = []

    def stop(self):
        self.ws.close()


def emulate(page, width, height, ratio=1, touch=False):
    """The page seen in a window of width x height CSS pixels at this pixel ratio,
    as a touch screen when touch is set (before the page is opened)."""
    b = page.browser
    b.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
           deviceScaleFactor=ratio, mobile=touch)
    b.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)


def rect(page, selector):
    """Left, top, width, height of an element in CSS pixels."""
    return page.browser.eval(
        "(function(r) { return [r.left, r.top, r.width, r.height]; })"
        "(document.querySelector(%s).getBoundingClientRect())" % json.dumps(selector))


def centre(page, selector):
    left, top, width, height = rect(page, selector)
    return left + width / 2, top + height / 2


def finger(page, points, kind):
    """Fingers down, moved or lifted: points is a list of (x, y, id); those lifted, or none for all."""
    event = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}[kind]
    page.browser.call("Input.dispatchTouchEvent", type=event,
                      touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 2, "radiusY": 2} for x, y, i in points])


def frames_of(page):
    """Frames the page has shown since it was opened (its list of frame times stops at 400)."""
    return page.browser.eval("talvorWatch.count")


def wait_frames(page, count, what, since=None):
    shown = frames_of(page) if since is None else since
    page.browser.wait("talvorWatch.count >= %d" % (shown + count), 30, what)


def tap_control(page, selector, frames=1):
    """One finger on a control of the page, lifted after a frame: before the stick repeats."""
    x, y = centre(page, selector)
    shown = frames_of(page)
    finger(page, [(x, y, 1)], "down")
    wait_frames(page, frames, "a tap on " + selector, since=shown)
    finger(page, [], "up")
    wait_frames(page, 2, "the tap's release on " + selector)


def tap_canvas(page, canvas_x, canvas_y):
    """One finger on the picture where that point of the 800x600 canvas shows."""
    left, top, width, height = rect(page, "#canvas")
    x = left + (canvas_x * 2 // 5 + 0.5) * width / 320
    y = top + (canvas_y * 2 // 5 + 0.5) * height / 240
    shown = frames_of(page)
    finger(page, [(x, y, 7)], "down")
    wait_frames(page, 2, "a tap on the picture", since=shown)
    finger(page, [], "up")
    wait_frames(page, 3, "the picture's tap taken")


def b64(raw):
    return base64.b64encode(raw).decode()
