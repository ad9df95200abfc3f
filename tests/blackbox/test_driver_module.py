"""The window, terminal image, PNG and GIF drivers live in modules of their own, one for each
library (bstbench-window.so, bstbench-terminal-image.so, bstbench-png.so, bstbench-gif.so),
which the program loads only from beside its own file or from where the installation puts it
(test_install): a program without its modules runs everything but those drivers, nothing from
outside (the current folder, the library search path) makes it load a module from anywhere
else, and a driver whose library is missing names the Debian package that brings it while the
others draw."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import library_root
from program_runs import GRAPHICS_ERROR
from worked_example import WORKED_SCRIPT

PROGRAM = os.path.abspath(os.environ.get("BSTBENCH", "bstbench"))
BUILD = os.path.dirname(PROGRAM)
MODULE = os.path.join(BUILD, "bstbench-png.so")
# The modules of the other drivers, and the start of the file name of the library each needs.
OTHER_MODULES = {"gif": ("bstbench-gif.so", "libgif"), "window": ("bstbench-window.so", "libSDL2"),
                 "terminal": ("bstbench-terminal-image.so", "libchafa")}
NOT_FOUND = re.compile(rb"bstbench: the png graphics driver's module was not found; looked for "
                       rb"(\S+) and (\S+)\r\n")


def library_package(module, library):
    """The shared object of `module` whose name starts with `library`, and the Debian package
    that holds it on this machine (None without dpkg)."""
    path = next(found for found in library_root.linked_libraries(module)
                if os.path.basename(found).startswith(library))
    if shutil.which("dpkg-query") is None:
        return os.path.basename(path), None
    real = os.path.realpath(path)
    for candidate in (real, re.sub(r"^/usr/lib/", "/lib/", real)):
        owner = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
        if owner.returncode == 0:
            return os.path.basename(path), owner.stdout.split(":")[0]
    return os.path.basename(path), None


@unittest.skipUnless(os.path.isfile(MODULE), "the build has no PNG driver module")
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

    def assert_not_loaded(self, drawn):
        done, results, picture = drawn
        self.assertEqual((done.returncode, done.stdout), (1, GRAPHICS_ERROR))
        self.assertNotIn(b"not part of this build", done.stderr)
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
        self.assertEqual(beside, os.path.join(folder, "bstbench-png.so"))
        self.assertEqual(installed, os.path.normpath(installed))
        self.assertTrue(os.path.isabs(installed), installed)
        self.assertTrue(installed.endswith("/bstbench/bstbench-png.so"), installed)

    def test_program_without_its_module_says_where_the_module_was_looked_for(self):
        program = self.place("alone", "bstbench")
        self.assert_module_not_found(self.draw(program), program)

    def test_program_beside_its_module_draws_the_same_picture(self):
        done, results, expected = self.draw(PROGRAM)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))
        self.assertIsNotNone(expected)
        program = self.place("beside", "bstbench")
        shutil.copy2(MODULE, os.path.join(self.dir, "beside", "bstbench-png.so"))
        drawn = self.draw(program)
        self.assertEqual(drawn[0].returncode, 0, drawn[0].stderr)
        self.assertEqual(drawn[1:], (results, expected))

    def test_module_is_looked_for_neither_in_the_current_folder_nor_on_the_search_path(self):
        program = self.place("alone", "bstbench")
        build = os.path.dirname(PROGRAM)
        env = dict(os.environ, LD_LIBRARY_PATH=build)
        drawn = self.draw(program, env=env, cwd=build)
        self.assert_module_not_found(drawn, program)

    def test_module_that_cannot_be_loaded_gives_the_loaders_reason(self):
        program = self.place("broken", "bstbench")
        module = os.path.join(self.dir, "broken", "bstbench-png.so")
        for content in (b"", b"not a shared library\n"):
            with self.subTest(content=content):
                with open(module, "wb") as f:
                    f.write(content)
                drawn = self.draw(program)
                self.assert_not_loaded(drawn)
                self.assertTrue(drawn[0].stderr.startswith(
                    b"bstbench: the png graphics driver's module could not be loaded: " +
                    os.fsencode(module)), drawn[0].stderr)

    def test_png_draws_with_libpng_alone_and_each_other_driver_names_its_package(self):
        # A root with the program, every module, and only the libraries of the program and of
        # the PNG module: a machine installed without the recommended packages but libpng's.
        root = os.path.join(self.dir, "root")
        library_root.make_root(root)
        library_root.add_file(root, PROGRAM, to="/usr/bin/bstbench")
        modules = [MODULE] + [os.path.join(BUILD, file) for file, _ in OTHER_MODULES.values()]
        for module in modules:
            if os.path.isfile(module):
                library_root.add_file(root, module, to="/usr/lib/bstbench/" +
                                      os.path.basename(module))
        library_root.add_libraries_of(root, [PROGRAM, MODULE])
        with open(os.path.join(root, "tmp", "script.txt"), "wb") as f:
            f.write(WORKED_SCRIPT)

        def draw(destination):
            return library_root.run_in_root(
                root, ["/usr/bin/bstbench", "/tmp/script.txt", "/tmp/result.txt"], stdin=b"\n",
                env={"PATH": "/usr/bin", "BSTBENCH_GRAPHICS": destination})

        done = draw("png:/tmp/tree.png")
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))
        with open(os.path.join(root, "tmp", "tree.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        for driver, (file, library) in OTHER_MODULES.items():
            module = os.path.join(BUILD, file)
            if driver == "terminal" or not os.path.isfile(module):
                continue  # the terminal draws the character picture without its module
            with self.subTest(driver=driver):
                soname, package = library_package(module, library)
                done = draw(driver + ":/tmp/picture" if driver == "gif" else driver)
                self.assertEqual((done.returncode, done.stdout), (1, GRAPHICS_ERROR))
                if package is not None:
                    needs = "needs %s (apt-get install %s)" % (package, package)
                else:
                    needs = "needs the library %s" % soname
                self.assertEqual(done.stderr.split(b"\r\n")[0],
                                 b"bstbench: the %s graphics driver %s" % (driver.encode(),
                                                                           needs.encode()))
                self.assertIn(b"its module could not be loaded: " + soname.encode(),
                              done.stderr)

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
