"""The game installed into a scratch DESTDIR as a package would be, then
started through its launcher from an unrelated folder: the player's files
end up in the player's data folder and nowhere else."""

import os
import shutil
import subprocess
import tempfile
import unittest

from PIL import Image

from e2e_case import GameCase
from harness import Game, decode_save
from screens import shows_texts

BUILD = os.environ["TALVOR_BUILD"]
CMAKE = os.environ["CMAKE"]
MANIFEST = os.path.join(BUILD, "install_manifest.txt")
PREFIX = "/usr"
DEFAULT_CONFIG = b"SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=0\n"
ICON_SIZES = (48, 64, 128, 256)


def tree(root):
    """Every path under root, relative to it."""
    found = set()
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


class InstalledGame(Game):
    """The game started by the installed launcher instead of directly."""

    def __init__(self, xvfb, launcher, cwd, env, player):
        # the launcher makes the player's folder and its data link itself
        super().__init__(xvfb, folder=player, start=False, link_data=False)
        self.launcher, self.cwd = launcher, cwd
        self.env = dict(env, DISPLAY=xvfb.display, SDL_AUDIODRIVER="dummy")
        self.launch()

    def launch(self):
        self.files_at_launch = self.files()
        self.proc = subprocess.Popen([self.launcher], cwd=self.cwd, env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=self.errors())

    def start_wrote_nothing(self):
        # the launcher's own first-start config.tlvr does not count
        return [n for n in self.files() if n != "config.tlvr"] == \
            [n for n in self.files_at_launch if n != "config.tlvr"]


class Installed(GameCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # The build folder's manifest is the player's way to uninstall: moved
        # aside and back, as it is (root's after `sudo cmake --install`, which
        # a user could not write over), while these installs write their own.
        keep = tempfile.mkdtemp(prefix="talvor-manifest-")
        kept = os.path.join(keep, "install_manifest.txt")
        if os.path.exists(MANIFEST):
            shutil.move(MANIFEST, kept)
        cls.addClassCleanup(cls.restore_manifest, keep, kept)

    @staticmethod
    def restore_manifest(keep, kept):
        if os.path.exists(MANIFEST):
            os.remove(MANIFEST)
        if os.path.exists(kept):
            shutil.move(kept, MANIFEST)
        os.rmdir(keep)

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="talvor-install-")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)

    def folder(self, name):
        path = os.path.join(self.tmp, name)
        os.makedirs(path, exist_ok=True)
        return path

    def install(self, destdir):
        run = subprocess.run([CMAKE, "--install", BUILD, "--prefix", PREFIX],
                             env=dict(os.environ, DESTDIR=destdir), capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return destdir + PREFIX

    def player_env(self):
        """A player whose home and data folder are scratch folders."""
        return dict(os.environ, HOME=self.folder("home"),
                    XDG_DATA_HOME=os.path.join(self.tmp, "xdg"))

    def test_player_files_live_in_player_folder(self):
        prefix = self.install(self.folder("stage"))
        installed = tree(self.tmp + "/stage")
        caller = self.folder("caller")
        env = self.player_env()
        player = os.path.join(env["XDG_DATA_HOME"], "talvor")

        game = InstalledGame(self.xvfb, prefix + "/bin/talvor", caller, env, player)
        self.addCleanup(game.stop)
        game.find_window()
        self.to_menu(game)
        self.assertEqual(os.path.realpath("/proc/%d/exe" % game.proc.pid),
                         os.path.realpath(prefix + "/libexec/talvor/talvor"),
                         "the launcher hands its process over to the game")

        self.choose(game, 1)  # "NEW ARCADE GAME"
        panel = [(683, 150, " TIME "), (30, 54, "SCORE : 0"), (330, 54, "BEST : 7000")]
        game.wait_for(lambda s: shows_texts(s, "background0", panel), "the arcade screen")
        game.key("Escape")
        self.to_menu(game)

        self.assertEqual(sorted(os.listdir(player)), ["autosave.tlvr", "config.tlvr", "data"])
        with open(os.path.join(player, "autosave.tlvr"), "rb") as f:
            saved = decode_save(f.read())
        self.assertEqual((saved["mode"], saved["running"]), (1, 1))
        with open(os.path.join(player, "config.tlvr"), "rb") as f:
            self.assertEqual(f.read(), DEFAULT_CONFIG)
        self.assertTrue(os.path.islink(os.path.join(player, "data")))
        self.assertEqual(os.path.realpath(os.path.join(player, "data")),
                         os.path.realpath(prefix + "/share/games/talvor"))
        self.assertEqual(os.listdir(caller), [])
        self.assertEqual(os.listdir(env["HOME"]), [])
        self.assertEqual(tree(self.tmp + "/stage"), installed)

        self.choose(game, 6)  # "EXIT"
        self.assertEqual(game.wait_exit(), 0)

    def test_moved_install_is_linked_anew_and_settings_kept(self):
        prefix = self.install(self.folder("first"))
        env = dict(self.player_env(), SDL_VIDEODRIVER="x11")
        env.pop("DISPLAY", None)  # the game's video start-up fails: status 255
        player = os.path.join(env["XDG_DATA_HOME"], "talvor")
        caller = self.folder("caller")

        run = subprocess.run([prefix + "/bin/talvor"], cwd=caller, env=env, capture_output=True)
        self.assertEqual(run.returncode, 255, run.stderr)
        edited = b"SOUND=0\nMUSIC=0\nFULLSCREEN=0\nTOUCH=1\n"
        with open(os.path.join(player, "config.tlvr"), "wb") as f:
            f.write(edited)

        os.rename(self.tmp + "/first", self.tmp + "/moved")
        moved = self.tmp + "/moved" + PREFIX
        run = subprocess.run([moved + "/bin/talvor"], cwd=caller, env=env, capture_output=True)
        self.assertEqual(run.returncode, 255, run.stderr)
        self.assertEqual(os.readlink(os.path.join(player, "data")),
                         os.path.realpath(moved + "/share/games/talvor"))
        with open(os.path.join(player, "config.tlvr"), "rb") as f:
            self.assertEqual(f.read(), edited)
        self.assertEqual(sorted(os.listdir(player)), ["config.tlvr", "data"])
        self.assertEqual(os.listdir(caller), [])

    def test_menu_entry_icons_and_uninstall(self):
        destdir = self.folder("stage")
        prefix = self.install(destdir)
        entry = prefix + "/share/applications/talvor.desktop"
        check = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""))
        with open(entry) as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(keys["Exec"], PREFIX + "/bin/talvor", "the launcher where it will be, not the stage")
        self.assertEqual(keys["Icon"], "talvor")
        self.assertIn("Game", keys["Categories"].split(";"))
        for size in ICON_SIZES:
            with Image.open("%s/share/icons/hicolor/%dx%d/apps/talvor.png" % (prefix, size, size)) as icon:
                self.assertEqual((icon.format, icon.size, icon.mode), ("PNG", (size, size), "RGBA"))

        with open(MANIFEST) as f:
            listed = [line.strip() for line in f if line.strip()]
        self.assertIn(PREFIX + "/bin/talvor", listed)
        run = subprocess.run([CMAKE, "--build", BUILD, "--target", "uninstall"],
                             env=dict(os.environ, DESTDIR=destdir), capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        left = tree(destdir)
        self.assertEqual([p for p in left if os.path.isfile(os.path.join(destdir, p))], [])
        self.assertEqual([p for p in left if "talvor" in p], [])


if __name__ == "__main__":
    unittest.main()
