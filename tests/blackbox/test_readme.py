"""The README's shell examples, run word for word, give the output the README shows.

Every indented "$ " line of the README is a command; the lines under it, up to the next command
or the end of the block, are what it prints. The commands run in order in a scratch folder that
looks like the top of a clone (build/bstbench, examples/, docs/), so nothing in the clone changes.
Menu mode sessions (build/bstbench alone), the manual page and installing are left to the other
suites: they need a keyboard, man or a writable prefix.
"""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

PROGRAM = os.path.abspath(os.environ["BSTBENCH"])
TOP = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SKIPPED = re.compile(r"^(build/bstbench $|man |cmake |scripts/)")


def readme_commands():
    """(command, expected output lines) in README order."""
    commands = []
    with open(os.path.join(TOP, "README.md"), encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("    $ "):
                commands.append((line[6:], []))
            elif line.startswith("    ") and commands and commands[-1][1] is not None:
                commands[-1][1].append(line[4:])
            else:
                commands.append(("", None))  # a break: later lines belong to no command
    return [(c, out) for c, out in commands if c and not SKIPPED.match(c.strip() + " ")]


class Readme(unittest.TestCase):
    def test_shell_examples_print_what_the_readme_shows(self):
        commands = readme_commands()
        self.assertTrue(any("build/bstbench" in c for c, _ in commands))
        with tempfile.TemporaryDirectory() as work:
            os.mkdir(os.path.join(work, "build"))
            os.mkdir(os.path.join(work, "docs"))
            os.symlink(PROGRAM, os.path.join(work, "build", "bstbench"))
            shutil.copytree(os.path.join(TOP, "examples"), os.path.join(work, "examples"))
            env = dict(os.environ)
            env.pop("BSTBENCH_GRAPHICS", None)
            for command, expected in commands:
                with self.subTest(command=command):
                    done = subprocess.run(["bash", "-c", command], capture_output=True, env=env,
                                          cwd=work, timeout=60, stdin=subprocess.DEVNULL)
                    self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                    shown = [line.rstrip() for line in done.stdout.decode().split("\r\n")]
                    if shown and shown[-1] == "":
                        shown.pop()
                    if expected:
                        self.assertEqual(shown, expected)
            self.assertTrue(os.path.exists(os.path.join(work, "docs", "tree.png")))


if __name__ == "__main__":
    unittest.main()
