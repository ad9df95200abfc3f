"""The character picture never shows a wrong number: in a tmux pane at 80x24, 120x40 and
200x60 and in text:PATH files of the same sizes, every signed run of digits in the picture's
rows is a value of the tree, shown no more often than the tree holds it, and the values of one
row all stand on one level of the tree. At the terminal the dimmed bottom row says how many
values are left out and that Enter goes on."""
import collections
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from servers import PROGRAM, tmux_pane
from tree_model import TREES, preorder, script

SIZES = [(80, 24), (120, 40), (200, 60)]
LOCALE_VARIABLES = ("LC_ALL", "LC_CTYPE", "LANG", "COLUMNS", "LINES")
# The trees that must show every value at a size.
SHOWN_WHOLE = {("1..999, 40", (200, 60)), ("worked example", (80, 24))}


def text_file_rows(values, columns, rows, lang):
    """The rows that text:PATH writes for the tree of `values` at `columns` by `rows`."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "script.txt")
        with open(path, "wb") as f:
            f.write(script(values, "paint"))
        clean = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
        picture = os.path.join(folder, "tree.txt")
        done = subprocess.run(
            [PROGRAM, path, os.path.join(folder, "result.txt")], input=b"\n",
            capture_output=True, timeout=60,
            env=dict(clean, BSTBENCH_GRAPHICS="text:" + picture, LANG=lang,
                     COLUMNS=str(columns), LINES=str(rows)))
        assert done.returncode == 0, done.stderr
        with open(picture, "rb") as f:
            return f.read().decode().split("\r\n")[:-1]


def status_row(left_out, columns):
    """The pause row for the values `left_out`: named, lowest first, where they fit the row
    (all columns but the last), else counted."""
    if not left_out:
        return "Enter: continue"
    named = "not shown: " + ", ".join(str(v) for v in sorted(left_out)) + "  --  Enter: continue"
    if len(named) <= columns - 1:
        return named
    return (f"{len(left_out)} value{'s' if len(left_out) > 1 else ''} not shown: widen the "
            "window, or use outline  --  Enter: continue")


class PictureValues(unittest.TestCase):
    def check_values(self, values, rows):
        """What the picture `rows` shows of the tree of `values`: checks every digit run and
        returns how many values show."""
        levels = collections.defaultdict(set)
        for n in preorder(values):
            levels[n.value].add(n.level)
        held = collections.Counter(values)
        shown = collections.Counter()
        for row in rows:
            row_levels = None
            for run in re.findall(r"-?\d+", row):
                value = int(run)
                shown[value] += 1
                self.assertLessEqual(shown[value], held[value], f"{run} in {row!r}")
                # Values that stand on one level only tell the row's level.
                if len(levels[value]) == 1:
                    row_levels = (row_levels or levels[value]) & levels[value]
                    self.assertTrue(row_levels, f"two levels share the row {row!r}")
        self.left_out = list((held - shown).elements())
        return sum(shown.values())

    def check_tree_at(self, name, size, rows):
        count = self.check_values(TREES[name], rows)
        if (name, size) in SHOWN_WHOLE:
            self.assertEqual(count, len(TREES[name]))
        return count

    def test_every_number_is_a_value_of_the_tree_in_files(self):
        for name, values in TREES.items():
            for columns, rows in SIZES:
                for lang in ("C.UTF-8", "C"):
                    with self.subTest(tree=name, size=(columns, rows), lang=lang):
                        lines = text_file_rows(values, columns, rows - 1, lang)
                        self.assertEqual(len(lines), rows - 1)
                        self.check_tree_at(name, (columns, rows), lines)

    def test_every_number_is_a_value_of_the_tree_at_the_terminal(self):
        if shutil.which("tmux") is None:
            self.skipTest("tmux is not installed (scripts/install-deps installs it)")
        for name, values in TREES.items():
            for columns, rows in SIZES:
                with self.subTest(tree=name, size=(columns, rows)):
                    pane = tmux_pane(self, [PROGRAM, "script.txt", "result.txt"],
                                     {"BSTBENCH_GRAPHICS": "text", "LANG": "C.UTF-8"},
                                     {"script.txt": script(values, "paint")}, (columns, rows))
                    pane.wait(lambda: "Enter: continue" in pane.lines()[rows - 1],
                              "the status row")
                    lines = pane.lines()
                    count = self.check_tree_at(name, (columns, rows), lines[:rows - 1])
                    self.assertEqual(len(self.left_out), len(values) - count)
                    self.assertEqual(lines[rows - 1], status_row(self.left_out, columns))
                    self.assertIn("\x1b[2m" + lines[rows - 1][:5],
                                  pane.tmux("capture-pane", "-p", "-e", "-t", "picture"))
                    # The file of the same size holds the same picture.
                    self.assertEqual(text_file_rows(values, columns, rows - 1, "C.UTF-8"),
                                     [line.rstrip() for line in lines[:rows - 1]])
                    pane.keys("Enter")
                    self.assertEqual(pane.wait_for_exit(), 0)
                    pane.close()


if __name__ == "__main__":
    unittest.main()
