"""The character picture: the drawing's values as text and its lines and outlines in braille
dots, on a terminal that shows no images (a detached tmux pane) at several sizes, drawn again
when the pane is resized, and written to a text file; ASCII only where the character set is
not UTF-8. Every picture is checked against the texts of the same tree in the log driver's
operations."""
import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from servers import PROGRAM, tmux_pane
from program_runs import adds, graphics_run
from worked_example import WORKED_SCRIPT

WORKED_VALUES = [50, 30, 70, 20, 40, 60, 80, 35, 45, 65]
RANDOM_VALUES = random.Random(20261222).sample(range(-999, 1000), 40)
SIZES = [(80, 24), (120, 40), (200, 60)]
STROKES = set("-|/\\.")
LOCALE_VARIABLES = ("LC_ALL", "LC_CTYPE", "LANG")
README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")


def is_braille(c):
    return "\u2800" <= c <= "\u28ff"


def drawn_texts(values):
    """The texts that painting the tree of `values` draws, as (x, y, text) from the log."""
    run = graphics_run(adds(values) + b"paint\r\n", "log:DIR/g.log")
    done = run.run()
    assert done.returncode == 0, done.stderr
    with open(run.path("g.log"), "rb") as f:
        lines = f.read().decode().splitlines()
    return [(int(x), int(y), text)
            for _, x, y, text in (line.split(" ", 3) for line in lines if line.startswith("text "))]


def words(line):
    """(column, word) for each run of characters that are neither blank nor braille."""
    found = [(m.start(), m.group()) for m in re.finditer(r"[^ \u2800-\u28ff]+", line)]
    return found


class expected_picture:
    """Where the texts stand on a picture of `columns` by `rows` cells, onto which the 640 by
    480 screen is mapped: each from the cell its top-left point falls in."""

    def __init__(self, texts, columns, rows):
        self.columns, self.rows = columns, rows
        self.placed = [(x * columns // 640, y * rows // 480, text, x) for x, y, text in texts]

    def apart(self, one, other):
        """True when two texts on the same row of the picture stand in the drawing at least
        one character (8 pixels) apart, so that a blank must separate them."""
        (_, row1, text1, x1), (_, row2, text2, x2) = one, other
        return row1 != row2 or x2 >= x1 + 8 * len(text1) + 8 or x1 >= x2 + 8 * len(text2) + 8

    def readable(self):
        """The texts that overlap no other and lie wholly on the screen."""
        return [one for one in self.placed
                if one[3] >= 0 and one[3] + 8 * len(one[2]) <= 640
                and all(self.apart(one, other) for other in self.placed if other is not one)]

    def text_cells(self):
        return {(row, column + i) for column, row, text, _ in self.placed
                for i in range(len(text)) if 0 <= column + i < self.columns}

    def problems(self, lines, utf8=True):
        """What is wrong with the picture `lines` (rows, trailing blanks cut); empty when
        nothing is."""
        problems = []
        lines = list(lines) + [""] * (self.rows - len(lines))
        if any(line.strip() for line in lines[self.rows:]):
            problems.append("text below the picture")
        lines = lines[:self.rows]
        readable = self.readable()
        for column, row, text, _ in readable:
            line = lines[row]
            if line[column:column + len(text)] != text:
                problems.append(f"{text} not at row {row} column {column}: {line!r}")
            elif utf8 and (column, text) not in words(line):
                problems.append(f"{text} is not a word of its own: {line!r}")
        for row in range(self.rows):
            on_row = {text for _, r, text, _ in readable if r == row}
            shown = [int(word) for _, word in words(lines[row]) if word in on_row]
            if shown != sorted(shown):
                problems.append(f"row {row} out of order: {shown}")
        cells = self.text_cells()
        for row, line in enumerate(lines):
            if len(line) > self.columns:
                problems.append(f"row {row} is wider than {self.columns}: {line!r}")
            for column, c in enumerate(line):
                if c == " " or (row, column) in cells:
                    continue
                if not (is_braille(c) if utf8 else c in STROKES):
                    problems.append(f"{c!r} at row {row} column {column}")
        if not utf8 and any(ord(c) > 126 for line in lines for c in line):
            problems.append("characters beyond ASCII")
        return problems


def text_file_picture(values, env, script=None, left_over=None):
    """The rows of the picture that `text:PATH` writes for the tree of `values` (or for
    `script`, which is answered by as many Enters as it paints), run with the environment
    `env` over one without locale variables; and the file's bytes. `left_over` is in the file
    before the run."""
    script = script or adds(values) + b"paint\r\n"
    with tempfile.TemporaryDirectory() as folder:
        script_path, picture = os.path.join(folder, "paint.txt"), os.path.join(folder, "tree.txt")
        with open(script_path, "wb") as f:
            f.write(script)
        if left_over is not None:
            with open(picture, "wb") as f:
                f.write(left_over)
        clean = {k: v for k, v in os.environ.items()
                 if k not in LOCALE_VARIABLES + ("COLUMNS", "LINES")}
        done = subprocess.run([PROGRAM, script_path, os.path.join(folder, "result.txt")],
                              input=b"\n" * script.count(b"paint"), capture_output=True,
                              timeout=60,
                              env=dict(clean, BSTBENCH_GRAPHICS="text:" + picture, **env))
        assert done.returncode == 0, done.stderr
        with open(picture, "rb") as f:
            data = f.read()
    assert data.endswith(b"\r\n"), data[-20:]
    return data.decode().split("\r\n")[:-1], data


class CharacterPictureInTmux(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which("tmux") is None:
            raise unittest.SkipTest("tmux is not installed (scripts/install-deps installs it)")
        cls.texts = {"worked": drawn_texts(WORKED_VALUES), "random": drawn_texts(RANDOM_VALUES)}

    def wait_for(self, pane, expected, utf8=True):
        """Waits until the pane shows the expected picture; its lines."""
        deadline = time.monotonic() + 60
        while True:
            lines = pane.lines()
            problems = expected.problems(lines[:expected.rows], utf8)
            if not problems and pane.state("alternate_on") == "1":
                return lines
            if time.monotonic() > deadline:
                self.fail(f"{problems[:5]}; pane: {lines}")
            time.sleep(0.1)

    def check_terminal_as_found(self, pane):
        self.assertEqual(pane.state("alternate_on"), "0", "still on the alternate screen")
        self.assertEqual(pane.state("cursor_flag"), "1", "the cursor stays hidden")
        self.assertEqual(pane.file("after"), pane.file("before"), "terminal settings changed")

    def menu(self, values, size, env, program=PROGRAM):
        """Menu mode in a pane of `size`, the values added and the tree painted."""
        pane = tmux_pane(self, [program], env, {}, size)
        pane.wait(lambda: any("action code:" in line for line in pane.lines()), "the menu")
        keys = []
        for value in values:
            keys += ["1", "Enter", str(value), "Enter"]
        pane.keys(*keys, "7", "Enter")
        return pane

    def leave(self, pane):
        """Enter ends the pause, the menu comes back and 10 ends the program."""
        pane.keys("Enter")
        pane.wait(lambda: pane.state("alternate_on") == "0", "the way back from the picture")
        pane.wait(lambda: any("action code:" in line for line in pane.lines()), "the menu")
        pane.keys("10", "Enter")
        self.assertEqual(pane.wait_for_exit(), 0)
        self.check_terminal_as_found(pane)

    def test_values_readable_at_every_size(self):
        # The automatic choice, the terminal and the forced character picture all draw it
        # here: no display is named and the pane's terminal shows no images.
        for (columns, rows), graphics in zip(SIZES, ("terminal", "auto", "text")):
            for name, values in (("worked", WORKED_VALUES), ("random", RANDOM_VALUES)):
                with self.subTest(size=(columns, rows), tree=name):
                    env = {"BSTBENCH_GRAPHICS": graphics, "LANG": "C.UTF-8"}
                    pane = self.menu(values, (columns, rows), env)
                    expected = expected_picture(self.texts[name], columns, rows - 1)
                    self.assertGreaterEqual(len(expected.readable()), len(values) // 2)
                    shown = self.wait_for(pane, expected)
                    self.assertTrue(any(is_braille(c) for line in shown for c in line))
                    # The file holds the same picture at the same size.
                    in_file, _ = text_file_picture(
                        values, {"LANG": "C.UTF-8", "COLUMNS": str(columns),
                                 "LINES": str(rows - 1)})
                    self.assertEqual(in_file, shown[:rows - 1])
                    self.leave(pane)

    def test_resize_during_the_pause_draws_the_picture_again(self):
        pane = self.menu(WORKED_VALUES, (80, 24), {"LANG": "C.UTF-8"})
        self.wait_for(pane, expected_picture(self.texts["worked"], 80, 23))
        for columns, rows in ((120, 40), (90, 30)):
            pane.resize(columns, rows)
            self.wait_for(pane, expected_picture(self.texts["worked"], columns, rows - 1))
        self.leave(pane)

    def test_ascii_where_the_character_set_is_not_utf8(self):
        for env in ({"LANG": "C"}, {"LANG": "C.UTF-8", "LC_ALL": "C"}):
            with self.subTest(env=env):
                pane = self.menu(WORKED_VALUES, (80, 24), env)
                shown = self.wait_for(pane, expected_picture(self.texts["worked"], 80, 23),
                                      utf8=False)
                self.assertTrue(any(c in STROKES for line in shown for c in line))
                self.leave(pane)

    def test_without_the_module_the_terminal_draws_the_character_picture(self):
        with tempfile.TemporaryDirectory() as folder:
            alone = os.path.join(folder, "bstbench")
            shutil.copy2(PROGRAM, alone)
            env = {"BSTBENCH_GRAPHICS": "terminal", "LANG": "C.UTF-8"}
            pane = self.menu(WORKED_VALUES, (80, 24), env, program=alone)
            self.wait_for(pane, expected_picture(self.texts["worked"], 80, 23))
            self.leave(pane)

    def test_terminate_signal_during_the_picture_restores_the_terminal(self):
        # The inner shell leaves its process number behind and becomes the program.
        command = ["sh", "-c", 'echo $$ > pid; exec "$0" "$@"', PROGRAM, "script.txt",
                   "result.txt"]
        pane = tmux_pane(self, command, {"BSTBENCH_GRAPHICS": "text", "LANG": "C.UTF-8"},
                         {"script.txt": WORKED_SCRIPT + b"LKP\r\n"}, (80, 24))
        self.wait_for(pane, expected_picture(drawn_texts([50, 30, 70, 20]), 80, 23))
        os.kill(int(pane.file("pid")), signal.SIGTERM)
        self.assertEqual(pane.wait_for_exit(), 128 + signal.SIGTERM)
        self.check_terminal_as_found(pane)
        self.assertEqual(pane.file("result.txt"), b"ok\r\n" * 4)


class CharacterPictureInAFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.texts = drawn_texts(WORKED_VALUES)

    def test_size_from_columns_and_lines_when_both_are_set(self):
        for env, (columns, rows) in (
                ({}, (80, 24)),
                ({"COLUMNS": "132"}, (80, 24)),
                ({"COLUMNS": "132", "LINES": "43"}, (132, 43)),
                ({"COLUMNS": "100", "LINES": "0"}, (80, 24)),
                ({"COLUMNS": "1x", "LINES": "30"}, (80, 24)),
        ):
            with self.subTest(env=env):
                lines, data = text_file_picture(WORKED_VALUES, dict(env, LANG="C.UTF-8"))
                self.assertEqual(len(lines), rows)
                self.assertNotIn(b"\n", data.replace(b"\r\n", b""))
                self.assertEqual(expected_picture(self.texts, columns, rows).problems(lines), [])

    def test_character_set_from_the_locale(self):
        for env, utf8 in (
                ({}, False),
                ({"LANG": "C"}, False),
                ({"LANG": "C.UTF-8"}, True),
                ({"LANG": "C.UTF-8", "LC_ALL": "C"}, False),
                ({"LANG": "C", "LC_CTYPE": "C.UTF-8"}, True),
                ({"LANG": "xx_YY.UTF-8"}, True),  # named, though not installed here
        ):
            with self.subTest(env=env):
                lines, _ = text_file_picture(WORKED_VALUES, env)
                self.assertEqual(expected_picture(self.texts, 80, 24).problems(lines, utf8), [])
                self.assertEqual(any(is_braille(c) for line in lines for c in line), utf8)

    def test_a_later_picture_replaces_the_earlier_one(self):
        lines, data = text_file_picture(None, {"LANG": "C.UTF-8"},
                                        script=b"add 1\r\npaint\r\nadd 2\r\npaint\r\n",
                                        left_over=b"left over from before\n" * 30)
        self.assertNotIn(b"left over", data)
        self.assertEqual(len(lines), 24)
        self.assertEqual(expected_picture(drawn_texts([1, 2]), 80, 24).problems(lines), [])

    def test_the_readme_shows_the_worked_example_as_the_program_draws_it(self):
        with open(README, encoding="utf-8") as f:
            readme = f.read()
        section = readme[readme.index("## Drawing the tree"):]
        block = re.search(r"(?ms)^```text\n(.*?)^```$", section).group(1).split("\n")[:-1]
        lines, _ = text_file_picture(WORKED_VALUES,
                                     {"LANG": "C.UTF-8", "COLUMNS": "80", "LINES": "23"})
        while lines and not lines[-1]:
            lines.pop()
        self.assertEqual(block, lines)


if __name__ == "__main__":
    unittest.main()
