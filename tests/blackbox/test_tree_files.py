"""The tree written as a document's own drawing: the TikZ picture compiled by pdflatex and
read back through pdftotext and its node positions, and the Graphviz graph laid out by dot,
for trees of several shapes; the numbered file names and a path that cannot be created."""
import os
import random
import re
import shutil
import subprocess
import tempfile
import unittest

from picture_files import read_png_bytes
from program_runs import GRAPHICS_ERROR, adds, graphics_run, paint_twice_at_a_terminal, random_tree

MINUS = "\u2212"  # what pdftotext gives for the minus sign of math mode
CM_PER_PT = 2.54 / 72.27

TREES = {
    "worked example": [50, 30, 70, 20],
    "40 random values": random_tree(40, 20261224),
    "ascending chain of 30": list(range(-15, 15)),
    "descending chain of 30": list(range(15, -15, -1)),
    # 30 has only a right child, 70 only a left one, 40 only a left one.
    "only children on both sides": [50, 30, 70, 40, 60, 35],
    # Equal values go left: distinct nodes with the same label.
    "repeated values": [7, 7, 3, 7, 9, 9],
}

TIKZ_NODE = re.compile(r"\\node\[tree node\] \(n(\d+)\) at \((-?[\d.]+),(-?[\d.]+)\) "
                       r"\{\$(-?\d+)\$\};")
TIKZ_EDGE = re.compile(r"\\path\[tree edge\] \(n(\d+)\) -- \(n(\d+)\);")


def tree_links(values):
    """The tree of `values` added in this order, in pre-order: (value, parent index, side)
    per node, the parent and side of the root None."""
    children = {}  # index in `values`: [left, right]
    for i, value in enumerate(values):
        children[i] = [None, None]
        at = 0
        while i > 0:
            side = 1 if value > values[at] else 0
            if children[at][side] is None:
                children[at][side] = i
                break
            at = children[at][side]
    order = []

    def visit(at, parent, side):
        index = len(order)
        order.append((values[at], parent, side))
        for child_side, child in zip(("left", "right"), children[at]):
            if child is not None:
                visit(child, index, child_side)

    visit(0, None, None)
    return order


def run_tool(test, command, folder):
    done = subprocess.run(command, cwd=folder, capture_output=True, timeout=120,
                          stdin=subprocess.DEVNULL)
    test.assertEqual(done.returncode, 0, done.stdout.decode(errors="replace")[-3000:] +
                     done.stderr.decode(errors="replace"))
    return done.stdout.decode()


def paint_to(test, values, graphics, name, layout="screen"):
    """The file that painting the tree of `values` once with `graphics` writes to `name`."""
    picture = graphics_run(adds(values) + b"paint\r\n", graphics)
    done = picture.run(dict(BSTBENCH_LAYOUT=layout))
    test.assertEqual((done.returncode, done.stderr), (0, b""))
    test.assertEqual(picture.results(), b"ok\r\n" * (len(values) + 1))
    with open(picture.path(name), "rb") as f:
        return f.read().decode()


def compile_tikz(test, picture, document):
    """Compiles `document` (where TREE stands for the \\input of `picture`) with pdflatex in a
    fresh folder; returns the folder's object and pdflatex's output."""
    folder = tempfile.TemporaryDirectory()
    with open(os.path.join(folder.name, "tree.tikz"), "w", newline="") as f:
        f.write(picture)
    with open(os.path.join(folder.name, "doc.tex"), "w") as f:
        f.write(document.replace("TREE", "\\input{tree.tikz}"))
    output = run_tool(test, ["pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                             "doc.tex"], folder.name)
    return folder, output


MINIMAL_DOCUMENT = "\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\nTREE\n" \
                   "\\end{document}\n"
# Reports the size of the picture's box on pdflatex's output.
MEASURING_DOCUMENT = "\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n" \
                     "\\setbox0=\\hbox{TREE}\n" \
                     "\\typeout{SIZE \\the\\wd0/\\the\\ht0/\\the\\dp0}\n" \
                     "\\end{document}\n"


@unittest.skipUnless(shutil.which("pdflatex") and shutil.which("pdftotext"),
                     "pdflatex and pdftotext are needed (scripts/install-deps)")
class TikzPicture(unittest.TestCase):
    def picture_of(self, values):
        return paint_to(self, values, "tikz:DIR/tree.tikz", "tree.tikz")

    def test_compiles_in_a_minimal_document_with_every_value_in_the_pdf(self):
        for name, values in TREES.items():
            with self.subTest(tree=name):
                folder, _ = compile_tikz(self, self.picture_of(values), MINIMAL_DOCUMENT)
                text = run_tool(self, ["pdftotext", "-raw", "doc.pdf", "-"], folder.name)
                words = text.replace(MINUS, "-").split()
                self.assertEqual(sorted(int(w) for w in words if w != "1"),  # the page number
                                 sorted(v for v in values if v != 1))
                self.assertEqual(words.count("1"), 1 + values.count(1))

    def test_one_node_per_tree_node_and_one_edge_per_link(self):
        for name, values in TREES.items():
            with self.subTest(tree=name):
                picture = self.picture_of(values)
                links = tree_links(values)
                nodes = TIKZ_NODE.findall(picture)
                self.assertEqual([(int(i), int(v)) for i, _, _, v in nodes],
                                 [(i, value) for i, (value, _, _) in enumerate(links)])
                self.assertEqual(sorted((int(a), int(b)) for a, b in TIKZ_EDGE.findall(picture)),
                                 sorted((parent, i) for i, (_, parent, _) in enumerate(links)
                                        if parent is not None))
                self.assertTrue(picture.endswith("\\end{tikzpicture}%\r\n"))

    def test_positions_are_a_tidy_tree_whatever_the_pictures_layout(self):
        for name, values in TREES.items():
            with self.subTest(tree=name):
                picture = self.picture_of(values)
                placed = [(float(x), float(y), int(v)) for _, x, y, v in
                          TIKZ_NODE.findall(picture)]
                self.assertEqual(picture, paint_to(self, values, "tikz:DIR/tree.tikz",
                                                   "tree.tikz", layout="tidy"))
                levels = {}
                for (x, y, value), (_, parent, side) in zip(placed, tree_links(values)):
                    levels.setdefault(y, []).append((x, value))
                    if parent is not None:
                        above = placed[parent]
                        self.assertGreater(above[1], y)
                        if side == "left":
                            self.assertLess(x, above[0])
                        else:
                            self.assertGreater(x, above[0])
                size = float(re.search(r"minimum size=([\d.]+)cm", picture).group(1))
                for level in levels.values():
                    level.sort()
                    self.assertEqual([v for _, v in level], sorted(v for _, v in level))
                    for (a, _), (b, _) in zip(level, level[1:]):
                        self.assertGreater(b - a, size, "circles of a level stand apart")

    def test_fits_the_text_block_of_an_article_indented(self):
        for name, values in TREES.items():
            with self.subTest(tree=name):
                _, output = compile_tikz(self, self.picture_of(values), MEASURING_DOCUMENT)
                width, height, depth = (float(v) for v in
                                        re.search(r"SIZE ([\d.]+)pt/([\d.]+)pt/([\d.]+)pt",
                                                  output).groups())
                self.assertLessEqual(width * CM_PER_PT, 11.5)
                self.assertLessEqual((height + depth) * CM_PER_PT, 18.0)

    def test_forty_values_over_the_whole_range_in_an_article_without_an_overfull_box(self):
        values = random.Random(4).sample(range(-32768, 32768), 40)
        picture = self.picture_of(values)
        document = ("\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n"
                    "An indented paragraph before the tree.\n\nTREE\n\n\\end{document}\n")
        folder, output = compile_tikz(self, picture, document)
        with open(os.path.join(folder.name, "doc.log"), encoding="latin-1") as f:
            self.assertNotIn("Overfull", f.read())
        text = run_tool(self, ["pdftotext", "-raw", "doc.pdf", "-"], folder.name)
        words = text.replace(MINUS, "-").split()
        self.assertTrue(set(str(v) for v in values) <= set(words))

    def test_a_tree_too_wide_for_scriptsize_says_how_to_widen_the_page(self):
        picture = self.picture_of(random.Random(5).sample(range(-32768, 32768), 200))
        self.assertIn("% In \\scriptsize this tree is ", picture)
        self.assertIn("\\usepackage[landscape,margin=1cm]{geometry}", picture)
        _, output = compile_tikz(self, picture, MEASURING_DOCUMENT)
        width = float(re.search(r"SIZE ([\d.]+)pt/", output).group(1))
        self.assertLessEqual(width * CM_PER_PT, 11.5)
        small = self.picture_of([50, 30, 70])
        self.assertNotIn("% In \\scriptsize", small)
        self.assertNotIn("font=", small)

    def test_a_document_restyles_it_in_one_line(self):
        restyled = MINIMAL_DOCUMENT.replace(
            "TREE", "\\tikzset{every tree node/.style={fill=red}, every tree edge/.style={->}}"
                    "\nTREE")
        folder, _ = compile_tikz(self, self.picture_of([50, 30, 70]), restyled)
        page = os.path.join(folder.name, "page")
        run_tool(self, ["pdftoppm", "-png", "-r", "30", "doc.pdf", page], folder.name)
        with open(page + "-1.png", "rb") as f:
            pixels = read_png_bytes(f.read())
        self.assertTrue(any(p == (255, 0, 0) for row in pixels for p in row),
                        "the nodes are filled as the document says")


def dot_layout(test, graph):
    """dot -Tplain of `graph`: the x of every node and the visible edges."""
    folder = tempfile.TemporaryDirectory()
    with open(os.path.join(folder.name, "tree.dot"), "w", newline="") as f:
        f.write(graph)
    plain = run_tool(test, ["dot", "-Tplain", "tree.dot"], folder.name)
    xs, labels, edges = {}, {}, []
    for line in plain.splitlines():
        fields = line.split()
        if fields[0] == "node":
            xs[fields[1]] = float(fields[2])
            labels[fields[1]] = fields[6]
        elif fields[0] == "edge" and "invis" not in fields:
            edges.append((fields[1], fields[2]))
    return xs, labels, edges


@unittest.skipUnless(shutil.which("dot"), "dot is needed (scripts/install-deps)")
class DotGraph(unittest.TestCase):
    def test_every_left_child_left_of_its_parent_and_every_right_child_right(self):
        for name, values in TREES.items():
            with self.subTest(tree=name):
                graph = paint_to(self, values, "dot:DIR/tree.dot", "tree.dot")
                self.assertTrue(graph.startswith("// "))
                xs, labels, edges = dot_layout(self, graph)
                links = tree_links(values)
                self.assertEqual([labels[f"n{i}"] for i in range(len(links))],
                                 [str(value) for value, _, _ in links])
                self.assertEqual(sorted(edges), sorted((f"n{parent}", f"n{i}") for i, (
                    _, parent, _) in enumerate(links) if parent is not None))
                for i, (value, parent, side) in enumerate(links):
                    if side == "left":
                        self.assertLess(xs[f"n{i}"], xs[f"n{parent}"], value)
                    elif side == "right":
                        self.assertGreater(xs[f"n{i}"], xs[f"n{parent}"], value)


class TreeFilesBeforeThePause(unittest.TestCase):
    """With the keys at a terminal, the file is complete when the pause begins."""
    paint_twice_at_a_terminal = paint_twice_at_a_terminal

    def test_written_before_the_pause(self):
        for graphics, name, ending in [("tikz:DIR/t.tikz", "t.tikz", "\\end{tikzpicture}%\r\n"),
                                       ("dot:DIR/t.dot", "t.dot", "}\r\n")]:
            with self.subTest(graphics=graphics):
                first, _ = self.paint_twice_at_a_terminal(graphics, name)
                self.assertTrue(first.decode().endswith(ending), first)


class TreeFileNames(unittest.TestCase):
    def test_each_paint_writes_its_own_numbered_file(self):
        for graphics, names, marker in [("tikz:DIR/t-%d.tikz", ("t-1.tikz", "t-2.tikz"), "$%d$"),
                                        ("dot:DIR/t-%02d.dot", ("t-01.dot", "t-02.dot"),
                                         'label="%d"')]:
            with self.subTest(graphics=graphics):
                picture = graphics_run(b"add 1\r\npaint\r\nadd 2\r\npaint\r\n", graphics,
                                       b"\n\n")
                done = picture.run()
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                for painted, name in enumerate(names, 1):
                    with open(picture.path(name)) as f:
                        text = f.read()
                    self.assertEqual([v for v in (1, 2) if marker % v in text],
                                     [1, 2][:painted])

    def test_a_file_that_cannot_be_made_means_no_graphics(self):
        for graphics in ["tikz:DIR/no/such/folder/t.tikz", "dot:DIR/no/such/folder/t.dot",
                         "tikz:DIR/t-%x.tikz"]:
            with self.subTest(graphics=graphics):
                picture = graphics_run(b"add 1\r\npaint\r\nLKP\r\n", graphics)
                done = picture.run()
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, GRAPHICS_ERROR)
                self.assertTrue(done.stderr.startswith(b"bstbench: "), done.stderr)
                self.assertEqual(picture.results(), b"ok\r\n")


if __name__ == "__main__":
    unittest.main()
