"""--help, -h and --version, and the manual page that documents them.

Only an exact first argument asks for help or the version; anything else still names the
script file, so a script called "-x" or "--helpme" keeps working.
"""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["BSTBENCH"]
MAN_PAGE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "bstbench.1"))
KEYWORDS = ["add", "clear", "LKP", "KLP", "deep", "level", "paint", "del", "find"]


def run(args, cwd=None):
    return subprocess.run([PROGRAM] + args, input=b"", capture_output=True, timeout=60, cwd=cwd)


def version_of_program():
    out = run(["--version"]).stdout
    match = re.fullmatch(rb"bstbench (\d+\.\d+\.\d+)\r\n", out)
    return match.group(1).decode() if match else None


class HelpAndVersion(unittest.TestCase):
    def test_help_shows_usage_and_exits_zero(self):
        for args in (["--help"], ["-h"], ["--help", "result.txt"], ["-h", "--version"]):
            with self.subTest(args=args), tempfile.TemporaryDirectory() as work:
                done = run(args, cwd=work)
                self.assertEqual(done.returncode, 0)
                self.assertTrue(done.stdout.startswith(b"Usage: bstbench"), done.stdout)
                for keyword in KEYWORDS:
                    self.assertIn(keyword.encode(), done.stdout)
                self.assertIn(b"BSTBENCH_GRAPHICS", done.stdout)
                self.assertEqual(done.stdout.count(b"\n"), done.stdout.count(b"\r\n"))
                self.assertEqual(os.listdir(work), [])  # a second argument creates no file

    def test_version_shows_name_and_version(self):
        done = run(["--version"])
        self.assertEqual(done.returncode, 0)
        self.assertIsNotNone(version_of_program(), done.stdout)

    def test_other_first_arguments_still_name_the_script(self):
        for name in ("-x", "--HELP", "-help", "--version=1", "-", "--", " --help", "-hh"):
            with self.subTest(name=name), tempfile.TemporaryDirectory() as work:
                missing = run([name], cwd=work)
                self.assertEqual(missing.returncode, 2)  # no such script file
                self.assertTrue(missing.stdout.startswith(b"Runtime error 002 at "))
                with open(os.path.join(work, name), "wb") as f:
                    f.write(b"add 4\r\nLKP\r\n")
                present = run([name], cwd=work)
                self.assertEqual((present.returncode, present.stdout), (0, b"ok\r\n4 \r\n"))


@unittest.skipIf(shutil.which("man") is None, "man is not installed")
class ManualPage(unittest.TestCase):
    def render(self, path):
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MANPAGER="cat", PAGER="cat")
        return subprocess.run(["man", "--warnings", "-l", path], capture_output=True, env=env,
                              timeout=60)

    def test_renders_without_warnings(self):
        done = self.render(MAN_PAGE)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, b"")
        text = re.sub(rb".\x08", b"", done.stdout).decode()  # drop overstriking
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "MENU MODE", "SCRIPT MODE",
                        "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"):
            self.assertRegex(text, r"(?m)^" + section + r"$")
        for word in KEYWORDS + ["--help", "--version", "BSTBENCH_GRAPHICS", "CR LF"]:
            self.assertIn(word, text)

    def test_names_the_version_the_program_shows(self):
        with open(MAN_PAGE, encoding="utf-8") as f:
            title = f.readline()
        self.assertIn('"bstbench %s"' % version_of_program(), title)


if __name__ == "__main__":
    unittest.main()
