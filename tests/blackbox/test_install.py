"""cmake --install puts the program, its graphics driver module, its manual page and the
examples under the prefix, and the installed program runs the installed examples and draws
with the installed module.

The build folder is the one the program under test was built in (its path is at the top of it).
"""
import filecmp
import glob
import os
import shutil
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["BSTBENCH"]
BUILD_DIR = os.path.dirname(os.path.abspath(PROGRAM))
BUILT_MODULE = os.path.join(BUILD_DIR, "bstbench-png.so")
SOURCE_EXAMPLES = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..",
                                                "examples"))


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.work.name, "prefix with blank")
        cls.install = subprocess.run(
            [shutil.which("cmake") or "cmake", "--install", BUILD_DIR, "--prefix", cls.prefix],
            capture_output=True, timeout=120)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def installed(self, *parts):
        return os.path.join(self.prefix, *parts)

    def setUp(self):
        self.assertEqual(self.install.returncode, 0, self.install.stdout + self.install.stderr)

    def test_program_manual_page_and_examples_are_in_place(self):
        self.assertTrue(os.access(self.installed("bin", "bstbench"), os.X_OK))
        self.assertTrue(os.path.isfile(self.installed("share", "man", "man1", "bstbench.1")))
        examples = self.installed("share", "doc", "bstbench", "examples")
        names = sorted(os.listdir(SOURCE_EXAMPLES))
        self.assertEqual(sorted(os.listdir(examples)), names)
        _, mismatch, errors = filecmp.cmpfiles(SOURCE_EXAMPLES, examples, names, shallow=False)
        self.assertEqual(mismatch + errors, [])  # byte for byte, CR LF kept

    def test_installed_program_runs_the_installed_examples(self):
        program = self.installed("bin", "bstbench")
        version = subprocess.run([program, "--version"], capture_output=True, timeout=60)
        self.assertEqual(version.returncode, 0)
        self.assertTrue(version.stdout.startswith(b"bstbench "))
        scripts = glob.glob(self.installed("share", "doc", "bstbench", "examples", "*.script"))
        self.assertTrue(scripts)
        for script in scripts:
            with open(script, "rb") as f:
                enters = b"\n" * f.read().count(b"paint\r\n")
            with open(script[: -len(".script")] + ".expected", "rb") as f:
                expected = f.read()
            with self.subTest(example=os.path.basename(script)):
                log = os.path.join(self.work.name, "graphics.log")
                env = dict(os.environ, BSTBENCH_GRAPHICS="log:" + log)
                done = subprocess.run([program, script], input=enters, capture_output=True,
                                      env=env, timeout=60, cwd=self.work.name)
                self.assertEqual((done.returncode, done.stdout), (0, expected))

    @unittest.skipUnless(os.path.isfile(BUILT_MODULE), "the build has no PNG driver module")
    def test_installed_program_draws_with_the_installed_module(self):
        modules = glob.glob(self.installed("**", "bstbench-png.so"), recursive=True)
        self.assertEqual(len(modules), 1, modules)
        self.assertEqual(os.path.basename(os.path.dirname(modules[0])), "bstbench")
        self.assertTrue(filecmp.cmp(modules[0], BUILT_MODULE, shallow=False))
        script = os.path.join(self.work.name, "tree.script")
        with open(script, "wb") as f:
            f.write(b"add 50\r\nadd 30\r\npaint\r\n")
        image = os.path.join(self.work.name, "tree.png")
        env = dict(os.environ, BSTBENCH_GRAPHICS="png:" + image)
        # Run from the build folder: the module beside the built program must not be the one
        # that is found.
        done = subprocess.run([self.installed("bin", "bstbench"), script,
                               os.path.join(self.work.name, "tree.result")],
                              input=b"\n", capture_output=True, env=env, timeout=60,
                              cwd=BUILD_DIR)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))
        with open(image, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        os.remove(image)
        # Without its module the installed program cannot draw, which shows it was that one.
        os.rename(modules[0], modules[0] + ".away")
        try:
            done = subprocess.run([self.installed("bin", "bstbench"), script,
                                   os.path.join(self.work.name, "tree.result")],
                                  input=b"\n", capture_output=True, env=env, timeout=60)
        finally:
            os.rename(modules[0] + ".away", modules[0])
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"png graphics driver's module was not found; looked for ", done.stderr)
        self.assertIn(os.fsencode(os.path.realpath(modules[0])), done.stderr)

    @unittest.skipIf(shutil.which("man") is None, "man is not installed")
    def test_installed_manual_page_is_found_by_name(self):
        env = dict(os.environ, MANPATH=self.installed("share", "man"), MANWIDTH="80",
                   MANPAGER="cat", PAGER="cat")
        done = subprocess.run(["man", "bstbench"], capture_output=True, env=env, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(b"bstbench", done.stdout)


if __name__ == "__main__":
    unittest.main()
