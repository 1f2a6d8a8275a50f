"""The Debian package as tools/make-deb builds it: where each file goes, the
dependencies apt will pull in, the documents Debian asks for, and the
verdicts of lintian, appstreamcli and desktop-file-validate."""

import gzip
import hashlib
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = os.environ["TALVOR_SOURCE"]
BUILD = os.environ["TALVOR_DEB_BUILD"]
DATA = os.path.join(SOURCE, "data")


def run(*command, **kw):
    return subprocess.run(command, capture_output=True, text=True, **kw)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        made = run(os.path.join(SOURCE, "tools", "make-deb"), "--build", BUILD)
        assert made.returncode == 0, made.stderr
        cls.deb = made.stdout.strip().splitlines()[-1]
        cls.root = tempfile.mkdtemp(prefix="talvor-deb-")
        extracted = run("dpkg-deb", "-x", cls.deb, cls.root)
        assert extracted.returncode == 0, extracted.stderr
        listing = run("dpkg-deb", "-c", cls.deb).stdout.splitlines()
        cls.listing = [line.split(None, 5) for line in listing]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).stdout.strip()

    def path(self, inside):
        return os.path.join(self.root, inside.lstrip("/"))

    def test_name_and_fields(self):
        arch = run("dpkg", "--print-architecture").stdout.strip()
        version = self.field("Version")
        self.assertEqual(os.path.basename(self.deb), "talvor_%s_%s.deb" % (version, arch))
        self.assertEqual((self.field("Package"), self.field("Architecture"), self.field("Section")),
                         ("talvor", arch, "games"))
        with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
            project = re.search(r"project\(talvor VERSION ([0-9.]+)", f.read()).group(1)
        self.assertEqual(version, project, "the package carries the game's version")

    def test_files_in_debian_places_owned_by_root(self):
        for mode, owner, size, day, time, name in self.listing:
            self.assertEqual(owner, "root/root", name)
            self.assertTrue(name.startswith("./usr/") or name in ("./",), name)
        command = self.path("/usr/games/talvor")
        game = self.path("/usr/libexec/talvor/talvor")
        self.assertTrue(os.access(command, os.X_OK))
        with open(game, "rb") as f:
            self.assertEqual(f.read(4), b"\x7fELF")
        self.assertNotIn(".symtab", run("objdump", "-h", game).stdout + run("readelf", "-S", game).stdout,
                         "the game is stripped")
        with open(self.path("/usr/share/applications/talvor.desktop")) as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual((keys["Exec"], keys["Icon"]), ("/usr/games/talvor", "talvor"))
        for size in (48, 64, 128, 256):
            self.assertTrue(os.path.isfile(self.path("/usr/share/icons/hicolor/%dx%d/apps/talvor.png" % (size, size))))

    def test_data_is_the_games_data(self):
        installed = self.path("/usr/share/games/talvor")
        for folder, dirs, files in os.walk(DATA):
            for name in files:
                if name.startswith("."):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), DATA)
                self.assertEqual(digest(os.path.join(installed, rel)), digest(os.path.join(DATA, rel)), rel)

    def test_depends_cover_every_library_the_game_loads(self):
        depends = {d.split()[0] for d in self.field("Depends").split(",")}
        needed = re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", self.path("/usr/libexec/talvor/talvor")).stdout)
        self.assertIn("libSDL-1.2.so.0", needed)
        for soname in needed:
            found = run("dpkg", "-S", "*/" + soname).stdout
            owners = {line.split(":")[0] for line in found.splitlines()}
            self.assertTrue(owners & depends, "%s (from %s) not in Depends %s" % (soname, owners, depends))

    def test_documents(self):
        with open(self.path("/usr/share/doc/talvor/copyright")) as f:
            self.assertTrue(f.read().startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        with gzip.open(self.path("/usr/share/doc/talvor/changelog.gz"), "rt") as f:
            self.assertTrue(f.readline().startswith("talvor (%s) " % self.field("Version")))
        man = run("man", "-l", "--warnings", self.path("/usr/share/man/man6/talvor.6.gz"),
                  env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="0"))
        self.assertEqual(man.returncode, 0, man.stderr)
        self.assertEqual(man.stderr, "")
        self.assertIn("talvor - a puzzle game", man.stdout)

    def test_software_centre_entry(self):
        folder = self.path("/usr/share/metainfo")
        names = os.listdir(folder)
        self.assertEqual(len(names), 1)
        entry = ET.parse(os.path.join(folder, names[0])).getroot()
        self.assertEqual(names[0], entry.findtext("id") + ".metainfo.xml")
        self.assertEqual(entry.find("launchable").text, "talvor.desktop")
        self.assertTrue(entry.findtext("screenshots/screenshot/image").endswith("/screenshot.png"))
        self.assertEqual(entry.find("content_rating").get("type"), "oars-1.1")
        self.assertEqual(entry.find("releases/release").get("version"), self.field("Version"))
        # the network here reaches no published page, so the addresses go unchecked
        valid = run("appstreamcli", "validate", "--no-net", os.path.join(folder, names[0]))
        self.assertEqual(valid.returncode, 0, valid.stdout + valid.stderr)

    def test_desktop_entry_valid(self):
        valid = run("desktop-file-validate", self.path("/usr/share/applications/talvor.desktop"))
        self.assertEqual((valid.returncode, valid.stdout + valid.stderr), (0, ""))

    def test_lintian_finds_no_error_or_warning(self):
        # lintian leaves a cache file in its TMPDIR: give it a folder of its own
        scratch = tempfile.mkdtemp(prefix="talvor-lintian-")
        self.addCleanup(shutil.rmtree, scratch, ignore_errors=True)
        report = run("lintian", "--info", "--pedantic", self.deb, env=dict(os.environ, TMPDIR=scratch))
        self.assertIn(report.returncode, (0, 1), report.stderr)
        tags = [line for line in report.stdout.splitlines() if re.match(r"^[EW]: ", line)]
        self.assertEqual(tags, [], report.stdout)


if __name__ == "__main__":
    unittest.main()
