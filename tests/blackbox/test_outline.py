"""The outline of the tree: outline:PATH writes one line per node in pre-order, checked against
the KLP listing of the same run and against the tree's shape (side marks, indentation, the
lines that join the children), folded at the width; outline shows it on the terminal (a
detached tmux pane) and scrolls it with Page Down during the pause."""
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from servers import PROGRAM, tmux_pane
from tree_model import TREES, node, preorder, script

LOCALE_VARIABLES = ("LC_ALL", "LC_CTYPE", "LANG", "COLUMNS", "LINES")
GRAPHICS_ERROR = b"BGI Error: Graphics not initialized (use InitGraph)\r\n"
# The pieces of a line: connector of a child with a later sibling, of the last child, the bar
# under an ancestor with a later sibling; UTF-8 and ASCII.
PIECES = {True: ("\u251c\u2500 ", "\u2514\u2500 ", "\u2502  "), False: ("|- ", "`- ", "|  ")}
LINE = re.compile(r"^(?:\+(\d+) )?((?:.{3})*?)(?:(.{3})([LR]) )?(-?\d+)$")


def run_outline(scripted, env, paints=1, destination="outline:DIR/tree.txt"):
    """Runs `scripted` with the outline in a file; the result file and the outline files by
    name (CR LF checked and split off)."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "script.txt"), "wb") as f:
            f.write(scripted)
        clean = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
        done = subprocess.run(
            [PROGRAM, os.path.join(folder, "script.txt"), os.path.join(folder, "result.txt")],
            input=b"\n" * paints, capture_output=True, timeout=120,
            env=dict(clean, BSTBENCH_GRAPHICS=destination.replace("DIR", folder), **env))
        assert done.returncode == 0, done.stderr
        outlines = {}
        for name in sorted(os.listdir(folder)):
            if name.startswith("tree"):
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                assert data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b""), name
                outlines[name] = data.decode().split("\r\n")[:-1]
        with open(os.path.join(folder, "result.txt"), "rb") as f:
            return f.read().decode().split("\r\n"), outlines


class OutlineFile(unittest.TestCase):
    def check_outline(self, nodes, lines, klp, utf8, width):
        """Each line against its node (of tree_model.preorder): value, side, indentation,
        connector and the bars of its ancestors; every line within `width` cells."""
        self.assertEqual([line.split(" ")[-1] for line in lines], klp.split())
        branch, last, bar = PIECES[utf8]
        self.assertEqual(len(lines), len(nodes))
        continues = {}  # level -> the latest node there has a later sibling
        folded = 0
        for line, n in zip(lines, nodes):
            self.assertLessEqual(len(line), width, line)
            continues[n.level] = n.later_sibling
            match = LINE.match(line)
            self.assertIsNotNone(match, line)
            fold, indentation, connector, side, value = match.groups()
            self.assertEqual(int(value), n.value, line)
            if n.level == 0:
                self.assertEqual(line, str(n.value))
                continue
            self.assertEqual(side, n.side, line)
            self.assertEqual(connector, branch if n.later_sibling else last, line)
            # The columns shown are the last ones of levels 1 .. level - 1; "+N" left out N.
            shown = len(indentation) // 3
            left_out = int(fold or 0)
            self.assertEqual(left_out + shown, n.level - 1, line)
            for column in range(shown):
                ancestor_level = left_out + column + 1
                expected = bar if continues[ancestor_level] else "   "
                self.assertEqual(indentation[3 * column:3 * column + 3], expected, line)
            folded = max(folded, left_out)
        return folded

    def test_lines_follow_the_tree_in_klp_order(self):
        for name, values in TREES.items():
            for env, utf8, width in (({"LANG": "C.UTF-8"}, True, 80),
                                     ({"LANG": "C"}, False, 80),
                                     ({"LANG": "C.UTF-8", "COLUMNS": "40"}, True, 40)):
                with self.subTest(tree=name, env=env):
                    results, outlines = run_outline(script(values, "paint", "KLP"), env)
                    lines = outlines["tree.txt"]
                    self.check_outline(preorder(values), lines, results[-2], utf8, width)
                    if not utf8:
                        self.assertTrue(all(ord(c) < 127 for line in lines for c in line))

    def test_indentation_folds_at_the_width(self):
        chain = TREES["chain of 30 up"]
        for columns, folds in ((None, True), ("40", True), ("20", True), ("200", False)):
            with self.subTest(columns=columns):
                env = {"LANG": "C.UTF-8", **({"COLUMNS": columns} if columns else {})}
                results, outlines = run_outline(script(chain, "paint", "KLP"), env)
                width = int(columns or 80)
                folded = self.check_outline(preorder(chain), outlines["tree.txt"], results[-2],
                                            True, width)
                self.assertEqual(folded > 0, folds)

    def test_a_chain_of_65535_is_written_whole_and_folded(self):
        values = list(range(-32767, 32768))
        results, outlines = run_outline(script(values, "paint", "KLP"), {"LANG": "C.UTF-8"})
        # Built here directly: the model's insertion descends the chain for every value.
        chain = [node(v, i, "R" if i else "", False, i - 1 if i else None)
                 for i, v in enumerate(values)]
        self.assertGreater(self.check_outline(chain, outlines["tree.txt"], results[-2], True, 80),
                           65000)

    def test_each_paint_its_own_numbered_file(self):
        results, outlines = run_outline(
            script([5], "paint", "add 3", "paint"), {"LANG": "C.UTF-8"}, paints=2,
            destination="outline:DIR/tree-%02d.txt")
        self.assertEqual(results, ["ok"] * 4 + [""])
        self.assertEqual(outlines,
                         {"tree-01.txt": ["5"], "tree-02.txt": ["5", "\u2514\u2500 L 3"]})

    def test_outline_on_the_screen_needs_a_terminal(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "script.txt")
            with open(path, "wb") as f:
                f.write(script([1], "paint"))
            done = subprocess.run([PROGRAM, path], capture_output=True, timeout=30,
                                  stdin=subprocess.DEVNULL,
                                  env=dict(os.environ, BSTBENCH_GRAPHICS="outline"))
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, b"ok\r\n" + GRAPHICS_ERROR)
        self.assertIn(b"standard output is not a terminal", done.stderr)


class OutlineOnTheTerminal(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which("tmux") is None:
            raise unittest.SkipTest("tmux is not installed (scripts/install-deps installs it)")

    def test_page_down_scrolls_to_the_last_line(self):
        values = TREES["whole range, 200"]
        _, outlines = run_outline(script(values, "paint"), {"LANG": "C.UTF-8"})
        expected = outlines["tree.txt"]
        pane = tmux_pane(self, [PROGRAM, "script.txt", "result.txt"],
                         {"BSTBENCH_GRAPHICS": "outline", "LANG": "C.UTF-8"},
                         {"script.txt": script(values, "paint", "LKP")}, (80, 24))
        status = "lines 1-23 of 200  --  Up/Down, Page Up/Page Down: scroll  --  Enter: continue"
        pane.wait(lambda: pane.lines() == expected[:23] + [status], "the outline's first page")
        self.assertIn("\x1b[2m", pane.tmux("capture-pane", "-p", "-e", "-t", "picture"))
        pages = 0
        while pane.lines()[:23] != expected[-23:]:
            self.assertLess(pages, 10, f"Page Down never reached the end: {pane.lines()}")
            before = pane.lines()
            pane.keys("NPage")
            pane.wait(lambda: pane.lines() != before, "the next page")
            pages += 1
        self.assertEqual(pages, 8)
        self.assertEqual(pane.lines()[23], "lines 178-200 of 200  --  Enter: continue")
        # Up moves back a line; the keys never reach the line that ends the pause.
        pane.keys("Up")
        pane.wait(lambda: pane.lines()[:23] == expected[-24:-1], "the line above")
        pane.keys("Enter")
        self.assertEqual(pane.wait_for_exit(), 0)
        self.assertEqual(pane.state("alternate_on"), "0")
        self.assertEqual(pane.file("after"), pane.file("before"), "terminal settings changed")
        self.assertEqual(pane.file("result.txt").split(b"\r\n")[-2].split(),
                         [b"%d" % v for v in sorted(values)])

    def test_an_outline_that_fits_says_only_enter(self):
        pane = tmux_pane(self, [PROGRAM, "script.txt", "result.txt"],
                         {"BSTBENCH_GRAPHICS": "outline", "LANG": "C"},
                         {"script.txt": script(TREES["worked example"], "paint")}, (80, 24))
        pane.wait(lambda: pane.lines()[23] == "Enter: continue", "the status row")
        self.assertEqual(pane.lines()[:3], ["50", "|- L 30", "|  |- L 20"])
        pane.keys("Enter")
        self.assertEqual(pane.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()
