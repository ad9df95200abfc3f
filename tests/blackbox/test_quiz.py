"""bstbench --quiz and bstbench --grade: exercises that mark themselves.

--quiz writes a script (CR LF) of comment lines, adds, deletions and questions; one seed gives
one exercise, byte for byte, which the stored exercises pin on every build and machine.
--quiz --answers writes its key, and --grade SCRIPT ANSWERS marks an answer file against what
script mode writes for SCRIPT: one verdict line per command, then "R of N right"; exit 0 when
all are right, 1 when not, 2 when a file cannot be read or the arguments are wrong.
"""
import concurrent.futures
import glob
import os
import random
import re
import subprocess
import tempfile
import unittest

from peak_memory import measured_process

PROGRAM = os.environ["BSTBENCH"]
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
HERE = os.path.dirname(os.path.abspath(__file__))
STORED = os.path.join(HERE, "quiz")
EXAMPLES = os.path.normpath(os.path.join(HERE, "..", "..", "examples"))
VERDICT = re.compile(rb"line \d+( \(answer line \d+\))?: [a-zA-Z]+( -?\d+)?: "
                     rb"(right|no answer|wrong: expected .*)")


def run(*args, cwd=None, env=None, stdin=subprocess.DEVNULL):
    return subprocess.run([PROGRAM] + list(args), capture_output=True, timeout=300, cwd=cwd,
                          env=env, stdin=stdin)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def crlf(*lines):
    return b"".join(line + b"\r\n" for line in lines)


def lines_of(output):
    """The lines of program output; each must end with CR LF."""
    assert output == b"" or output.endswith(b"\r\n"), output[-80:]
    return output.split(b"\r\n")[:-1]


def answers_from_results(results):
    """The answer file that script mode's result lines ask for."""
    return crlf(*[line.rstrip(b" ") or b"-" for line in lines_of(results)])


class Quiz(unittest.TestCase):
    def test_stored_exercises_come_out_byte_for_byte(self):
        # The same bytes on every build and machine: the stored files were made once and
        # every build of the program must make them again, twice in a row.
        stored = sorted(glob.glob(os.path.join(STORED, "*.script")))
        self.assertTrue(stored)
        for path in stored:
            name = os.path.basename(path)[: -len(".script")]
            numbers = re.findall(r"(seed|values|deletions)-(\d+)", name)
            args = ["--quiz"] + [x for key, value in numbers for x in ("--" + key, value)]
            with self.subTest(exercise=name):
                first, again = run(*args), run(*args)
                self.assertEqual((first.returncode, first.stderr), (0, b""))
                self.assertEqual(first.stdout, read(path))
                self.assertEqual(again.stdout, first.stdout)
                key = path[: -len(".script")] + ".answers"
                if os.path.exists(key):
                    self.assertEqual(run(*args, "--answers").stdout, read(key))

    def test_the_header_explains_and_names_the_seed(self):
        script = run("--quiz", "--seed", "2026").stdout
        lines = lines_of(script)
        header = [line for line in lines if line.startswith(b"#")]
        commands = lines[len(header):]
        self.assertTrue(all(not line.startswith(b"#") for line in commands))
        text = b"\n".join(header)
        self.assertIn(b"bstbench --quiz --seed 2026 --values 10 --deletions 3", text)
        self.assertIn(b"# Seed: 2026", text)
        self.assertIn(b"bstbench --grade EXERCISE ANSWERS", text)
        self.assertTrue(all(32 <= byte < 127 for byte in script.replace(b"\r\n", b"")))
        keywords = [line.split(b" ")[0] for line in commands]
        self.assertEqual(keywords, [b"add"] * 10 + [b"del"] * 3 +
                         [b"LKP", b"KLP", b"deep", b"level", b"find", b"find"])
        values = [int(line.split(b" ")[1]) for line in commands[:10]]
        self.assertEqual(len(set(values)), 10)
        self.assertTrue(all(-99 <= v <= 99 for v in values))

    def test_the_value_of_a_number_decides_not_its_length(self):
        plain = run("--quiz", "--seed", "18446744073709551615", "--values", "25")
        padded = run("--quiz", "--seed", "0" * 40 + "18446744073709551615", "--values",
                     "0" * 30 + "25")
        self.assertEqual(padded.returncode, 0, padded.stderr)
        self.assertEqual(padded.stdout, plain.stdout)

    def test_without_a_seed_the_header_names_the_one_chosen(self):
        script = run("--quiz").stdout
        seed = re.search(rb"^# Seed: (\d+)\r$", script, re.M).group(1).decode()
        self.assertEqual(run("--quiz", "--seed", seed).stdout, script)

    def test_the_options(self):
        # (arguments, number of adds, number of deletions, note on standard error)
        cases = [
            # The default number of deletions gives way in silence, the one asked for with a note.
            (["--values", "1"], 1, 0, False),
            (["--values", "1", "--deletions", "3"], 1, 0, True),
            (["--values", "2", "--deletions", "1"], 2, 1, False),
            (["--values", "199", "--deletions", "0"], 199, 0, False),
            (["--deletions", "199", "--values", "199"], 199, 198, True),
            (["--deletions", "0"], 10, 0, False),
            (["--seed", "18446744073709551615", "--values", "25", "--deletions", "7"], 25, 7,
             False),
        ]
        for args, adds, deletions, note in cases:
            with self.subTest(args=args):
                done = run("--quiz", *args)
                self.assertEqual(done.returncode, 0, done.stderr)
                commands = [line.split(b" ")[0] for line in lines_of(done.stdout)
                            if not line.startswith(b"#")]
                self.assertEqual(commands.count(b"add"), adds)
                self.assertEqual(commands.count(b"del"), deletions)
                if note:
                    self.assertRegex(done.stderr, rb"^bstbench: note: .*\r\n$")
                else:
                    self.assertEqual(done.stderr, b"")

    def test_wrong_options_give_2(self):
        cases = [
            ["--values", "0"], ["--values", "200"], ["--values", "-3"], ["--values", "ten"],
            ["--values"], ["--seed", "18446744073709551616"], ["--seed", "-1"],
            ["--seed", "0" * 40 + "18446744073709551616"], ["--values", "0" * 30 + "200"],
            ["--seed", "1x"], ["--seed", ""], ["--deletions", "200"], ["--deletions", "+1"],
            ["--colour"], ["extra"], ["--answers"], ["--values", "5", "--answers"],
        ]
        for args in cases:
            with self.subTest(args=args):
                done = run("--quiz", *args)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                self.assertRegex(done.stderr, rb"^bstbench: [^\r\n]+\r\n$")

    def test_a_thousand_seeds_check_clean_and_their_keys_grade_all_right(self):
        with tempfile.TemporaryDirectory() as work:
            def make(seed):
                script = os.path.join(work, "%d.script" % seed)
                key = os.path.join(work, "%d.answers" % seed)
                write(script, run("--quiz", "--seed", str(seed)).stdout)
                write(key, run("--quiz", "--seed", str(seed), "--answers").stdout)
                return script, key

            def grade(paths):
                script, key = paths
                graded = run("--grade", script, key)
                results = run(script)
                return paths, graded, results

            with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
                made = list(pool.map(make, range(1, 1001)))
                checked = run("--check", *[script for script, _ in made])
                self.assertEqual((checked.returncode, checked.stdout, checked.stderr),
                                 (0, b"", b""))
                for (script, key), graded, results in pool.map(grade, made):
                    lines = lines_of(graded.stdout)
                    self.assertEqual(graded.returncode, 0, graded.stdout[-300:])
                    self.assertEqual(lines[-1], b"19 of 19 right", script)
                    # The key is what script mode itself writes for the exercise.
                    self.assertEqual(answers_from_results(results.stdout), read(key), script)


class Documents(unittest.TestCase):
    def test_help_readme_and_manual_page_describe_the_exercises(self):
        top = os.path.join(HERE, "..", "..")
        shown = run("--help").stdout
        self.assertIn(b"bstbench --quiz [--seed N|A-B] [--values K] [--deletions D] [--answers]",
                      shown)
        self.assertIn(b"[--sheet] [--worksheet PATH.tex] [--out DIR]", shown)
        self.assertIn(b"bstbench --grade SCRIPT ANSWERS", shown)
        self.assertIn(b"bstbench --grade-class ANSWERS... [--csv PATH]", shown)
        readme = read(os.path.join(top, "README.md"))
        self.assertIn(b"\n## Exercises\n", readme)
        manual = read(os.path.join(top, "bstbench.1"))
        self.assertIn(b"\n.SH EXERCISES\n", manual)
        for option in (b"seed", b"values", b"deletions", b"answers", b"sheet", b"worksheet",
                       b"out", b"grade-class", b"csv"):
            self.assertIn(b"--" + option, readme)
            self.assertIn(b"\\-\\-" + option.replace(b"-", b"\\-"), manual)


# A script with a result line of every kind, and a line that is no command.
SCRIPT = crlf(b"# every kind of result line", b"add 50", b"add 30", b"add 70", b"find 30",
              b"find 99", b"deep", b"LKP", b"level 1", b"del 99", b"paint", b"clear", b"KLP",
              b"paint", b"hello 5", b"deep")
KEY = [b"ok", b"ok", b"ok", b"ok", b"no", b"2", b"30 50 70", b"2", b"error", b"ok", b"ok", b"-",
       b"error", b"0"]


def answered(verdict, answer_line):
    """`verdict` ("line 7: deep: right") naming the answer file's line too."""
    head, rest = verdict.split(b": ", 1)
    return head + b" (answer line %d): " % answer_line + rest


PLAIN_RIGHT = [
    b"line 2: add 50: right", b"line 3: add 30: right", b"line 4: add 70: right",
    b"line 5: find 30: right", b"line 6: find 99: right", b"line 7: deep: right",
    b"line 8: LKP: right", b"line 9: level 1: right", b"line 10: del 99: right",
    b"line 11: paint: right", b"line 12: clear: right", b"line 13: KLP: right",
    b"line 14: paint: right", b"line 16: deep: right"]
RIGHT = [answered(line, number) for number, line in enumerate(PLAIN_RIGHT, start=1)]


class Grade(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="grade-")
        self.script = os.path.join(self.work, "exercise.script")
        write(self.script, SCRIPT)

    def tearDown(self):
        for name in os.listdir(self.work):
            os.remove(os.path.join(self.work, name))
        os.rmdir(self.work)

    def grade(self, answers, env=None):
        path = os.path.join(self.work, "answers.txt")
        write(path, answers)
        return run("--grade", self.script, path, cwd=self.work, env=env)

    def test_the_key_is_all_right(self):
        done = self.grade(crlf(*KEY))
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stderr, b"")
        self.assertEqual(lines_of(done.stdout), RIGHT + [b"14 of 14 right"])

    def test_the_expected_lines_are_script_modes_own(self):
        log = os.path.join(self.work, "paint.log")
        results = run(self.script, env=dict(os.environ, BSTBENCH_GRAPHICS="log:" + log),
                      stdin=subprocess.DEVNULL)
        self.assertEqual(answers_from_results(results.stdout), crlf(*KEY))

    def test_one_changed_answer_makes_just_that_command_wrong(self):
        # (answer changed, what is written instead, the verdict line)
        cases = [
            (0, b"no", b'line 2: add 50: wrong: expected "ok", you wrote "no"'),
            (4, b"ok", b'line 6: find 99: wrong: expected "no", you wrote "ok"'),
            (5, b"3", b'line 7: deep: wrong: expected "2", you wrote "3"'),
            (6, b"30 70 50", b'line 8: LKP: wrong: expected "30 50 70", you wrote "30 70 50" '
                             b'(from the 2nd value on)'),
            (6, b"30 50", b'line 8: LKP: wrong: expected "30 50 70", you wrote "30 50" '
                          b'(from the 3rd value on)'),
            (6, b"30  50 70", b'line 8: LKP: wrong: expected "30 50 70", you wrote "30  50 70" '
                              b'(the values are right, the blanks between them are not: '
                              b'one blank each)'),
            (8, b"ok", b'line 10: del 99: wrong: expected "error", you wrote "ok"'),
            (9, b"error", b'line 11: paint: wrong: expected "ok", you wrote "error"'),
            (11, b"50", b'line 13: KLP: wrong: expected "-", you wrote "50" '
                        b'(from the 1st value on)'),
            (13, b"-", b'line 16: deep: wrong: expected "0", you wrote "-"'),
        ]
        for index, written, verdict in cases:
            with self.subTest(answer=index, written=written):
                answers = list(KEY)
                answers[index] = written
                done = self.grade(crlf(*answers))
                self.assertEqual(done.returncode, 1)
                expected = list(RIGHT)
                expected[index] = answered(verdict, index + 1)
                self.assertEqual(lines_of(done.stdout), expected + [b"13 of 14 right"])

    def test_a_missing_last_answer_is_no_answer(self):
        done = self.grade(crlf(*KEY[:-1]))
        self.assertEqual(done.returncode, 1)
        self.assertEqual(lines_of(done.stdout)[-2:],
                         [b"line 16: deep: no answer", b"13 of 14 right"])

    def test_an_empty_line_is_no_answer_for_its_command_alone(self):
        # Every answer in turn left empty: that command alone has no answer, and its verdict
        # names the empty line; the answers after it are still compared with their commands.
        for index in range(len(KEY)):
            with self.subTest(emptied=index):
                answers = list(KEY)
                answers[index] = b" \t"
                done = self.grade(crlf(b"# my answers", *answers))
                # The comment is line 1: the answers start on line 2.
                expected = [answered(line, number) for number, line in enumerate(PLAIN_RIGHT, 2)]
                if index == len(KEY) - 1:
                    # Empty lines after the last answer answer nothing: no line is named.
                    expected[index] = PLAIN_RIGHT[index]
                expected[index] = expected[index].replace(b": right", b": no answer")
                self.assertEqual(lines_of(done.stdout), expected + [b"13 of 14 right"])
                self.assertEqual(done.returncode, 1)

    def test_empty_lines_after_the_last_answer_are_no_answer_lines(self):
        done = self.grade(crlf(*KEY[:-2], b"", b"", b""))
        self.assertEqual(lines_of(done.stdout)[-3:],
                         [b"line 14: paint: no answer", b"line 16: deep: no answer",
                          b"12 of 14 right"])
        self.assertEqual(done.stderr, b"")

    def test_how_answers_may_be_written(self):
        # LF, CR LF or CR alone, blanks and tabs at the ends, comments, empty lines after the
        # last answer, no last line end, and the encodings editors save in.
        text = "\r\n".join(a.decode() for a in KEY) + "\r\n"
        forms = {
            "lf": b"\n".join(KEY) + b"\n",
            "mixed": b"\r\n".join(KEY[:7]) + b"\n" + b"\n".join(KEY[7:]),
            "cr alone": b"\r".join(KEY) + b"\r",
            "cr cr lf": b"\r\r\n".join(KEY) + b"\r\r\n",
            "blanks at the end": b"".join(a + b" \t \r\n" for a in KEY),
            "comments": b"# my answers\n" + b"\n# next\n".join(KEY),
            "empty lines at the end": b"\n".join(KEY) + b"\n\n \n\n",
            "utf-8 with its mark": b"\xef\xbb\xbf" + text.encode(),
            "utf-16 le": b"\xff\xfe" + text.encode("utf-16-le"),
            "utf-16 be": b"\xfe\xff" + text.encode("utf-16-be"),
        }
        for name, answers in forms.items():
            with self.subTest(form=name):
                done = self.grade(answers)
                self.assertEqual(done.returncode, 0, done.stdout)
                self.assertEqual(lines_of(done.stdout)[-1], b"14 of 14 right")

    def test_more_answers_than_commands_are_told_of(self):
        done = self.grade(crlf(*KEY, b"ok"))
        self.assertEqual(done.returncode, 0)
        self.assertRegex(done.stderr, rb"^bstbench: note: [^\r\n]+\r\n$")

    def test_the_students_text_is_shown_safely(self):
        answers = list(KEY)
        answers[5] = b"\x01\x1b[31m\x00\t\"2\\\xe2\x88\x92\x7f"
        answers[6] = b"30 " * 300
        done = self.grade(crlf(*answers))
        lines = lines_of(done.stdout)
        self.assertEqual(lines[5], b'line 7 (answer line 6): deep: wrong: expected "2", you wrote '
                                   b'"\\x01\\x1b[31m\\x00\\t\\"2\\\\\\xe2\\x88\\x92\\x7f"')
        shown = b"30 " * 66 + b"30"
        self.assertEqual(lines[6], b'line 8 (answer line 7): LKP: wrong: expected "30 50 70", you wrote "' +
                         shown + b'"... (from the 2nd value on)')

    def test_paint_draws_nothing_and_waits_for_nothing(self):
        picture = os.path.join(self.work, "picture.svg")
        env = dict(os.environ, BSTBENCH_GRAPHICS="svg:" + picture)
        path = os.path.join(self.work, "answers.txt")
        write(path, crlf(*KEY))
        # Standard input stays open and silent: a paint that waited for Enter would hang.
        silent, kept_open = os.pipe()
        try:
            done = subprocess.run([PROGRAM, "--grade", self.script, path], env=env,
                                  stdin=silent, capture_output=True, timeout=60)
        finally:
            os.close(silent)
            os.close(kept_open)
        out, err = done.stdout, done.stderr
        process = done
        self.assertEqual((process.returncode, err), (0, b""))
        self.assertEqual(lines_of(out)[-1], b"14 of 14 right")
        self.assertEqual(sorted(os.listdir(self.work)), ["answers.txt", "exercise.script"])

    def test_unreadable_files_and_wrong_arguments_give_2(self):
        answers = os.path.join(self.work, "answers.txt")
        write(answers, crlf(*KEY))
        missing = os.path.join(self.work, "missing")
        cases = [
            [self.script, missing], [missing, answers], [self.work, answers],
            [self.script, self.work], [self.script], [], [self.script, answers, answers],
        ]
        for args in cases:
            with self.subTest(args=args):
                done = run("--grade", *args)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                self.assertRegex(done.stderr, rb"^bstbench: [^\r\n]+\r\n$")

    def test_answer_files_of_any_bytes_get_a_verdict_per_command(self):
        rng = random.Random(23)
        cases = {
            "binary": bytes(rng.randrange(256) for _ in range(1 << 20)),
            "no line end": b"ok",
            "nothing": b"",
            "only line feeds": b"\n" * 1000,
            "nul bytes": b"\0" * 5000,
            "one 100 MB line": b"5" * (100 << 20),
        }
        for name, answers in cases.items():
            with self.subTest(answers=name):
                path = os.path.join(self.work, "answers.txt")
                write(path, answers)
                process = measured_process([PROGRAM, "--grade", self.script, path],
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE)
                out, err = process.process.communicate(timeout=300)
                process.wait(timeout=300)
                self.assertIn(process.process.returncode, (0, 1), err)
                lines = lines_of(out)
                self.assertEqual(len(lines), 15)
                for line in lines[:-1]:
                    self.assertRegex(line, VERDICT)
                    # Every byte of the verdict is printable ASCII: control bytes are escaped.
                    self.assertTrue(all(32 <= byte < 127 for byte in line), line)
                    self.assertLess(len(line), 1200)
                self.assertRegex(lines[-1], rb"^\d+ of 14 right$")
                if not SANITIZED:
                    # The long line is read piece by piece, never held whole.
                    self.assertLess(process.peak_kb, 64 * 1024)

    def test_the_examples_grade_all_right_with_their_expected_results(self):
        for script in sorted(glob.glob(os.path.join(EXAMPLES, "*.script"))):
            with self.subTest(example=os.path.basename(script)):
                key = os.path.join(self.work, "key.txt")
                write(key, answers_from_results(read(script[: -len(".script")] + ".expected")))
                done = run("--grade", script, key)
                self.assertEqual(done.returncode, 0, done.stdout[-300:])


if __name__ == "__main__":
    unittest.main()
