"""Runs every script in examples/ and compares its result lines with the example's .expected file.

The examples are what a newcomer tries first, so they must keep working: each NAME.script has a
NAME.expected holding the exact bytes of its result file. A "paint" line waits for Enter, so each
run gets one line of standard input per "paint" and draws into the graphics log.
"""
import glob
import os
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["BSTBENCH"]
EXAMPLES = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
KEYWORDS = {"add", "clear", "LKP", "KLP", "deep", "level", "paint", "del", "find"}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def script_paths():
    return sorted(glob.glob(os.path.join(EXAMPLES, "*.script")))


def commands(script):
    """The command texts of a script's lines, as the program splits them."""
    return [line.split(b" ", 1)[0].decode() for line in script.split(b"\r\n")]


def run_example(script_path, work, to_stdout):
    """Runs one example in `work`; returns the finished process and the result file's bytes."""
    script = read(script_path)
    result_path = os.path.join(work, "result.txt")
    log_path = os.path.join(work, "graphics.log")
    env = dict(os.environ, BSTBENCH_GRAPHICS="log:" + log_path)
    enters = b"\n" * commands(script).count("paint")
    args = [PROGRAM, script_path] + ([] if to_stdout else [result_path])
    done = subprocess.run(args, input=enters, capture_output=True, env=env, timeout=60, cwd=work)
    result = done.stdout if to_stdout else read(result_path)
    return done, result


class Examples(unittest.TestCase):
    def test_every_example_gives_its_expected_result(self):
        self.assertTrue(script_paths(), "no examples found in " + EXAMPLES)
        for script_path in script_paths():
            name = os.path.basename(script_path)
            expected = read(script_path[: -len(".script")] + ".expected")
            for to_stdout in (False, True):
                with self.subTest(example=name, to_stdout=to_stdout), \
                        tempfile.TemporaryDirectory() as work:
                    done, result = run_example(script_path, work, to_stdout)
                    self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                    self.assertEqual(result, expected)
                    self.assertEqual(done.stderr, b"")  # CR LF scripts earn no hint

    def test_paint_example_draws(self):
        with tempfile.TemporaryDirectory() as work:
            done, _ = run_example(os.path.join(EXAMPLES, "paint.script"), work, False)
            self.assertEqual(done.returncode, 0)
            self.assertGreater(os.path.getsize(os.path.join(work, "graphics.log")), 0)

    def test_examples_check_clean(self):
        # An example is what a newcomer copies: no line of it may do other than it seems.
        done = subprocess.run([PROGRAM, "--check"] + script_paths(), capture_output=True,
                              timeout=60)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))

    def test_examples_show_every_keyword(self):
        used = set()
        for script_path in script_paths():
            used.update(commands(read(script_path)))
        self.assertEqual(KEYWORDS - used, set())

    def test_examples_are_crlf_files_with_expected_results(self):
        scripts = {p[: -len(".script")] for p in script_paths()}
        results = {p[: -len(".expected")] for p in glob.glob(os.path.join(EXAMPLES, "*.expected"))}
        self.assertEqual(scripts, results)
        for stem in scripts:
            for path in (stem + ".script", stem + ".expected"):
                with self.subTest(path=os.path.basename(path)):
                    data = read(path)
                    self.assertTrue(data.endswith(b"\r\n"))
                    self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), "a lone LF")
                    self.assertEqual(data.count(b"\r"), data.count(b"\r\n"), "a lone CR")


if __name__ == "__main__":
    unittest.main()
