"""BSTBENCH_DELETE and --quiz --rule: the rule by which del fills the place of a removed node.

classic (the default) is the program's own rule; predecessor and successor are the textbook
rules. Script and menu mode delete by the chosen rule, any other value gets one note and the
classic rule; an exercise made with --rule states its rule in its header, and --grade reads it
from there, so that marking deletes as the exercise did.
"""
import os
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["BSTBENCH"]
TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def run(*args, env_rule=None, stdin=subprocess.DEVNULL, input=None):
    """Runs the program with BSTBENCH_DELETE set to `env_rule`, or unset for None."""
    env = dict(os.environ)
    env.pop("BSTBENCH_DELETE", None)
    if env_rule is not None:
        env["BSTBENCH_DELETE"] = env_rule
    if input is not None:
        stdin = None
    return subprocess.run([PROGRAM] + list(args), capture_output=True, timeout=120, env=env,
                          stdin=stdin, input=input)


def crlf(*lines):
    return b"".join(line + b"\r\n" for line in lines)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


# A node with only a left child (30), the root with two children (50), and 70 with two.
SCRIPT = crlf(b"add 50", b"add 30", b"add 70", b"add 20", b"add 25", b"add 60", b"add 80",
              b"add 65", b"del 30", b"KLP", b"del 50", b"KLP", b"del 70", b"KLP", b"level 1",
              b"deep")
RESULTS = {
    None: [b"50 25 20 70 60 65 80 ", b"25 20 70 60 65 80 ", b"25 20 65 60 80 ", b"2", b"3"],
    "classic": [b"50 25 20 70 60 65 80 ", b"25 20 70 60 65 80 ", b"25 20 65 60 80 ", b"2", b"3"],
    "predecessor": [b"50 20 25 70 60 65 80 ", b"25 20 70 60 65 80 ", b"25 20 65 60 80 ", b"2",
                    b"3"],
    "successor": [b"50 20 25 70 60 65 80 ", b"60 20 25 70 65 80 ", b"60 20 25 80 65 ", b"2",
                  b"3"],
}


class ScriptAndMenuMode(unittest.TestCase):
    def results(self, rule):
        with tempfile.TemporaryDirectory() as work:
            script = os.path.join(work, "rules.script")
            write(script, SCRIPT)
            done = run(script, env_rule=rule)
        lines = done.stdout.split(b"\r\n")[:-1]
        return done, [line for line in lines if line not in (b"ok",)]

    def test_each_rule_gives_its_own_tree(self):
        for rule, expected in RESULTS.items():
            with self.subTest(rule=rule):
                done, lines = self.results(rule)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                self.assertEqual(lines, expected)

    def test_an_empty_value_is_the_default_and_another_gets_a_note(self):
        done, lines = self.results("")
        self.assertEqual((done.stderr, lines), (b"", RESULTS[None]))
        done, lines = self.results("Successor")
        self.assertEqual(lines, RESULTS[None])
        self.assertEqual(done.stderr,
                         b"bstbench: BSTBENCH_DELETE=Successor is not understood (classic, "
                         b"predecessor or successor are); del follows the classic rule\r\n")

    def test_menu_mode_deletes_by_the_rule(self):
        # add 50 30 70 60, del 50, KLP, exit: 60 takes the root under the successor rule.
        keys = b"".join(b"1\r\n%d\r\n" % v for v in (50, 30, 70, 60)) + b"8\r\n50\r\n4\r\n\r\n10\r\n"
        shown = {}
        for rule in (None, "successor"):
            done = run(env_rule=rule, stdin=None, input=keys)
            self.assertEqual(done.returncode, 0, done.stderr)
            shown[rule] = done.stdout
        self.assertIn(b"30 70 60 ", shown[None])
        self.assertIn(b"60 30 70 ", shown["successor"])


class StepFrames(unittest.TestCase):
    def test_the_frame_before_a_deletion_gives_the_rules_reason(self):
        wanted = {
            None: "del 50: the root 50 has a left child, 30, with no right child, so 30, the "
                  "greatest value in its left subtree, takes its place",
            "predecessor": "del 50: the root 50 has two children, so 30, the greatest value in "
                           "its left subtree, takes its place",
            "successor": "del 50: the root 50 has two children, so 60, the least value in its "
                         "right subtree, takes its place",
        }
        for rule, sentence in wanted.items():
            with self.subTest(rule=rule), tempfile.TemporaryDirectory() as work:
                script = os.path.join(work, "s.txt")
                write(script, crlf(b"add 50", b"add 30", b"add 70", b"add 60", b"del 50"))
                env = dict(os.environ, COLUMNS="80", LINES="24", BSTBENCH_FRAMES="steps",
                           BSTBENCH_GRAPHICS="text:" + os.path.join(work, "frame-%03d.txt"))
                env.pop("BSTBENCH_DELETE", None)
                if rule:
                    env["BSTBENCH_DELETE"] = rule
                done = subprocess.run([PROGRAM, script], capture_output=True, timeout=60,
                                      env=env, stdin=subprocess.DEVNULL)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                caption = read(os.path.join(work, "frame-005.txt")).decode().split("\r\n")[-4:]
                self.assertEqual(" ".join(row for row in caption if row), sentence)


class Exercises(unittest.TestCase):
    def test_an_exercise_under_each_rule_grades_its_own_key_all_right(self):
        with tempfile.TemporaryDirectory() as work:
            for rule in ("predecessor", "successor"):
                for seed in range(1, 41):
                    with self.subTest(rule=rule, seed=seed):
                        args = ["--quiz", "--seed", str(seed), "--values", "15", "--deletions",
                                "6", "--rule", rule]
                        exercise = run(*args).stdout
                        self.assertIn(b"\r\n# Deletion rule: " + rule.encode() + b"\r\n",
                                      exercise)
                        self.assertIn(b" --rule " + rule.encode() + b"\r\n", exercise)
                        script = os.path.join(work, "exercise.script")
                        key = os.path.join(work, "key.txt")
                        write(script, exercise)
                        write(key, run(*args, "--answers").stdout)
                        # The key is what script mode writes under the rule, whatever
                        # BSTBENCH_DELETE says when marking.
                        graded = run("--grade", script, key, env_rule="classic")
                        self.assertEqual(graded.returncode, 0, graded.stdout[-300:])
                        results = run(script, env_rule=rule).stdout
                        answers = crlf(*[l.rstrip(b" ") for l in results.split(b"\r\n")[:-1]])
                        self.assertEqual(answers, read(key))

    def test_marking_without_the_header_line_uses_the_classic_rule(self):
        with tempfile.TemporaryDirectory() as work:
            args = ["--quiz", "--seed", "2", "--values", "20", "--deletions", "8", "--rule",
                    "successor"]
            exercise = run(*args).stdout
            key = os.path.join(work, "key.txt")
            write(key, run(*args, "--answers").stdout)
            script = os.path.join(work, "exercise.script")
            write(script, exercise.replace(b"# Deletion rule: successor\r\n", b""))
            self.assertEqual(run("--grade", script, key).returncode, 1)
            write(script, exercise.replace(b"rule: successor", b"rule: sideways"))
            graded = run("--grade", script, key)
            self.assertEqual(graded.returncode, 1)
            self.assertIn(b"names a deletion rule that is not known", graded.stderr)

    def test_the_default_rule_writes_the_exercise_as_before(self):
        for seed in ("1", "99"):
            plain = run("--quiz", "--seed", seed).stdout
            self.assertEqual(run("--quiz", "--seed", seed, "--rule", "classic").stdout, plain)
            self.assertNotIn(b"Deletion rule", plain)

    def test_an_unknown_rule_gives_2(self):
        for args in (["--rule", "sideways"], ["--rule"], ["--rule", ""]):
            with self.subTest(args=args):
                done = run("--quiz", "--seed", "1", *args)
                self.assertEqual((done.returncode, done.stdout), (2, b""))
                self.assertEqual(done.stderr,
                                 b"bstbench: --rule needs classic, predecessor or successor\r\n")


class Documents(unittest.TestCase):
    def test_help_readme_and_manual_page_name_the_three_rules(self):
        shown = run("--help").stdout
        readme = read(os.path.join(TOP, "README.md"))
        manual = read(os.path.join(TOP, "bstbench.1"))
        for text in (shown, readme, manual):
            self.assertIn(b"BSTBENCH_DELETE", text)
            for rule in (b"predecessor", b"successor"):
                self.assertIn(rule, text)
        self.assertIn(b"[--rule classic|predecessor|successor]", shown)
        self.assertIn(b"--rule", readme)
        self.assertIn(b"\\-\\-rule", manual)


if __name__ == "__main__":
    unittest.main()
