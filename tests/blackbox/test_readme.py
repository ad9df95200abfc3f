"""The README's shell examples, run word for word, give the output the README shows.

Every indented "$ " line of the README is a command; the lines under it, up to the next command
or the end of the block, are what it prints. The commands run in order in a scratch folder that
looks like the top of a clone (build/bstbench, examples/, docs/), so nothing in the clone changes.
Menu mode sessions (build/bstbench alone), the manual page and installing are left to the other
suites: they need a keyboard, man or a writable prefix.

A second suite does what a newcomer does: clones the repository, builds it with the README's
set-up command and runs the same examples in the clone with the program built there.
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
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"


def readme_commands(readme_path):
    """(command, expected output lines) in README order."""
    commands = []
    with open(readme_path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("    $ "):
                commands.append((line[6:], []))
            elif line.startswith("    ") and commands and commands[-1][1] is not None:
                commands[-1][1].append(line[4:])
            else:
                commands.append(("", None))  # a break: later lines belong to no command
    return [(c, out) for c, out in commands if c and not SKIPPED.match(c.strip() + " ")]


def check_commands(test, readme_path, work):
    """Runs the README's commands in `work`, whose build/bstbench is the program to use."""
    commands = readme_commands(readme_path)
    test.assertTrue(any("build/bstbench" in c for c, _ in commands))
    env = dict(os.environ)
    env.pop("BSTBENCH_GRAPHICS", None)
    for command, expected in commands:
        with test.subTest(command=command):
            done = subprocess.run(["bash", "-c", command], capture_output=True, env=env,
                                  cwd=work, timeout=60, stdin=subprocess.DEVNULL)
            test.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            shown = [line.rstrip() for line in done.stdout.decode().split("\r\n")]
            if shown and shown[-1] == "":
                shown.pop()
            if expected:
                test.assertEqual(shown, expected)
    for picture in ("tree.png", "tree.gif"):
        test.assertTrue(os.path.exists(os.path.join(work, "docs", picture)), picture)


def check_named_files(test, top):
    """Every file of the project that the README in `top` names is there."""
    with open(os.path.join(top, "README.md"), encoding="utf-8") as f:
        text = f.read()
    named = set(re.findall(r"[`(]((?:docs|examples|scripts)/[\w.-]+|bstbench\.1)[`)]", text))
    test.assertIn("docs/tree.png", named)
    test.assertIn("docs/tree.gif", named)
    for path in sorted(named):
        with test.subTest(path=path):
            test.assertTrue(os.path.exists(os.path.join(top, path)), path)


class Readme(unittest.TestCase):
    def test_shell_examples_print_what_the_readme_shows(self):
        with tempfile.TemporaryDirectory() as work:
            os.mkdir(os.path.join(work, "build"))
            os.mkdir(os.path.join(work, "docs"))
            os.symlink(PROGRAM, os.path.join(work, "build", "bstbench"))
            shutil.copytree(os.path.join(TOP, "examples"), os.path.join(work, "examples"))
            check_commands(self, os.path.join(TOP, "README.md"), work)


    def test_files_the_readme_names_are_there(self):
        check_named_files(self, TOP)

    def test_menu_messages_are_the_programs_own(self):
        # Every message of the README's menu table and of the manual page's menu list, one
        # menu session that makes each appear: an empty tree first, then the tree 5, 3, 8.
        with open(os.path.join(TOP, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        table = readme[readme.index("\n| Menu code |"):]
        table = table[: table.index("\n\n")]
        texts = set(re.findall(r"`([^`]+)`", table))
        with open(os.path.join(TOP, "bstbench.1"), encoding="utf-8") as f:
            texts.update(re.findall(r'(?m)^\.RB \\\(dq "([^"]+)" \\\(dq', f.read()))
        self.assertIn("Derevo pustoe. Press enter", texts)
        self.assertIn("Elementa ne suschesrvuet. Press enter.", texts)
        entries = (b"3\n\n4\n\n5\n\n6\n0\n\n7\n\n8\n1\n\n9\n1\n\n"
                   b"1\n5\n1\n3\n1\n8\n6\n1\n\n8\n7\n\n9\n5\n\n10\n")
        env = dict(os.environ, BSTBENCH_GRAPHICS="none")
        done = subprocess.run([PROGRAM], input=entries, capture_output=True, env=env, timeout=60)
        self.assertEqual(done.returncode, 0, done.stdout)
        lines = done.stdout.decode().split("\r\n")
        for text in sorted(texts):
            with self.subTest(text=text):
                self.assertTrue(any(line.endswith(text) for line in lines), text)


@unittest.skipIf(SANITIZED, "the clone builds its own optimised program; the optimised run "
                            "of this suite covers it")
@unittest.skipIf(shutil.which("git") is None, "git is not installed")
@unittest.skipUnless(os.path.exists(os.path.join(TOP, ".git")), "not a git checkout")
class FreshClone(unittest.TestCase):
    """What is committed is enough: a clone builds with the README's command and runs the
    README's examples. The clone is made with line-end conversion on, as some users have it
    configured, so the examples' CR LF bytes must survive through .gitattributes."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.clone = os.path.join(cls.work.name, "bstbench")
        # The checkout may belong to another user than the one running the tests (CI as root):
        # a configuration of its own lets git read it, and turns line-end conversion on.
        git_config = os.path.join(cls.work.name, "gitconfig")
        with open(git_config, "w", encoding="utf-8") as f:
            f.write("[safe]\n\tdirectory = *\n[core]\n\tautocrlf = true\n")
        git_env = dict(os.environ, GIT_CONFIG_GLOBAL=git_config)
        subprocess.run(["git", "clone", "--quiet", TOP, cls.clone], check=True,
                       capture_output=True, env=git_env, timeout=120)
        # Packages are CI's business; a modest parallel build leaves room for the other tests.
        env = dict(os.environ, BSTBENCH_SKIP_INSTALL="1", CMAKE_BUILD_PARALLEL_LEVEL="4")
        env.pop("BSTBENCH_GRAPHICS", None)
        cls.built = subprocess.run(["scripts/build-and-run", "--version"], cwd=cls.clone,
                                   env=env, capture_output=True, stdin=subprocess.DEVNULL,
                                   timeout=900)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def setUp(self):
        self.assertEqual(self.built.returncode, 0, self.built.stdout + self.built.stderr)

    def test_set_up_command_builds_and_starts_the_program(self):
        version = subprocess.run([PROGRAM, "--version"], capture_output=True, timeout=60)
        self.assertEqual(self.built.stdout, version.stdout)

    def test_readme_examples_work_in_the_clone(self):
        check_commands(self, os.path.join(self.clone, "README.md"), self.clone)

    def test_files_the_readme_names_are_committed(self):
        check_named_files(self, self.clone)

    def test_examples_keep_their_bytes(self):
        for name in sorted(os.listdir(os.path.join(self.clone, "examples"))):
            with self.subTest(example=name):
                committed = subprocess.run(["git", "-C", self.clone, "show", "HEAD:examples/" +
                                            name], check=True, capture_output=True).stdout
                with open(os.path.join(self.clone, "examples", name), "rb") as f:
                    self.assertEqual(f.read(), committed)
                self.assertIn(b"\r\n", committed)
                self.assertNotIn(b"\r\r", committed)


if __name__ == "__main__":
    unittest.main()
