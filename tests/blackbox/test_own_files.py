"""No picture destination may be the script or the result file of the run: the same file under
its own name, through a symbolic or a hard link, or once the number of the paint is filled in.
Such a destination is refused with a note, and graphics does not start, as for any destination
that cannot: the script and the result file stay as they would be without the paint."""
import os
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["BSTBENCH"]
MODULES = os.path.dirname(os.path.abspath(PROGRAM))
SCRIPT = b"add 5\r\npaint\r\nLKP\r\n"
GRAPHICS_ERROR = b"BGI Error: Graphics not initialized (use InitGraph)\r\n"


class RunFilesAreNoDestination(unittest.TestCase):
    def setUp(self):
        self.fresh_folder()

    def fresh_folder(self):
        """A folder of its own for each case, removed at the end."""
        self.work = tempfile.mkdtemp()
        work = self.work
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", work]))

    def path(self, name):
        return os.path.join(self.work, name)

    def run_with(self, graphics, args, script_name="self1.txt"):
        with open(self.path(script_name), "wb") as f:
            f.write(SCRIPT)
        os.symlink(script_name, self.path("link.txt"))
        os.link(self.path(script_name), self.path("hard.txt"))
        return subprocess.run([PROGRAM, *args], capture_output=True, cwd=self.work, timeout=60,
                              stdin=subprocess.DEVNULL,
                              env=dict(os.environ, BSTBENCH_GRAPHICS=graphics))

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def assert_refused(self, done, graphics, path, role):
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertEqual(done.stderr,
                         b"bstbench: BSTBENCH_GRAPHICS=%s: %s is %s of this run, and a picture "
                         b"there would destroy it; graphics is off\r\n"
                         % (graphics.encode(), path.encode(), role.encode()))

    def test_the_script(self):
        kinds = ["svg", "log", "text", "outline", "tikz", "dot", "html"]
        kinds += [kind for kind in ("png", "gif")
                  if os.path.isfile(os.path.join(MODULES, "bstbench-%s.so" % kind))]
        for kind in kinds:
            for destination in ("self1.txt", "link.txt", "hard.txt", "self%d.txt", "self%01d.txt",
                                "FOLDER/self1.txt"):
                with self.subTest(kind=kind, destination=destination):
                    self.fresh_folder()
                    destination = destination.replace("FOLDER", self.work)
                    graphics = kind + ":" + destination
                    done = self.run_with(graphics, ["self1.txt"])
                    path = destination.replace("%01d", "1").replace("%d", "1")
                    if kind in ("log", "gif", "html"):
                        path = destination  # these name one file for the whole run
                    if "%" in path:
                        continue
                    self.assert_refused(done, graphics, path, "the script")
                    self.assertEqual(done.stdout, b"ok\r\n" + GRAPHICS_ERROR)
                    self.assertEqual(self.read("self1.txt"), SCRIPT)

    def test_the_result_file(self):
        for graphics in ("log:res.txt", "svg:res.txt", "text:res%d.txt"):
            with self.subTest(graphics=graphics):
                self.fresh_folder()
                result = "res1.txt" if "%d" in graphics else "res.txt"
                done = self.run_with(graphics, ["self1.txt", result])
                self.assert_refused(done, graphics, result, "the result file")
                self.assertEqual(done.stdout, GRAPHICS_ERROR)
                self.assertEqual(self.read(result), b"ok\r\n")

    def test_other_files_take_the_picture(self):
        done = self.run_with("svg:pic%d.svg", ["self1.txt", "res.txt"])
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(self.read("res.txt"), b"ok\r\nok\r\n5 \r\n")
        self.assertTrue(self.read("pic1.svg").startswith(b"<?xml"))

    def test_a_file_kind_without_a_file(self):
        for kind in ("png", "svg", "log", "gif", "html", "tikz", "dot"):
            with self.subTest(kind=kind):
                self.fresh_folder()
                done = self.run_with(kind, ["self1.txt"])
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stderr, b"bstbench: BSTBENCH_GRAPHICS=%s: %s needs a file: "
                                 b"%s:PATH; graphics is off\r\n" % ((kind.encode(),) * 3))


class EntriesOfAListWriteFilesOfTheirOwn(unittest.TestCase):
    """Two entries of a list that name one file would overwrite each other's pictures or mix
    them: the list is refused as a whole, and nothing is drawn."""

    def test_two_entries_naming_one_file(self):
        cases = [("svg:a.svg,svg:./a.svg", "svg:a.svg", "svg:./a.svg"),
                 ("html:p.html,html:p.html", "html:p.html", "html:p.html"),
                 ("tikz:t.tex,log:t.tex", "tikz:t.tex", "log:t.tex"),
                 ("svg:pic1.svg,outline:link.svg", "svg:pic1.svg", "outline:link.svg"),
                 ("text:x%d.txt,dot:x1.txt", "text:x%d.txt", "dot:x1.txt")]
        for graphics, first, second in cases:
            with self.subTest(graphics=graphics):
                with tempfile.TemporaryDirectory() as work:
                    os.symlink("pic1.svg", os.path.join(work, "link.svg"))
                    with open(os.path.join(work, "s.txt"), "wb") as f:
                        f.write(SCRIPT)
                    done = subprocess.run([PROGRAM, "s.txt", "r.txt"], capture_output=True,
                                          cwd=work, timeout=60, stdin=subprocess.DEVNULL,
                                          env=dict(os.environ, BSTBENCH_GRAPHICS=graphics))
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertEqual(done.stderr, b"bstbench: BSTBENCH_GRAPHICS=%s: %s and %s "
                                     b"write the same file; graphics is off\r\n"
                                     % (graphics.encode(), first.encode(), second.encode()))

    def test_entries_with_files_of_their_own_all_draw(self):
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "s.txt"), "wb") as f:
                f.write(SCRIPT)
            done = subprocess.run([PROGRAM, "s.txt", "r.txt"], capture_output=True, cwd=work,
                                  timeout=60, stdin=subprocess.DEVNULL,
                                  env=dict(os.environ, BSTBENCH_GRAPHICS="svg:a%d.svg,svg:b%d.svg,"
                                           "tikz:t.tex,dot:t.dot,html:p.html,outline:o.txt"))
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            for name in ("a1.svg", "b1.svg", "t.tex", "t.dot", "p.html", "o.txt"):
                self.assertGreater(os.path.getsize(os.path.join(work, name)), 0, name)


if __name__ == "__main__":
    unittest.main()
