"""The window, terminal and PNG drivers live in bstbench-drivers.so, which the program loads
only from beside its own file or from where the installation puts it (test_install): a program without its module runs
everything but those drivers, and nothing from outside (the current folder, the library
search path) makes it load a module from anywhere else."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from program_runs import GRAPHICS_ERROR
from worked_example import WORKED_SCRIPT

PROGRAM = os.path.abspath(os.environ.get("BSTBENCH", "bstbench"))
MODULE = os.path.join(os.path.dirname(PROGRAM), "bstbench-drivers.so")
NOT_BUILT = b"bstbench: the png graphics driver is not part of this build\r\n"
NOT_FOUND = re.compile(rb"bstbench: the png graphics driver's module was not found; looked for "
                       rb"(\S+) and (\S+)\r\n")


@unittest.skipUnless(os.path.isfile(MODULE), "the build has no graphics driver module")
class DriverModule(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name
        self.script = os.path.join(self.dir, "script.txt")
        with open(self.script, "wb") as f:
            f.write(WORKED_SCRIPT + b"add 10\r\n")

    def tearDown(self):
        self.folder.cleanup()

    def place(self, *parts):
        """A copy of the program at DIR/parts, its folders made."""
        program = os.path.join(self.dir, *parts)
        os.makedirs(os.path.dirname(program), exist_ok=True)
        shutil.copy2(PROGRAM, program)
        return program

    def draw(self, program, env=None, cwd=None):
        """Runs the worked example with the PNG driver: the run, the result file and the image
        (None when none was written)."""
        image = os.path.join(self.dir, "tree.png")
        result = os.path.join(self.dir, "result.txt")
        for path in (image, result):
            if os.path.exists(path):
                os.remove(path)
        env = dict(env if env is not None else os.environ, BSTBENCH_GRAPHICS="png:" + image)
        done = subprocess.run([program, self.script, result], input=b"\n", capture_output=True,
                              env=env, timeout=60, cwd=cwd or self.dir)
        with open(result, "rb") as f:
            results = f.read()
        picture = None
        if os.path.exists(image) and os.path.getsize(image) > 0:
            with open(image, "rb") as f:
                picture = f.read()
        return done, results, picture

    def assert_not_built(self, drawn):
        done, results, picture = drawn
        self.assertEqual((done.returncode, done.stdout), (1, GRAPHICS_ERROR))
        self.assertIn(NOT_BUILT, done.stderr)
        self.assertEqual(results, b"ok\r\nok\r\nok\r\nok\r\n")  # "add 10" never ran
        self.assertIsNone(picture)

    def assert_module_not_found(self, drawn, program):
        """The run stopped as without graphics, saying where the module was looked for: beside
        `program`, then where an installation puts it, each as a full path."""
        done, results, picture = drawn
        self.assertEqual((done.returncode, done.stdout), (1, GRAPHICS_ERROR))
        self.assertEqual(results, b"ok\r\nok\r\nok\r\nok\r\n")  # "add 10" never ran
        self.assertIsNone(picture)
        self.assertNotIn(b"not part of this build", done.stderr)
        found = NOT_FOUND.fullmatch(done.stderr)
        self.assertIsNotNone(found, done.stderr)
        beside, installed = (path.decode() for path in found.groups())
        folder = os.path.dirname(os.path.realpath(program))
        self.assertEqual(beside, os.path.join(folder, "bstbench-drivers.so"))
        self.assertEqual(installed, os.path.normpath(installed))
        self.assertTrue(os.path.isabs(installed), installed)
        self.assertTrue(installed.endswith("/bstbench/bstbench-drivers.so"), installed)

    def test_program_without_its_module_says_where_the_module_was_looked_for(self):
        program = self.place("alone", "bstbench")
        self.assert_module_not_found(self.draw(program), program)

    def test_program_beside_its_module_draws_the_same_picture(self):
        done, results, expected = self.draw(PROGRAM)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))
        self.assertIsNotNone(expected)
        program = self.place("beside", "bstbench")
        shutil.copy2(MODULE, os.path.join(self.dir, "beside", "bstbench-drivers.so"))
        drawn = self.draw(program)
        self.assertEqual(drawn[0].returncode, 0, drawn[0].stderr)
        self.assertEqual(drawn[1:], (results, expected))

    def test_module_is_looked_for_neither_in_the_current_folder_nor_on_the_search_path(self):
        program = self.place("alone", "bstbench")
        build = os.path.dirname(PROGRAM)
        env = dict(os.environ, LD_LIBRARY_PATH=build)
        drawn = self.draw(program, env=env, cwd=build)
        self.assert_module_not_found(drawn, program)

    def test_module_that_cannot_be_loaded_means_the_driver_is_not_built(self):
        program = self.place("broken", "bstbench")
        for content in (b"", b"not a shared library\n"):
            with self.subTest(content=content):
                with open(os.path.join(self.dir, "broken", "bstbench-drivers.so"), "wb") as f:
                    f.write(content)
                drawn = self.draw(program)
                self.assert_not_built(drawn)
                self.assertIn(b"its module could not be loaded: ", drawn[0].stderr)

    def test_log_driver_needs_no_module(self):
        program = self.place("alone", "bstbench")
        log = os.path.join(self.dir, "graphics.log")
        env = dict(os.environ, BSTBENCH_GRAPHICS="log:" + log)
        done = subprocess.run([program, self.script, os.path.join(self.dir, "r.txt")],
                              input=b"\n", capture_output=True, env=env, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertGreater(os.path.getsize(log), 0)


if __name__ == "__main__":
    unittest.main()
