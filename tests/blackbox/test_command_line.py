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
    # The second line names the licence, GNU style.
    match = re.fullmatch(rb"bstbench (\d+\.\d+\.\d+)\r\nLicense MIT: <https://[^ >]+>\.\r\n",
                         out)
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
                self.assertIn(b"Exit status:", done.stdout)
                self.assertEqual(done.stdout.count(b"\n"), done.stdout.count(b"\r\n"))
                widest = max(len(line) for line in done.stdout.split(b"\r\n"))
                self.assertLess(widest, 80)  # no line wraps on an 80-column terminal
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


class MistypedOptions(unittest.TestCase):
    """A mistyped option names the script that does not exist, and the note at the end of the
    stop names the option meant: any option --help lists."""

    def test_every_option_help_lists_is_suggested(self):
        help_text = run(["--help"]).stdout.decode()
        options = re.findall(r"(?m)^ +bstbench (--[a-z]+)", help_text)
        self.assertIn("--quiz", options)
        for option in options:
            # a letter twice (--quizz), the last two swapped (--quzi)
            for typed in (option + option[-1], option[:-2] + option[-2:][::-1]):
                with self.subTest(typed=typed), tempfile.TemporaryDirectory() as work:
                    done = run([typed], cwd=work)
                    self.assertEqual(done.returncode, 2)
                    self.assertTrue(done.stderr.endswith(
                        b"bstbench: %s is no option (did you mean %s? see --help)\r\n"
                        % (typed.encode(), option.encode())), done.stderr)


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


def codes_in(text):
    """The exit codes that `text` names, "2 to 5" and "4, 5" spelt out."""
    codes = set()
    for low, high in re.findall(r"\b(\d+)(?: to (\d+))?\b", text):
        codes.update(range(int(low), int(high or low) + 1))
    return codes


def section(text, start, end):
    """The part of `text` from the line `start` to the next line matching `end`."""
    match = re.search(r"(?ms)^" + re.escape(start) + r"$(.*?)(?=" + end + r")", text)
    return match.group(1) if match else ""


GRAPHICS_DRIVERS = {"auto", "none", "window", "terminal", "text", "log:", "png:", "svg:",
                    "gif:", "text:", "tikz:", "dot:", "outline", "outline:",
                    "html:"}


class DocumentsAgree(unittest.TestCase):
    """README, manual page and --help name the same exit codes and graphics drivers."""

    @classmethod
    def setUpClass(cls):
        with open(os.path.join(os.path.dirname(MAN_PAGE), "README.md"), encoding="utf-8") as f:
            cls.readme = f.read()
        with open(MAN_PAGE, encoding="utf-8") as f:
            cls.man = f.read()
        cls.help = run(["--help"]).stdout.decode().replace("\r\n", "\n")

    def test_exit_codes(self):
        table = section(self.readme, "## Exit codes and errors", r"^## ")
        in_readme = codes_in(" ".join(re.findall(r"(?m)^\| ([\d, to]+) \|", table)))
        status = section(self.man, ".SH EXIT STATUS", r"^\.SH ")
        in_man = codes_in(" ".join(re.findall(r"(?m)^\.TP\n\.B (.*)$", status)))
        in_help = codes_in(self.help[self.help.index("Exit status:"):].split("\n\n")[0])
        self.assertIn(106, in_readme)
        self.assertEqual(in_man, in_readme)
        self.assertEqual(in_help, in_readme)

    def test_graphics_drivers(self):
        drawing = section(self.readme, "## Drawing the tree", r"^## ")
        in_readme = set(re.findall(r"(?m)^\| `([a-z]+:?)", drawing))
        environment = section(self.man, ".SH ENVIRONMENT", r"^\.SH ")
        in_man = set(re.findall(r"(?m)^\.BI? (\w+:?)", environment)) - {"BSTBENCH_GRAPHICS"}
        # The list may go on over lines of names alone.
        lines = re.search(r"(?m)^ +(auto\|\S+(?:\n +[a-z:PATH|]+$)*)", self.help).group(1)
        in_help = {name.split(":")[0] + (":" if ":" in name else "")
                   for name in re.split(r"[|\s]+", lines.strip())}
        self.assertEqual(in_readme, GRAPHICS_DRIVERS)
        self.assertEqual(in_man & GRAPHICS_DRIVERS, GRAPHICS_DRIVERS)
        self.assertEqual(in_help, GRAPHICS_DRIVERS)


if __name__ == "__main__":
    unittest.main()
