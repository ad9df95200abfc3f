"""The Debian package that scripts/make-package builds: its name, its fields, its files, and the
program unpacked from it (dpkg-deb -x), which runs scripts, draws through the unpacked driver
modules, shows its manual page and completes its options on Tab. In a root that holds only the
package, the packages it depends on and libpng's, it draws a PNG; without libpng's, it names
that package. lintian finds no error in it, and every warning it gives is named in
docs/packaging.md.

The package is built once, from the source tree, in a scratch folder of its own.
"""
import filecmp
import glob
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import bash_pty
import library_root

PROGRAM = os.environ["BSTBENCH"]
TOP = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
BUILD = os.path.dirname(os.path.abspath(PROGRAM))
BUILT_MODULE = os.path.join(BUILD, "bstbench-png.so")
COMPLETION_LIBRARY = "/usr/share/bash-completion/bash_completion"

# The C and C++ run-time: all that the program needs.
RUN_TIME = {"libc6", "libgcc-s1", "libstdc++6"}
# Each module, with the start of the package name of the library it needs.
MODULE_LIBRARIES = {"bstbench-window.so": "libsdl2-", "bstbench-terminal-image.so": "libchafa",
                    "bstbench-png.so": "libpng", "bstbench-gif.so": "libgif"}
# The modules of this build.
BUILT_MODULES = [module for module in MODULE_LIBRARIES
                 if os.path.isfile(os.path.join(BUILD, module))]
# Where the package may put files.
PACKAGE_FOLDERS = ("usr/bin/", "usr/lib/bstbench/", "usr/share/man/man1/",
                   "usr/share/doc/bstbench/", "usr/share/bash-completion/completions/",
                   "usr/share/bstbench/")


def package_names(field):
    """The package names of a Depends-like field, without versions."""
    return {part.split()[0] for part in field.split(",") if part.strip()}


@unittest.skipIf(SANITIZED, "the package is an optimised build of its own; the optimised run "
                            "of the tests covers it")
@unittest.skipIf(shutil.which("dpkg-deb") is None, "dpkg-deb is not installed")
class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        build = os.path.join(cls.work.name, "build")
        # A modest parallel build leaves room for the other tests.
        env = dict(os.environ, BSTBENCH_SKIP_INSTALL="1", BSTBENCH_PACKAGE_BUILD=build,
                   CMAKE_BUILD_PARALLEL_LEVEL="4")
        cls.made = subprocess.run([os.path.join(TOP, "scripts", "make-package")], env=env,
                                  capture_output=True, stdin=subprocess.DEVNULL, timeout=900)
        cls.packages = glob.glob(os.path.join(build, "*.deb"))
        cls.root = os.path.join(cls.work.name, "unpacked root")
        if len(cls.packages) == 1:
            subprocess.run(["dpkg-deb", "-x", cls.packages[0], cls.root], check=True,
                           timeout=120)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def setUp(self):
        self.assertEqual(self.made.returncode, 0, self.made.stdout + self.made.stderr)
        self.assertEqual(len(self.packages), 1, self.packages)
        self.package = self.packages[0]

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.package, name], capture_output=True,
                              check=True, timeout=60).stdout.decode().strip()

    def unpacked(self, *parts):
        return os.path.join(self.root, *parts)

    def run_unpacked(self, args, env=None, stdin=b"", cwd=None):
        return subprocess.run([self.unpacked("usr", "bin", "bstbench")] + args, input=stdin,
                              capture_output=True, env=dict(os.environ, **(env or {})),
                              cwd=cwd or self.work.name, timeout=60)

    def test_name_and_version_are_the_programs(self):
        shown = subprocess.run([PROGRAM, "--version"], capture_output=True, timeout=60).stdout
        version = re.match(rb"bstbench (\S+)\r\n", shown).group(1).decode()
        arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True,
                              check=True, text=True).stdout.strip()
        self.assertEqual(os.path.basename(self.package), "bstbench_%s_%s.deb" % (version, arch))
        self.assertEqual(self.field("Version"), version)
        self.assertEqual(self.field("Package"), "bstbench")
        with gzip.open(self.unpacked("usr", "share", "doc", "bstbench", "changelog.gz")) as f:
            self.assertTrue(f.readline().startswith(b"bstbench (%s) " % version.encode()))

    def test_depends_on_the_run_time_and_recommends_the_modules_libraries(self):
        depends = package_names(self.field("Depends"))
        self.assertTrue({"libc6", "libstdc++6"} <= depends, depends)
        self.assertTrue(depends <= RUN_TIME, depends)
        if BUILT_MODULES:
            recommends = package_names(self.field("Recommends"))
            for module in BUILT_MODULES:
                with self.subTest(module=module):
                    self.assertTrue(any(name.startswith(MODULE_LIBRARIES[module])
                                        for name in recommends), recommends)
            self.assertFalse(recommends & depends)

    def test_files_are_where_debian_wants_them(self):
        files = [os.path.relpath(os.path.join(folder, name), self.root)
                 for folder, _, names in os.walk(self.root) for name in names]
        for path in files:
            with self.subTest(path=path):
                self.assertTrue(path.startswith(PACKAGE_FOLDERS), path)
        self.assertTrue(os.access(self.unpacked("usr", "bin", "bstbench"), os.X_OK))
        self.assertEqual(sorted(os.listdir(self.unpacked("usr", "lib", "bstbench")))
                         if BUILT_MODULES else [], sorted(BUILT_MODULES))
        doc = self.unpacked("usr", "share", "doc", "bstbench")
        with gzip.open(self.unpacked("usr", "share", "man", "man1", "bstbench.1.gz")) as f:
            with open(os.path.join(TOP, "bstbench.1"), "rb") as source:
                self.assertEqual(f.read(), source.read())
        with gzip.open(os.path.join(doc, "changelog.gz")) as f:
            with open(os.path.join(TOP, "packaging", "changelog"), "rb") as source:
                self.assertEqual(f.read(), source.read())
        self.assertTrue(filecmp.cmp(os.path.join(doc, "README.md"),
                                    os.path.join(TOP, "README.md"), shallow=False))
        self.assertTrue(filecmp.cmp(self.unpacked("usr", "share", "bash-completion",
                                                  "completions", "bstbench"),
                                    os.path.join(TOP, "packaging", "bstbench.bash-completion"),
                                    shallow=False))
        names = sorted(os.listdir(os.path.join(TOP, "examples")))
        self.assertEqual(sorted(os.listdir(os.path.join(doc, "examples"))), names)
        _, mismatch, errors = filecmp.cmpfiles(os.path.join(TOP, "examples"),
                                               os.path.join(doc, "examples"), names,
                                               shallow=False)
        self.assertEqual(mismatch + errors, [])  # byte for byte, CR LF kept

    def test_copyright_file_holds_the_licence(self):
        with open(self.unpacked("usr", "share", "doc", "bstbench", "copyright"),
                  encoding="utf-8") as f:
            copyright_file = f.read()
        with open(os.path.join(TOP, "LICENSE"), encoding="utf-8") as f:
            licence = f.read()
        self.assertIn("\nLicense: Expat\n", copyright_file)  # Debian's name for the MIT licence
        self.assertRegex(copyright_file, r"\nCopyright: \d{4} the bstbench authors\n")
        # Every line of the licence's terms, as the copyright format indents it.
        terms = licence[licence.index("Permission is hereby granted"):].strip()
        for line in terms.split("\n"):
            with self.subTest(line=line):
                self.assertIn("\n " + (line or "."), copyright_file)

    def test_unpacked_program_answers_help_and_version(self):
        version = self.run_unpacked(["--version"])
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, rb"\Abstbench \S+\r\nLicense MIT: <https://\S+>\.\r\n\Z")
        usage = self.run_unpacked(["--help"])
        self.assertEqual(usage.returncode, 0)
        self.assertTrue(usage.stdout.startswith(b"Usage: bstbench"), usage.stdout)

    def test_unpacked_program_runs_the_unpacked_examples(self):
        examples = self.unpacked("usr", "share", "doc", "bstbench", "examples")
        scripts = sorted(glob.glob(os.path.join(examples, "*.script")))
        self.assertTrue(scripts)
        log = os.path.join(self.work.name, "graphics.log")
        for script in scripts:
            with open(script, "rb") as f:
                enters = b"\n" * f.read().count(b"paint\r\n")
            with open(script[: -len(".script")] + ".expected", "rb") as f:
                expected = f.read()
            with self.subTest(example=os.path.basename(script)):
                done = self.run_unpacked([script], env={"BSTBENCH_GRAPHICS": "log:" + log},
                                         stdin=enters)
                self.assertEqual((done.returncode, done.stdout), (0, expected), done.stderr)

    def draw(self, destination, name):
        """Runs a two-node paint with BSTBENCH_GRAPHICS=DESTINATION:PATH; returns the run and
        the picture's first bytes (None when no picture was written)."""
        script = os.path.join(self.work.name, "tree.script")
        with open(script, "wb") as f:
            f.write(b"add 50\r\nadd 30\r\npaint\r\n")
        picture = os.path.join(self.work.name, name)
        if os.path.exists(picture):
            os.remove(picture)
        done = self.run_unpacked([script, os.path.join(self.work.name, "tree.result")],
                                 env={"BSTBENCH_GRAPHICS": destination + ":" + picture},
                                 stdin=b"\n")
        if not os.path.exists(picture):
            return done, None
        with open(picture, "rb") as f:
            return done, f.read(200)

    def test_unpacked_program_writes_the_workbench_page_the_package_installs(self):
        installed = self.unpacked("usr", "share", "bstbench", "workbench.html")
        done = self.run_unpacked(["--workbench", "page.html"])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(filecmp.cmp(os.path.join(self.work.name, "page.html"), installed,
                                    shallow=False))
        with open(installed, "rb") as f:
            self.assertIn(b"'wasm-unsafe-eval'", f.read(2000))

    def test_unpacked_program_draws_svg(self):
        done, start = self.draw("svg", "tree.svg")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertIn(b"<svg", start)

    @unittest.skipUnless(os.path.isfile(BUILT_MODULE), "the build has no PNG driver module")
    def test_unpacked_program_draws_png_through_the_unpacked_module(self):
        done, start = self.draw("png", "tree.png")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(start[:8], b"\x89PNG\r\n\x1a\n")
        # Without the unpacked module the program cannot draw, which shows it was that one.
        module = self.unpacked("usr", "lib", "bstbench", "bstbench-png.so")
        os.rename(module, module + ".away")
        try:
            done, start = self.draw("png", "tree.png")
        finally:
            os.rename(module + ".away", module)
        self.assertEqual((done.returncode, start), (1, None))
        self.assertIn(b"png graphics driver's module was not found; looked for ", done.stderr)
        self.assertIn(os.fsencode(os.path.realpath(module)), done.stderr)

    @unittest.skipUnless(os.path.isfile(BUILT_MODULE), "the build has no PNG driver module")
    @unittest.skipIf(shutil.which("dpkg-query") is None, "dpkg-query is not installed")
    def test_png_needs_only_the_depends_and_libpngs_package_and_names_it_when_missing(self):
        # A machine with the package installed without its recommended packages: a root that
        # holds the package's files and the libraries of the packages it depends on.
        root = os.path.join(self.work.name, "root without libpng")
        library_root.make_root(root)
        library_root.add_packages(root, package_names(self.field("Depends")))
        subprocess.run(["dpkg-deb", "-x", self.package, root], check=True, timeout=120)
        libpng = [name for name in package_names(self.field("Recommends"))
                  if name.startswith("libpng")]
        self.assertEqual(len(libpng), 1, libpng)
        with open(os.path.join(root, "tmp", "tree.script"), "wb") as f:
            f.write(b"add 50\r\nadd 30\r\npaint\r\n")

        def draw():
            return library_root.run_in_root(
                root, ["/usr/bin/bstbench", "/tmp/tree.script", "/tmp/tree.result"],
                stdin=b"\n", env={"PATH": "/usr/bin", "BSTBENCH_GRAPHICS": "png:/tmp/tree.png"})

        done = draw()
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertTrue(done.stderr.startswith(
            b"bstbench: the png graphics driver needs %s (apt-get install %s)\r\n"
            % (libpng[0].encode(), libpng[0].encode())), done.stderr)
        self.assertFalse(os.path.exists(os.path.join(root, "tmp", "tree.png")))
        # With libpng's package (and what it depends on) the picture is drawn.
        library_root.add_packages(root, libpng)
        done = draw()
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        with open(os.path.join(root, "tmp", "tree.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    @unittest.skipIf(shutil.which("man") is None, "man is not installed")
    def test_compressed_manual_page_renders(self):
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MANPAGER="cat", PAGER="cat")
        done = subprocess.run(["man", "--warnings", "-l",
                               self.unpacked("usr", "share", "man", "man1", "bstbench.1.gz")],
                              capture_output=True, env=env, timeout=60)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        text = re.sub(rb".\x08", b"", done.stdout)  # drop overstriking
        self.assertIn(b"BSTBENCH_GRAPHICS", text)
        self.assertIn(b"--version", text)

    @unittest.skipUnless(os.path.isfile(COMPLETION_LIBRARY), "bash-completion is not installed")
    def test_unpacked_completion_is_found_by_bash_completion(self):
        # bash-completion loads a command's completion from the first data folder that has it,
        # when Tab is first pressed after the command: here, the unpacked one.
        env = dict(os.environ, XDG_DATA_DIRS=self.unpacked("usr", "share"))
        ran, transcript = bash_pty.line_after_tab(
            "bstbench --ch", ['source "%s"' % COMPLETION_LIBRARY], env=env)
        self.assertEqual(ran, "--check", transcript)

    @unittest.skipIf(shutil.which("lintian") is None, "lintian is not installed")
    def test_lintian_finds_no_error_and_each_warning_is_explained(self):
        done = subprocess.run(["lintian", "--tag-display-limit", "0", self.package],
                              capture_output=True, text=True, timeout=600)
        tags = re.findall(r"(?m)^([EW]): bstbench[^:]*: (\S+)", done.stdout)
        self.assertNotIn("E", [kind for kind, _ in tags], done.stdout)
        self.assertNotEqual(done.returncode, 2, done.stderr)  # lintian itself failed
        with open(os.path.join(TOP, "docs", "packaging.md"), encoding="utf-8") as f:
            explained = f.read()
        for _, tag in tags:
            with self.subTest(tag=tag):
                self.assertIn("`%s`" % tag, explained, done.stdout)


if __name__ == "__main__":
    unittest.main()
