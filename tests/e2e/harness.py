"""Drives the real game binary under Xvfb as a player would: key presses and
mouse clicks sent to its window, screenshots of the window read back as the
320x240 display, and the game's files decoded.

Screens are recognised by comparing regions of the display with what the
game's own pictures and font give there once reduced like the game does."""

import ctypes
import itertools
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

from PIL import Image
from Xlib import display as xdisplay, error as xerror
from Xlib.ext import damage

# Every wait is on a state of the game; this bound only ends a wait for one
# that never comes, however busy the machine is.
WAIT_BOUND = 120
# A new timed game's first advance comes 70 frames in, its second 70 later;
# counted from the press that starts it (it starts within a few frames), at
# least and at most this many frames. A test that must act between them
# and finds the machine too busy to tries again in a new game, this often.
FIRST_ADVANCE_AT_LEAST = 66
FIRST_ADVANCE_AT_MOST = 76
SECOND_ADVANCE_AT_LEAST = 136
GAME_ATTEMPTS = 5

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
import reduce as presenter  # noqa: E402  the art tools' copy of the presenter

BINARY = os.environ["TALVOR_BINARY"]
SOURCE_DATA = os.environ["TALVOR_DATA"]
GRAPHICS = os.path.join(SOURCE_DATA, "graphics")

DISPLAY_W, DISPLAY_H = presenter.DISPLAY_W, presenter.DISPLAY_H
CANVAS_W, CANVAS_H = presenter.CANVAS_W, presenter.CANVAS_H


# ---- pictures, text and the presenter, as the game draws them ----

_pictures = {}


def picture(name):
    """A picture of data/graphics as RGBA, transparent where its colour key is."""
    if name not in _pictures:
        _pictures[name] = Image.open(os.path.join(GRAPHICS, name + ".png")).convert("RGBA")
    return _pictures[name]


class Canvas:
    """An 800x600 canvas drawn like the game's, in RGB565 values."""

    def __init__(self, background):
        self.image = Image.new("RGBA", (CANVAS_W, CANVAS_H), (0, 0, 0, 255))
        self.blit(background, 0, 0)

    def blit(self, name, x, y):
        pic = picture(name)
        self.image.paste(pic, (x, y), pic.split()[3].point(lambda a: 255 if a >= 128 else 0))

    def text(self, x, y, text):
        font = picture("font")
        mask_all = font.split()[3].point(lambda a: 255 if a >= 128 else 0)
        for k, ch in enumerate(text):
            g = ord(ch) - 32
            if not 0 <= g < 95:
                g = 0
            sx, sy = 16 * (g % 14), 32 * (g // 14)
            cell = font.crop((sx, sy, sx + 16, sy + 32))
            mask = mask_all.crop((sx, sy, sx + 16, sy + 32))
            self.image.paste(cell, (x + 16 * k, y), mask)

    def text_centred(self, cx, y, text):
        self.text(cx - 8 * len(text), y, text)

    def display(self):
        return reduce_canvas(self.image)


def from565(v):
    """An RGB565 value as the window shows it: the low bits left zero."""
    return ((v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3)


def reduce_canvas(image):
    """The presenter: one canvas row per display row, five pixels to two."""
    return presenter.reduce_canvas(image, expand=from565)


canvas_box = presenter.canvas_box


def match(shot, expected, box, tolerance=12):
    """The share of pixels of the display box that look like the expected display."""
    a, b = shot.load(), expected.load()
    x1, y1, x2, y2 = box
    same = total = 0
    for y in range(max(0, y1), min(DISPLAY_H, y2)):
        for x in range(max(0, x1), min(DISPLAY_W, x2)):
            p, q = a[x, y], b[x, y]
            total += 1
            if all(abs(p[k] - q[k]) <= tolerance for k in range(3)):
                same += 1
    return same / total if total else 0.0


# ---- the game's files ----

def save_layout():
    """(offset, struct format, name) of every field of the saved game."""
    rows = [(0, "<I", "reserved")]
    for p in range(2):
        for k, f in enumerate(("x", "y", "element")):
            rows.append((4 + 3 * p + k, "<B", "p%d_%s" % (p, f)))
    for c in range(5):
        for r in range(7):
            rows.append((10 + 7 * c + r, "<B", "cell_%d_%d" % (c, r)))
    rows += [(46, "<H", "mode"), (48, "<i", "score0"), (52, "<i", "score1"),
             (56, "<i", "wins0"), (60, "<i", "wins1")]
    rows += [(64 + 4 * m, "<i", "best%d" % m) for m in range(6)]
    rows += [(88, "<h", "tick"), (90, "<h", "tick_reload"), (92, "<h", "moves_left"),
             (94, "<h", "brooms"), (96, "<B", "running"), (100, "<i", "sound_flags"),
             (104, "<B", "message"), (112, "<h", "pattern"), (114, "<h", "pattern_row")]
    return rows


def decode_save(data):
    assert len(data) == 116, len(data)
    return {name: struct.unpack_from(fmt, data, off)[0] for off, fmt, name in save_layout()}


def encode_save(fields):
    data = bytearray(116)
    for off, fmt, name in save_layout():
        struct.pack_into(fmt, data, off, fields.get(name, 0))
    return bytes(data)


def empty_save(**fields):
    """A running arcade game on an empty field, the player at (x, y)."""
    base = {"mode": 1, "running": 1, "tick": 70, "tick_reload": 70, "moves_left": 2,
            "brooms": 1, "pattern": -1, "pattern_row": -1, "p0_x": 2, "p0_y": 3,
            "p0_element": 0, "p1_x": 4, "p1_y": 0, "p1_element": 1}
    base.update(fields)
    base.setdefault("cell_%d_%d" % (base["p0_x"], base["p0_y"]), 255)
    return base


def decode_hof(data):
    assert len(data) == 504, len(data)
    tables = []
    for t in range(2):
        rows = []
        for i in range(7):
            rec = data[36 * (7 * t + i):36 * (7 * t + i + 1)]
            rows.append((rec[:30].split(b"\0")[0].decode("latin-1"), struct.unpack("<i", rec[32:36])[0]))
        tables.append(rows)
    return tables


# ---- the display server and the game ----

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(display, window):
    """Sends the window WM_DELETE_WINDOW (xdotool's windowclose destroys it instead)."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(display.encode())
    assert dpy, "no connection to " + display
    event = _XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
    x.XFlush(dpy)
    x.XCloseDisplay(dpy)


# Display numbers tried, well above those people and tools start by hand.
DISPLAY_FIRST, DISPLAY_LAST = 1000, 30000


def display_in_use(n):
    """A display number some server holds or is starting on: its lock file or socket is there."""
    return (os.path.exists("/tmp/.X%d-lock" % n) or os.path.exists("/tmp/.X11-unix/X%d" % n))


def candidate_displays():
    rng = random.Random("%d %d" % (os.getpid(), time.time_ns()))
    while True:
        yield rng.randrange(DISPLAY_FIRST, DISPLAY_LAST)


def lock_owner(n):
    """The process named in display n's lock file, or None."""
    try:
        with open("/tmp/.X%d-lock" % n) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


class Xvfb:
    """A display server of its own on a free display number. Xvfb left to pick
    a number itself (-displayfd) takes the first one it can listen on and
    writes no lock file, so two runs can end up on one display; so a number
    that no lock file or socket names is chosen here and given to Xvfb, whose
    lock file then settles a race with a server starting at the same moment:
    a refused number is left for the next one."""

    def __init__(self, numbers=None, tries=40):
        for n in itertools.islice(numbers if numbers is not None else candidate_displays(), tries):
            if display_in_use(n):
                continue
            proc = subprocess.Popen(
                ["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self.listening(proc, n):
                self.proc = proc
                self.display = ":%d" % n
                return
            if proc.poll() is None:
                proc.kill()
            proc.wait()
        raise RuntimeError("no free display number for Xvfb")

    @staticmethod
    def listening(proc, n, timeout=30):
        """Waits until the server holds display n's lock and its socket is there; False when it gave up."""
        end = time.time() + timeout
        while proc.poll() is None and time.time() < end:
            if lock_owner(n) == proc.pid and os.path.exists("/tmp/.X11-unix/X%d" % n):
                return True
            time.sleep(0.05)
        return False

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
        self.proc.wait()


def private_home(folder):
    """The environment of a program whose home and XDG folders are in folder
    (a sound server's client and a browser write there), never the player's."""
    run = os.path.join(folder, "run")
    os.makedirs(run, mode=0o700, exist_ok=True)
    return {"HOME": folder, "XDG_CONFIG_HOME": os.path.join(folder, ".config"),
            "XDG_CACHE_HOME": os.path.join(folder, ".cache"),
            "XDG_DATA_HOME": os.path.join(folder, ".local", "share"),
            "XDG_STATE_HOME": os.path.join(folder, ".local", "state"), "XDG_RUNTIME_DIR": run}


class Game:
    """The real binary in a working folder holding data/ and the given files: a
    fresh one of its own, or the given folder, which it leaves in place. Its
    home folder is a fresh one of its own."""

    def __init__(self, xvfb, config=None, save=None, hof=None, remove=(), folder=None, stderr=None,
                 shots=None, start=True, link_data=True, user=None):
        self.own_folder = folder is None
        self.binary = BINARY
        self.shared = None
        if user is not None:
            # Another user cannot reach this run's folders (a clone in root's
            # home, say): the game gets a folder of its own in the system's
            # temporary folder, with its own copy of the binary and the data.
            self.shared = tempfile.mkdtemp(prefix="talvor-e2e-user-", dir="/tmp")
            os.chmod(self.shared, 0o755)
            self.binary = shutil.copy2(BINARY, self.shared)
            if folder is None:
                folder = os.path.join(self.shared, "game")
                os.mkdir(folder)
        self.dir = tempfile.mkdtemp(prefix="talvor-e2e-") if folder is None else folder
        self.shots = shots or self.dir
        self.stderr = stderr
        data = os.path.join(self.dir, "data")
        if remove or self.shared:
            shutil.copytree(SOURCE_DATA, data)
            for rel in remove:
                os.remove(os.path.join(data, rel))
        elif link_data and not os.path.lexists(data):
            os.symlink(SOURCE_DATA, data)
        if config is not None:
            self.write("config.tlvr", config.encode())
        if save is not None:
            self.write("autosave.tlvr", encode_save(save))
        if hof is not None:
            self.write("hof.tlvr", hof)
        self.home = tempfile.mkdtemp(prefix="talvor-home-", dir=self.shared)
        self.env = dict(os.environ, DISPLAY=xvfb.display, SDL_AUDIODRIVER="dummy", **private_home(self.home))
        self.user = user  # a pwd entry to run the game as, None for this process's own
        if user is not None:
            for path in [self.dir, self.home] + [os.path.join(self.dir, n) for n in self.files()]:
                os.chown(path, user.pw_uid, user.pw_gid)
            os.chown(self.env["XDG_RUNTIME_DIR"], user.pw_uid, user.pw_gid)
        self.window = None
        self.proc = None
        if start:
            self.launch()

    def launch(self):
        self.files_at_launch = self.files()
        as_user = None
        if self.user is not None:
            def as_user(user=self.user):
                os.setgroups([])
                os.setgid(user.pw_gid)
                os.setuid(user.pw_uid)
        self.proc = subprocess.Popen([self.binary], cwd=self.dir, env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=self.errors(), preexec_fn=as_user)

    def errors(self):
        """Where the game's messages go: the given file, or one of this game's
        own, passed on at the next start or at stop, so that a start the
        display server refused, tried again, can say nothing."""
        if self.stderr is not None:
            return self.stderr
        self.pass_on_errors()
        self.error_file = open(os.path.join(self.home, "stderr.txt"), "wb")
        return self.error_file

    def pass_on_errors(self, keep=True):
        f = getattr(self, "error_file", None)
        if f is None:
            return
        f.close()
        self.error_file = None
        if keep:
            with open(f.name, "rb") as messages:
                sys.stderr.buffer.write(messages.read())
            sys.stderr.flush()

    def write(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)

    def read(self, name):
        path = os.path.join(self.dir, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def start_wrote_nothing(self):
        return self.files() == self.files_at_launch

    def files(self):
        if not os.path.isdir(self.dir):
            return []
        return sorted(n for n in os.listdir(self.dir) if n != "data")

    def xdo(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              capture_output=True, text=True, timeout=20)

    def find_window(self, timeout=WAIT_BOUND):
        # This sandbox's X server refuses a connection now and then (EAGAIN on
        # its socket) when several arrive at once; the game reports that as a
        # failed video start-up. So no xdotool call competes with the game's
        # own connections while it starts, and a start that failed before
        # writing anything is tried again; only one that fails every time counts.
        end = time.time() + timeout
        retries = 20
        time.sleep(0.8)
        while time.time() < end:
            if self.proc.poll() is not None:
                if self.proc.returncode == 255 and retries > 0 and self.start_wrote_nothing():
                    retries -= 1
                    self.pass_on_errors(keep=False)
                    time.sleep(0.5 + 0.1 * (20 - retries))
                    self.launch()
                    time.sleep(0.8)
                    continue
                raise AssertionError("the game ended with status %d" % self.proc.returncode)
            out = self.xdo("search", "--onlyvisible", "--class", "talvor").stdout.split()
            if out:
                self.window = out[-1]
                self.xdo("windowfocus", "--sync", self.window)
                self.watch_frames()
                return self.window
            time.sleep(0.3)
        raise AssertionError("no game window appeared")

    def watch_frames(self):
        """Counts the game's presents: each one damages its window."""
        if getattr(self, "x", None):
            self.x.close()
        for attempt in range(10):
            try:
                self.x = xdisplay.Display(self.env["DISPLAY"])
                break
            except (xerror.DisplayError, OSError):
                time.sleep(0.1 * (attempt + 1))  # a refused connection, as the game's own
        self.x.damage_query_version()
        # the window's own damage includes what is drawn in SDL's child window
        top = self.x.create_resource_object("window", int(self.window))
        top.damage_create(damage.DamageReportRawRectangles)
        self.x.sync()
        self.presented = 0

    def _count_presents(self):
        """Takes the damage reports that arrived; each one is a frame presented."""
        new = 0
        while self.x.pending_events():
            if self.x.next_event().type == self.x.extension_event.DamageNotify:
                new += 1
        self.presented += new
        return new

    def presented_frames(self):
        """How many frames the game has presented since its window was found."""
        self._count_presents()
        return self.presented

    def wait_frames(self, count):
        """Waits until the game has presented count more frames, or has ended."""
        end = time.time() + WAIT_BOUND
        while count > 0 and self.proc.poll() is None:
            count -= self._count_presents()
            if time.time() > end:
                raise AssertionError("the game stopped presenting frames")
            time.sleep(0.01)

    def frames_until_exit(self):
        """How many frames the game presents from now until it ends."""
        count = 0
        end = time.time() + WAIT_BOUND
        while True:
            running = self.proc.poll() is None
            count += self._count_presents()
            if not running:
                return count
            if time.time() > end:
                raise AssertionError("the game did not end")
            time.sleep(0.01)

    def settled(self):
        """After a press, a frame has read it: the game takes one press of a
        key per frame, so a second press must wait. The first present seen may
        be older than the press and the next one's frame may have polled just
        before it; the third's frame polled after the press arrived."""
        self._count_presents()
        self.wait_frames(3)

    def key(self, *names, gap=0.15):
        """Taps keys one after another, as a player does, each in a frame of its own."""
        for name in names:
            self.xdo("key", name)
            self.settled()
            time.sleep(gap)

    def type(self, text):
        for ch in text:
            self.xdo("type", "--delay", "0", ch)
            self.settled()
            time.sleep(0.15)

    def click(self, canvas_x, canvas_y):
        """A left click on the window where the canvas point shows."""
        scale = self.scale()
        wx = int(canvas_x * 2 / 5 * scale + scale / 2)
        wy = int(canvas_y * 2 / 5 * scale + scale / 2)
        self.xdo("mousemove", "--window", self.window, wx, wy, "click", "1")

    def close_window(self):
        """Asks the window to close, as a window manager's close button does."""
        close_window(self.env["DISPLAY"], int(self.window))

    def window_size(self):
        out = self.xdo("getwindowgeometry", "--shell", self.window).stdout
        vals = dict(line.split("=") for line in out.split())
        return int(vals["WIDTH"]), int(vals["HEIGHT"])

    def scale(self):
        return self.window_size()[0] // DISPLAY_W

    def shot(self):
        """The window's picture, brought back to the 320x240 display."""
        png = subprocess.run(["import", "-window", self.window, "png:-"], env=self.env,
                             capture_output=True, timeout=20).stdout
        path = os.path.join(self.shots, "shot.png")
        with open(path, "wb") as f:
            f.write(png)
        img = Image.open(path).convert("RGB")
        os.remove(path)
        s = img.width // DISPLAY_W
        return img.resize((DISPLAY_W, DISPLAY_H), Image.NEAREST, box=(0, 0, DISPLAY_W * s, DISPLAY_H * s)) if s != 1 else img

    def wait_for(self, predicate, *what):
        """Waits until a shot satisfies predicate and gives that shot. The
        older form's number of seconds before the description is taken but
        not used: every wait has the one bound."""
        what = what[-1] if what and isinstance(what[-1], str) else "the expected screen"
        end = time.time() + WAIT_BOUND
        while True:
            shot = self.shot()
            if predicate(shot):
                return shot
            if time.time() > end:
                shot.save(os.path.join(tempfile.gettempdir(), "talvor-e2e-failed.png"))
                raise AssertionError("timed out waiting for " + what)
            time.sleep(0.2)

    def shot_before(self, predicate, frame):
        """A shot satisfying predicate, looked for until the game has presented
        that many frames; None when none did."""
        end = time.time() + WAIT_BOUND
        while self.presented_frames() < frame:
            if time.time() > end:
                raise AssertionError("the game stopped presenting frames")
            shot = self.shot()
            if predicate(shot):
                return shot
        return None

    def wait_exit(self, *unused_seconds):
        return self.proc.wait(timeout=WAIT_BOUND)

    def stop(self):
        if getattr(self, "x", None):
            self.x.close()
            self.x = None
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
        self.pass_on_errors()
        if self.own_folder:
            shutil.rmtree(self.dir, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)
        if self.shared:
            shutil.rmtree(self.shared, ignore_errors=True)
