"""Marking a class: answer sheets, empty answers, any editor's encoding, --grade-class, worksheets.

--quiz ... --sheet writes the sheet a student fills in: its first line names the exercise by the
options that make it, then a line "LINE COMMAND: " per command. --grade reads a sheet by its
labels and a plain answer file line by line, an empty line being no answer; each verdict names
the answer file's line. --grade-class marks a folder of sheets, each against the exercise its
first line names. --worksheet writes a LaTeX worksheet, with --answers its key. Every mark is
checked here against script mode's own result lines for the exercise.
"""
import concurrent.futures
import csv
import os
import random
import re
import shutil
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["BSTBENCH"]
THREADS = min(8, os.cpu_count() or 2)
VERDICT = re.compile(rb"^line (\d+)(?: \(answer line (\d+)\))?: ([^:]+): "
                     rb"(right|no answer|wrong: .*)$")
KINDS = ["add", "del", "LKP", "KLP", "deep", "level", "find"]


def run(*args, cwd=None):
    return subprocess.run([PROGRAM] + list(args), capture_output=True, timeout=300, cwd=cwd,
                          stdin=subprocess.DEVNULL)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def lines_of(output):
    """The lines of program output; each must end with CR LF."""
    assert output == b"" or output.endswith(b"\r\n"), output[-80:]
    return output.split(b"\r\n")[:-1]


def options_of(seed):
    """Mixed exercises: most of the default size, some smaller and larger."""
    values = [10, 10, 4, 30][seed % 4]
    return ["--seed", str(seed), "--values", str(values), "--deletions", str(seed % 5)]


class Exercise:
    """An exercise, its sheet, and the answers script mode's own result lines ask for."""

    def __init__(self, work, seed):
        self.seed = seed
        self.options = options_of(seed)
        self.script = os.path.join(work, "exercise-%d.script" % seed)
        write(self.script, run("--quiz", *self.options).stdout)
        results = lines_of(run(self.script).stdout)
        self.answers = [line.rstrip(b" ") or b"-" for line in results]
        self.sheet = lines_of(run("--quiz", *self.options, "--sheet").stdout)
        self.key_sheet = lines_of(run("--quiz", *self.options, "--sheet", "--answers").stdout)
        self.labels = [line[:-2] for line in self.sheet if not line.startswith(b"#")]
        # The commands in script order, as their script lines name them.
        with open(self.script, "rb") as f:
            script_lines = lines_of(f.read())
        self.made_by = script_lines[1][len(b"#   "):]
        self.commands = [(number, line) for number, line in enumerate(script_lines, 1)
                         if not line.startswith(b"#")]

    def kind(self, index):
        return self.commands[index][1].split(b" ")[0].decode()


def verdicts(output):
    """(script line, answer line or None, command, verdict) of each verdict line."""
    found = []
    for line in lines_of(output)[:-1]:
        match = VERDICT.match(line)
        assert match, line
        script_line, answer_line, what, verdict = match.groups()
        found.append((int(script_line), int(answer_line) if answer_line else None, what,
                      verdict.split(b":")[0]))
    return found


def sheet_bytes(lines):
    return b"".join(line + b"\r\n" for line in lines)


class Sheets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        with concurrent.futures.ThreadPoolExecutor(THREADS) as pool:
            cls.exercises = list(pool.map(lambda s: Exercise(cls.work.name, s), range(1, 301)))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def grade(self, exercise, data, name):
        path = os.path.join(self.work.name, name)
        write(path, data)
        return run("--grade", exercise.script, path)

    def test_the_sheet_names_its_exercise_and_labels_each_command(self):
        for exercise in self.exercises[:20]:
            with self.subTest(seed=exercise.seed):
                # The very command the exercise's header names, --deletions as made.
                self.assertEqual(exercise.sheet[0], b"# exercise: " + exercise.made_by)
                self.assertTrue(exercise.made_by.startswith(
                    b"bstbench --quiz " + " ".join(exercise.options[:4]).encode()))
                self.assertEqual(exercise.labels,
                                 [b"%d %s" % command for command in exercise.commands])
                self.assertTrue(all(line.endswith(b": ") for line in exercise.sheet
                                    if not line.startswith(b"#")))
                self.assertEqual([line.split(b": ", 1)[1] for line in exercise.key_sheet
                                  if not line.startswith(b"#")], exercise.answers)

    def check_case(self, exercise, rng):
        """The key's sheet, one answer emptied, removed or changed, shuffled lines and a plain
        file with an empty line, graded and compared with script mode's answers."""
        first_label = len(exercise.key_sheet) - len(exercise.answers)
        key = self.grade(exercise, sheet_bytes(exercise.key_sheet), "key-%d" % exercise.seed)
        self.assertEqual(key.returncode, 0, key.stdout[-300:])
        self.assertEqual(key.stderr, b"")
        marked = verdicts(key.stdout)
        self.assertEqual([(line, what) for line, _, what, _ in marked], exercise.commands)
        self.assertEqual([answer for _, answer, _, _ in marked],
                         list(range(first_label + 1, len(exercise.key_sheet) + 1)))
        self.assertEqual(lines_of(key.stdout)[-1], b"%d of %d right" % ((len(marked),) * 2))
        index = rng.randrange(len(exercise.answers))
        expected = exercise.answers[index]
        changed = {b"ok": b"no", b"no": b"ok"}.get(expected, expected + b" 7")
        mutations = {
            "emptied": (exercise.labels[index] + b": ", b"no answer", first_label + index + 1),
            "removed": (None, b"no answer", None),
            "changed": (exercise.labels[index] + b": " + changed, b"wrong",
                        first_label + index + 1),
        }
        for name, (replacement, verdict, answer_line) in mutations.items():
            lines = list(exercise.key_sheet)
            if replacement is None:
                del lines[first_label + index]
            else:
                lines[first_label + index] = replacement
            done = self.grade(exercise, sheet_bytes(lines), "%s-%d" % (name, exercise.seed))
            self.assertEqual(done.returncode, 1, (name, exercise.seed))
            got = verdicts(done.stdout)
            for i, (line, answer, what, mark) in enumerate(got):
                if i == index:
                    self.assertEqual((mark, answer), (verdict, answer_line), (name, line))
                else:
                    self.assertEqual(mark, b"right", (name, line))
            self.assertEqual(lines_of(done.stdout)[-1],
                             b"%d of %d right" % (len(got) - 1, len(got)))
        # Shuffled: the same verdicts, each naming the line its label moved to.
        body = exercise.key_sheet[first_label:]
        rng.shuffle(body)
        shuffled = exercise.key_sheet[:first_label] + body
        done = self.grade(exercise, sheet_bytes(shuffled), "shuffled-%d" % exercise.seed)
        self.assertEqual(done.returncode, 0)
        for line, answer, what, mark in verdicts(done.stdout):
            self.assertEqual(mark, b"right")
            self.assertTrue(shuffled[answer - 1].startswith(b"%d %s: " % (line, what)))
        # A plain file with one empty line in place of an answer (not the last one).
        blank = rng.randrange(len(exercise.answers) - 1)
        plain = list(exercise.answers)
        plain[blank] = b""
        done = self.grade(exercise, b"\n".join(plain) + b"\n", "plain-%d" % exercise.seed)
        got = verdicts(done.stdout)
        self.assertEqual([mark for _, _, _, mark in got],
                         [b"no answer" if i == blank else b"right" for i in range(len(got))])
        self.assertEqual([answer for _, answer, _, _ in got], list(range(1, len(got) + 1)))

    def test_on_300_seeds_exactly_the_answer_touched_is_marked(self):
        def case(exercise):
            self.check_case(exercise, random.Random(exercise.seed))

        with concurrent.futures.ThreadPoolExecutor(THREADS) as pool:
            list(pool.map(case, self.exercises))

    def test_every_editors_file_grades_as_the_plain_utf8_one(self):
        for exercise in self.exercises[:30]:
            lines = list(exercise.key_sheet)
            first_label = len(lines) - len(exercise.answers)
            lines[first_label + 1] = exercise.labels[1] + b": no"  # an add answered wrong
            lines[first_label + 2] = exercise.labels[2] + b":"  # an add not answered
            text = b"\n".join(lines).decode() + "\n"
            forms = {
                "lf": text.encode(),
                "cr lf": text.replace("\n", "\r\n").encode(),
                "cr alone": text.replace("\n", "\r").encode(),
                "utf-8 with its mark": b"\xef\xbb\xbf" + text.encode(),
                "utf-16 le": b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le"),
                "utf-16 be": b"\xfe\xff" + text.replace("\n", "\r\n").encode("utf-16-be"),
            }
            plain = self.grade(exercise, forms["lf"], "form-lf")
            self.assertEqual(plain.returncode, 1)
            self.assertEqual(lines_of(plain.stdout)[-1], b"%d of %d right" % (
                len(exercise.answers) - 2, len(exercise.answers)))
            for name, data in forms.items():
                with self.subTest(seed=exercise.seed, form=name):
                    done = self.grade(exercise, data, "form")
                    self.assertEqual((done.returncode, done.stdout), (1, plain.stdout))
                    if name.startswith("utf-16"):
                        self.assertRegex(done.stderr, rb"^bstbench: note: \S+ is UTF-16 text "
                                                      rb"\([a-z]+ endian[^\r\n]*\r\n$")
                    else:
                        self.assertEqual(done.stderr, b"")

    def test_text_that_is_no_utf8_is_shown_escaped_with_one_note(self):
        exercise = self.exercises[0]
        answers = list(exercise.answers)
        answers[0] = b"\xe9t\xe9"  # Latin-1
        answers[3] = b"\xff"
        done = self.grade(exercise, b"\n".join(answers) + b"\n", "latin.txt")
        lines = lines_of(done.stdout)
        self.assertIn(b'you wrote "\\xe9t\\xe9"', lines[0])
        self.assertIn(b'you wrote "\\xff"', lines[3])
        self.assertRegex(done.stderr, rb"^bstbench: note: \S+latin.txt is not UTF-8 text: line "
                                      rb"1 holds the byte \\xe9[^\r\n]*\r\n$")

    def test_line_ends_and_characters_across_the_readers_pieces(self):
        # A comment long enough to put a line end, a CR LF or a UTF-16 surrogate pair exactly
        # where the reader's pieces of 32 and 64 KiB meet.
        exercise = self.exercises[1]
        for size in (32766, 32767, 32768, 65533, 65534, 65535, 65536):
            for name, encode in (("utf-8", lambda t: t.encode()),
                                 ("utf-16 le", lambda t: b"\xff\xfe" + t.encode("utf-16-le")),
                                 ("utf-16 be", lambda t: b"\xfe\xff" + t.encode("utf-16-be"))):
                with self.subTest(size=size, encoding=name):
                    unit = 2 if name != "utf-8" else 1
                    comment = "#" + "\U0001F333" * 3 + "x" * (size // unit)
                    text = comment + "\r\n" + "\r\n".join(a.decode() for a in exercise.answers)
                    done = self.grade(exercise, encode(text + "\r\n"), "pieces")
                    self.assertEqual(done.returncode, 0, done.stdout[-200:])
                    self.assertEqual(verdicts(done.stdout)[0][1], 2)

    def test_labels_that_are_not_the_exercises_are_notes(self):
        exercise = self.exercises[2]
        lines = list(exercise.key_sheet) + [b"999 add 5: ok", b"just words", b"", b"# fine",
                                            exercise.key_sheet[-1]]
        done = self.grade(exercise, sheet_bytes(lines), "extra.txt")
        self.assertEqual(done.returncode, 0)
        notes = lines_of(done.stderr)
        self.assertEqual(len(notes), 3, notes)
        self.assertIn(b'"999 add 5" labels no command of the exercise', notes[0])
        self.assertIn(b"has no label", notes[1])
        self.assertIn(b"repeats a label", notes[2])


class GradeClass(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.work.name, "sheets")
        os.mkdir(self.folder)

    def tearDown(self):
        self.work.cleanup()

    def make_class(self):
        """30 sheets: 28 of mixed seeds with some answers wrong, emptied or removed, one that
        cannot be read and one that names no exercise. Returns the expected marks by name."""
        rng = random.Random(31)
        expected = {}
        for n in range(1, 29):
            exercise = Exercise(self.work.name, 1000 + n * 7)
            lines = list(exercise.key_sheet)
            first_label = len(lines) - len(exercise.answers)
            right = [True] * len(exercise.answers)
            for _ in range(rng.choice([0, 0, 1, 3])):
                i = rng.randrange(len(exercise.answers))
                right[i] = False
                lines[first_label + i] = rng.choice([
                    exercise.labels[i] + b": ", exercise.labels[i] + b": 12345", b"# gone"])
            body = lines[1:]
            rng.shuffle(body)
            name = "student-%d.txt" % n
            write(os.path.join(self.folder, name), sheet_bytes(lines[:1] + body))
            kinds = {kind: 0 for kind in KINDS}
            for i, ok in enumerate(right):
                kinds[exercise.kind(i)] += ok
            expected[name] = (exercise, sum(right), len(right), kinds)
        os.symlink(os.path.join(self.work.name, "nowhere"),
                   os.path.join(self.folder, "student-29.txt"))
        write(os.path.join(self.folder, "student-30.txt"), b"ok\nok\nok\n")
        return expected

    def test_a_folder_of_30_sheets(self):
        expected = self.make_class()
        table = os.path.join(self.work.name, "marks.csv")
        done = run("--grade-class", self.folder, "--csv", table)
        self.assertEqual(done.returncode, 1, done.stderr)
        lines = lines_of(done.stdout)
        names = ["student-%d.txt" % n for n in range(1, 31)]
        for n, name in enumerate(names):
            path = os.path.join(self.folder, name).encode()
            if name in expected:
                exercise, right, total, _ = expected[name]
                self.assertEqual(lines[n], path + b": %d of %d right (seed %d)" % (
                    right, total, exercise.seed))
            else:
                self.assertTrue(lines[n].startswith(path + b": not marked: "), lines[n])
        self.assertIn(b"cannot read it", lines[28])
        self.assertIn(b"names no exercise", lines[29])
        summary = lines[30:]
        rights = sorted(right for _, right, _, _ in expected.values())
        median = (rights[13] + rights[14]) / 2
        median_text = b"%d" % median if median == int(median) else b"%.1f" % median
        totals = sorted({total for _, _, total, _ in expected.values()})
        self.assertEqual(summary[0], b"28 of 30 sheets marked")
        self.assertEqual(summary[1], b"right answers per sheet: median " + median_text +
                         b", range %d to %d (sheets of %d to %d questions)" % (
                             rights[0], rights[-1], totals[0], totals[-1]))
        for kind, line in zip(KINDS, summary[2:]):
            right = sum(kinds[kind] for _, _, _, kinds in expected.values())
            asked = sum(1 for exercise, _, _, _ in expected.values()
                        for i in range(len(exercise.answers)) if exercise.kind(i) == kind)
            self.assertEqual(line, b"%s: %d of %d right" % (kind.encode(), right, asked))
        self.assertEqual(len(summary), 2 + len(KINDS))
        with open(table, newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], ["sheet", "options", "right", "total"] + KINDS)
        self.assertEqual(len(rows), 31)
        for row, name in zip(rows[1:], names):
            self.assertEqual(row[0], os.path.join(self.folder, name))
            if name not in expected:
                self.assertEqual(row[1:], [""] * 10)
                continue
            exercise, right, total, kinds = expected[name]
            self.assertEqual(row[1], " ".join(exercise.key_sheet[0].decode().split()[4:]))
            self.assertEqual([int(x) for x in row[2:]],
                             [right, total] + [kinds[kind] for kind in KINDS])

    def test_each_sheets_marks_are_those_grade_gives_it(self):
        expected = self.make_class()
        done = run("--grade-class", self.folder)
        for line in lines_of(done.stdout)[:28]:
            path = line.split(b": ")[0].decode()
            exercise = expected[os.path.basename(path)][0]
            graded = lines_of(run("--grade", exercise.script, path).stdout)[-1]
            self.assertIn(b": " + graded + b" (seed", line)

    def test_a_sheet_of_a_textbook_rule_is_marked_by_that_rule(self):
        # Seed 5 deletes a node with two children, where the rules give other trees.
        rule_key = run("--quiz", "--seed", "5", "--rule", "successor", "--answers", "--sheet")
        classic_key = run("--quiz", "--seed", "5", "--answers", "--sheet")
        rule_lines, classic_lines = lines_of(rule_key.stdout), lines_of(classic_key.stdout)
        self.assertTrue(rule_lines[0].endswith(b" --rule successor"), rule_lines[0])
        self.assertNotIn(b"--rule", classic_lines[0])
        self.assertNotEqual(rule_lines[1:], classic_lines[1:])
        write(os.path.join(self.folder, "key.txt"), sheet_bytes(rule_lines))
        # The classic answers on a sheet that names the successor rule.
        write(os.path.join(self.folder, "classic.txt"),
              sheet_bytes(rule_lines[:1] + classic_lines[1:]))
        done = run("--grade-class", self.folder)
        marks = {line.split(b": ")[0].rsplit(b"/", 1)[-1]: line for line in lines_of(done.stdout)}
        self.assertIn(b": 19 of 19 right", marks[b"key.txt"])
        self.assertNotIn(b": 19 of 19 right", marks[b"classic.txt"])
        self.assertEqual(done.returncode, 1)

    def test_exit_status(self):
        exercise = Exercise(self.work.name, 5)
        write(os.path.join(self.folder, "a.txt"), sheet_bytes(exercise.key_sheet))
        write(os.path.join(self.folder, ".hidden"), b"not a sheet")
        # The table of an earlier run, kept among the sheets, is no sheet.
        table = os.path.join(self.folder, "marks.csv")
        for _ in range(2):
            done = run("--grade-class", self.folder, "--csv", table)
            self.assertEqual(done.returncode, 0, done.stdout)
            self.assertEqual(lines_of(done.stdout)[1], b"1 of 1 sheets marked")
        plain = os.path.join(self.work.name, "plain.txt")
        write(plain, b"ok\n")
        bad = os.path.join(self.work.name, "bad.txt")
        write(bad, b"# exercise: bstbench --quiz --seed 1-3\n1 add 5: ok\n")
        cases = [([], 2), ([plain], 2), ([bad], 2), ([self.folder, plain], 1),
                 ([self.folder, "--csv"], 2),
                 ([self.folder, "--csv", os.path.join(self.work.name, "no", "t.csv")], 2)]
        for args, status in cases:
            with self.subTest(args=args):
                self.assertEqual(run("--grade-class", *args).returncode, status)
        self.assertIn(b"names no single exercise", run("--grade-class", bad).stdout)


class QuizFiles(unittest.TestCase):
    def test_a_range_of_seeds_into_a_folder(self):
        with tempfile.TemporaryDirectory() as work:
            out = os.path.join(work, "class")
            for extra, name in (([], "exercise-%d.script"), (["--sheet"], "sheet-%d.txt"),
                                (["--answers"], "answers-%d.txt"),
                                (["--sheet", "--answers"], "answers-sheet-%d.txt")):
                done = run("--quiz", "--seed", "7-11", *extra, "--out", out)
                self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))
                for seed in range(7, 12):
                    with open(os.path.join(out, name % seed), "rb") as f:
                        self.assertEqual(f.read(), run("--quiz", "--seed", str(seed),
                                                       *extra).stdout)
            self.assertEqual(len(os.listdir(out)), 20)

    def test_wrong_combinations_give_2(self):
        cases = [["--seed", "5-3"], ["--seed", "1-3"], ["--seed", "1-3", "--sheet"],
                 ["--seed", "0-1000", "--out", "x"], ["--seed", "1-"], ["--seed", "-"],
                 ["--sheet", "--worksheet", "w.tex"], ["--worksheet"], ["--out"],
                 ["--worksheet", "w.tex", "--out", "x"]]
        for args in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as work:
                done = run("--quiz", *args, cwd=work)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                self.assertRegex(done.stderr, rb"^bstbench: [^\r\n]+\r\n$")
                self.assertEqual(os.listdir(work), [])


@unittest.skipUnless(shutil.which("pdflatex") and shutil.which("pdftotext"),
                     "pdflatex or pdftotext is not installed")
class Worksheets(unittest.TestCase):
    def compile(self, work, *extra):
        name = "key" if "--answers" in extra else "worksheet"
        tex = os.path.join(work, name + ".tex")
        done = run("--quiz", "--seed", "1-30", *extra, "--worksheet", tex)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        for _ in range(2):  # the second run settles the table's column widths
            made = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                                   name + ".tex"], cwd=work, capture_output=True, timeout=300)
            self.assertEqual(made.returncode, 0, made.stdout[-2000:])
        text = subprocess.run(["pdftotext", "-layout", name + ".pdf", "-"], cwd=work,
                              capture_output=True, timeout=300, check=True).stdout
        with open(tex, "rb") as f:
            self.tex = f.read()
        return text.split(b"\f")[:-1]

    def test_worksheet_and_key_of_30_seeds_compile_with_every_command_on_its_page(self):
        with tempfile.TemporaryDirectory() as work:
            for extra in ([], ["--answers"]):
                pages = self.compile(work, *extra)
                self.assertEqual(len(pages), 30)
                for seed, page in enumerate(pages, 1):
                    with self.subTest(seed=seed, key=bool(extra)):
                        sheet = lines_of(run("--quiz", "--seed", str(seed), "--sheet",
                                             "--answers").stdout)
                        self.assertIn(b"Seed %d" % seed, page)
                        words = page.split()
                        for line in sheet[4:]:
                            label, answer = line.split(b": ", 1)
                            number, command = label.split(b" ", 1)
                            self.assertIn(label + b":", b" ".join(words))
                            self.assertIn(number + b" " + command, b" ".join(words))
                            if extra:
                                self.assertIn(answer, b" ".join(words))
                        if extra:
                            self.assertIn(b"The tree the commands leave", page)
                if extra:
                    # Each key's tree holds the values its LKP answer lists: the tree left.
                    pictures = re.findall(rb"(?s)\\begin\{tikzpicture\}.*?\\end\{tikzpicture\}",
                                          self.tex)
                    self.assertEqual(len(pictures), 30)
                    for seed, picture in enumerate(pictures, 1):
                        listing = lines_of(run("--quiz", "--seed", str(seed), "--answers")
                                           .stdout)[-6]
                        values = sorted(int(v) for v in re.findall(rb"\{\$(-?\d+)\$\}", picture))
                        self.assertEqual(values, [int(v) for v in listing.split()], seed)


if __name__ == "__main__":
    unittest.main()
