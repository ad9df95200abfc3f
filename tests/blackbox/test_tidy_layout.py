"""BSTBENCH_LAYOUT=tidy: the tree as a tidy tree in a drawing of its own size. Each SVG is
checked from its own coordinates: every value inside its own node, clear of every other value,
edge and outline; values in order on every level, children on their own side, no wider than
one column per value; the PNG lights what the SVG draws; other settings and very large trees."""
import os
import random
import re
import shutil
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

from picture_files import read_gif, read_png, unlit_pixels
from program_runs import GIF_MODULE, MODULE, PROGRAM
from tree_model import preorder

SVG = "{http://www.w3.org/2000/svg}"
# A value's box: its text is centred on x, its baseline 14 pixels below the top of a cell of
# 16 by 16 pixels per character, which any monospace font of the picture's 18 pixels fills no
# more than (about 0.6 em across, digits about 0.75 em high).
CELL = 16
BASELINE = 14
# The least room the layout keeps between two outlines of one level; one column per value is
# an outline's width and this gap.
GAP = 16


def tidy_trees():
    """200 trees: random over the whole range and over -99..99 (values may repeat there), of 1
    to 200 values, and chains of 1 to 60 up and down."""
    generator = random.Random(20270102)
    trees = []
    for i in range(70):
        trees.append(generator.sample(range(-32768, 32768), generator.randint(1, 200)))
        trees.append([generator.randint(-99, 99) for _ in range(generator.randint(1, 200))])
    for i in range(30):
        length = generator.randint(1, 60)
        trees.append(list(range(-length, 0)) if i % 2 else list(range(length, 0, -1)))
    return trees


def tidy_run(folder, script, graphics, stdin=b"\n", layout="tidy"):
    env = dict(os.environ, BSTBENCH_GRAPHICS=graphics.replace("DIR", folder),
               BSTBENCH_LAYOUT=layout)
    with open(os.path.join(folder, "script.txt"), "wb") as f:
        f.write(script)
    return subprocess.run([PROGRAM, "script.txt", "result.txt"], input=stdin, env=env,
                          capture_output=True, timeout=120, cwd=folder)


def paints_script(trees):
    lines = []
    for values in trees:
        lines += [b"add %d" % v for v in values] + [b"paint", b"clear"]
    return b"".join(line + b"\r\n" for line in lines)


def drawing_of(path):
    """The ellipses, lines and texts of an SVG in the order drawn, and its size."""
    root = ElementTree.parse(path).getroot()
    ellipses = [tuple(float(e.get(k)) for k in ("cx", "cy", "rx", "ry"))
                for e in root.iter(SVG + "ellipse")]
    lines = [tuple(float(e.get(k)) for k in ("x1", "y1", "x2", "y2"))
             for e in root.iter(SVG + "line")]
    texts = [(float(t.get("x")), float(t.get("y")), t.text) for t in root.iter(SVG + "text")]
    return root, ellipses, lines, texts


def text_box(text):
    x, y, value = text
    half = len(value) * CELL / 2
    return (x - half, y - BASELINE, x + half, y - BASELINE + CELL)


def boxes_meet(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def segment_meets_box(line, box):
    """True when the segment touches the closed rectangle (Liang-Barsky clipping)."""
    x1, y1, x2, y2 = line
    low, high = 0.0, 1.0
    for p, q in ((x1 - x2, x1 - box[0]), (x2 - x1, box[2] - x1),
                 (y1 - y2, y1 - box[1]), (y2 - y1, box[3] - y1)):
        if p == 0:
            if q < 0:
                return False
        else:
            t = q / p
            if p < 0:
                low = max(low, t)
            else:
                high = min(high, t)
    return low <= high


def inside_ellipse(x, y, ellipse, margin=0.0):
    cx, cy, rx, ry = ellipse
    return ((x - cx) / (rx - margin)) ** 2 + ((y - cy) / (ry - margin)) ** 2 < 1


def box_outside_ellipse(box, ellipse):
    """True when no point of the box lies on or inside the ellipse (stroke included)."""
    cx, cy, rx, ry = ellipse
    nearest_x = min(max(cx, box[0]), box[2])
    nearest_y = min(max(cy, box[1]), box[3])
    return ((nearest_x - cx) / (rx + 0.5)) ** 2 + ((nearest_y - cy) / (ry + 0.5)) ** 2 > 1


class Geometry(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile_folder()
        cls.trees = tidy_trees()
        cls.done = tidy_run(cls.folder.name, paints_script(cls.trees), "svg:DIR/t-%03d.svg",
                            b"\n" * len(cls.trees))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def each_drawing(self):
        self.assertEqual((self.done.returncode, self.done.stderr), (0, b""))
        for number, values in enumerate(self.trees, 1):
            path = os.path.join(self.folder.name, "t-%03d.svg" % number)
            yield values, preorder(values), drawing_of(path)

    def test_every_value_once_in_its_own_node_in_preorder(self):
        for values, nodes, (_, ellipses, lines, texts) in self.each_drawing():
            self.assertEqual([t[2] for t in texts], [str(n.value) for n in nodes])
            self.assertEqual((len(ellipses), len(lines)), (len(nodes), len(nodes) - 1))
            for text, ellipse in zip(texts, ellipses):
                box = text_box(text)
                for x in (box[0], box[2]):
                    for y in (box[1], box[3]):
                        self.assertTrue(inside_ellipse(x, y, ellipse, 0.5), (text, ellipse))

    def test_no_value_meets_another_value_an_edge_or_another_outline(self):
        for values, nodes, (_, ellipses, lines, texts) in self.each_drawing():
            boxes = [text_box(t) for t in texts]
            order = sorted(range(len(boxes)), key=lambda i: boxes[i][0])
            for k, i in enumerate(order):
                for j in order[k + 1:]:
                    if boxes[j][0] > boxes[i][2] + 200:
                        break
                    self.assertFalse(boxes_meet(boxes[i], boxes[j]), (texts[i], texts[j]))
            for i, box in enumerate(boxes):
                for line in lines:
                    self.assertFalse(segment_meets_box(line, box), (texts[i], line))
                for j, ellipse in enumerate(ellipses):
                    if j != i:
                        self.assertTrue(box_outside_ellipse(box, ellipse), (texts[i], ellipse))

    def test_levels_in_order_children_on_their_side_and_one_column_per_value_at_most(self):
        for values, nodes, (root, ellipses, _, _) in self.each_drawing():
            levels = {}
            for n, e in zip(nodes, ellipses):
                levels.setdefault(n.level, []).append((e[0], n.value, e))
                if n.parent is not None:
                    parent = ellipses[n.parent]
                    self.assertLess(parent[1], e[1])
                    if n.side == "L":
                        self.assertLess(e[0], parent[0], n)
                    else:
                        self.assertGreater(e[0], parent[0], n)
            for level in levels.values():
                level.sort()
                self.assertEqual([v for _, v, _ in level], sorted(v for _, v, _ in level))
                self.assertEqual(len({e[1] for _, _, e in level}), 1, "one height per level")
                for (_, _, a), (_, _, b) in zip(level, level[1:]):
                    self.assertGreaterEqual((b[0] - b[2]) - (a[0] + a[2]), GAP)
            rx = ellipses[0][2]
            left = min(e[0] - e[2] for e in ellipses)
            right = max(e[0] + e[2] for e in ellipses)
            self.assertLessEqual(right - left, len(values) * (2 * rx + GAP) - GAP)
            self.assertLessEqual(float(root.get("width")), len(values) * (2 * rx + GAP))

    def test_drawing_fits_its_size_and_the_font_is_at_least_12_pixels(self):
        for values, nodes, (root, ellipses, lines, texts) in self.each_drawing():
            width, height = float(root.get("width")), float(root.get("height"))
            self.assertEqual(root.get("viewBox"), "0 0 %s %s" % (root.get("width"),
                                                                  root.get("height")))
            group = root.find(SVG + "g")
            self.assertGreaterEqual(float(group.get("font-size").rstrip("px")), 12)
            for cx, cy, rx, ry in ellipses:
                self.assertTrue(0 <= cx - rx and cx + rx <= width and 0 <= cy - ry
                                and cy + ry <= height)


def tempfile_folder():
    import tempfile
    return tempfile.TemporaryDirectory()


class SameFrameEverywhere(unittest.TestCase):
    VALUES = random.Random(7).sample(range(-32768, 32768), 40)

    @unittest.skipIf(shutil.which("rsvg-convert") is None, "rsvg-convert is not installed")
    @unittest.skipUnless(os.path.isfile(MODULE), "the build has no PNG driver to compare with")
    def test_png_lights_what_the_svg_draws_and_the_page_holds_the_same_elements(self):
        with tempfile_folder() as folder:
            script = b"".join(b"add %d\r\n" % v for v in self.VALUES) + b"paint\r\n"
            done = tidy_run(folder, script, "svg:DIR/t.svg,png:DIR/t.png,html:DIR/t.html")
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            root, _, _, texts = drawing_of(os.path.join(folder, "t.svg"))
            width, height = int(root.get("width")), int(root.get("height"))
            screen = read_png(os.path.join(folder, "t.png"))
            self.assertEqual((len(screen[0]), len(screen)), (width, height))
            rendered = os.path.join(folder, "rendered.png")
            subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", rendered,
                            os.path.join(folder, "t.svg")], check=True, timeout=60)
            cells = [(int(box[0]), int(box[1]), len(t[2]))
                     for t, box in ((t, text_box(t)) for t in texts)]
            drawn, missed = unlit_pixels(screen, read_png(rendered), cells, CELL)
            self.assertGreater(drawn, 2000)
            self.assertEqual(missed[:10], [], f"{len(missed)} of {drawn} pixels not rendered")
            with open(os.path.join(folder, "t.html"), encoding="utf-8") as f:
                page = f.read()
            self.assertIn('"size":[%d,%d,18]' % (width, height), page)
            for t in texts:
                self.assertIn("t%d %d %s" % (int(t[0]), int(t[1]), t[2]), page)


class TidyAnimation(unittest.TestCase):
    @unittest.skipUnless(os.path.isfile(GIF_MODULE) and os.path.isfile(MODULE),
                         "the build has no GIF or PNG driver")
    def test_the_animation_takes_its_first_frames_size_and_fits_later_frames_into_it(self):
        with tempfile_folder() as folder:
            script = (b"add 50\r\nadd 30\r\npaint\r\n" +
                      b"".join(b"add %d\r\n" % v for v in (70, 20, 40, 60, 80)) +
                      b"paint\r\n")
            done = tidy_run(folder, script, "gif:DIR/t.gif,png:DIR/t-%d.png", b"\n\n")
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            gif = read_gif(os.path.join(folder, "t.gif"))
            first = read_png(os.path.join(folder, "t-1.png"))
            second = read_png(os.path.join(folder, "t-2.png"))
            self.assertEqual(gif["size"], (len(first[0]), len(first)))
            self.assertEqual(gif["frames"][0][1], first)
            self.assertNotEqual((len(second[0]), len(second)), gif["size"])
            # The second frame is the larger drawing shrunk: some of its white shows.
            lit = sum(1 for row in gif["frames"][1][1] for c in row if c == (255, 255, 255))
            self.assertGreater(lit, 100)


class Settings(unittest.TestCase):
    def test_an_unknown_layout_is_noted_once_and_the_screen_is_drawn(self):
        with tempfile_folder() as folder:
            done = tidy_run(folder, b"add 5\r\npaint\r\nadd 7\r\npaint\r\n", "log:DIR/t.log",
                            b"\n\n", layout="neat")
            self.assertEqual(done.returncode, 0)
            self.assertEqual(done.stderr, b"bstbench: BSTBENCH_LAYOUT=neat is not understood "
                             b"(screen or tidy are); the pictures take the screen's layout\r\n")
            with open(os.path.join(folder, "t.log"), "rb") as f:
                log = f.read()
            self.assertNotIn(b"drawing_size", log)
            self.assertIn(b"ellipse 300 200 0 360 150 100", log)

    def test_screen_is_the_default_and_tidy_logs_its_size_first(self):
        with tempfile_folder() as folder:
            done = tidy_run(folder, b"add 5\r\npaint\r\n", "log:DIR/t.log", layout="screen")
            self.assertEqual(done.returncode, 0)
            with open(os.path.join(folder, "t.log"), "rb") as f:
                screen = f.read()
            done = tidy_run(folder, b"add 5\r\npaint\r\n", "log:DIR/t.log")
            with open(os.path.join(folder, "t.log"), "rb") as f:
                tidy = f.read().split(b"\n")
            self.assertNotIn(b"drawing_size", screen)
            self.assertEqual(tidy[0], b"start_graphics 0 0 BGI\\")
            self.assertRegex(tidy[1].decode(), r"^drawing_size \d+ \d+ 2$")

    def test_a_chain_of_65535_is_scaled_to_the_limit_with_a_note(self):
        with tempfile_folder() as folder:
            script = b"".join(b"add %d\r\n" % v for v in range(-32767, 32768)) + b"paint\r\n"
            done = tidy_run(folder, script, "svg:DIR/t.svg")
            self.assertEqual(done.returncode, 0)
            note = done.stderr.decode()
            self.assertRegex(note, r"^bstbench: the tidy picture of 65535 values needs \d+ by "
                             r"\d+ pixels; it is scaled down to \d+ by \d+, where values "
                             r"overlap \(BSTBENCH_GRAPHICS=outline shows every value\)\r\n$")
            root = ElementTree.parse(os.path.join(folder, "t.svg")).getroot()
            width, height = int(root.get("width")), int(root.get("height"))
            self.assertLessEqual(max(width, height), 32000)
            self.assertLessEqual(width * height, 1 << 25)


if __name__ == "__main__":
    unittest.main()


def paint_at_a_terminal(values, graphics, layout=None):
    """Paints the tree of `values` with the keys at a terminal; standard error of the run."""
    import select
    import time
    with tempfile_folder() as folder:
        with open(os.path.join(folder, "script.txt"), "wb") as f:
            f.write(b"".join(b"add %d\r\n" % v for v in values) + b"paint\r\npaint\r\n")
        env = dict(os.environ, BSTBENCH_GRAPHICS=graphics.replace("DIR", folder))
        env.pop("BSTBENCH_LAYOUT", None)
        if layout is not None:
            env["BSTBENCH_LAYOUT"] = layout
        master, slave = os.openpty()
        process = subprocess.Popen([PROGRAM, "script.txt", "result.txt"], stdin=slave,
                                   stderr=subprocess.PIPE, env=env, cwd=folder,
                                   process_group=0)
        os.close(slave)
        try:
            said = b""
            deadline = time.monotonic() + 60
            while b"press Enter" not in said and time.monotonic() < deadline:
                if select.select([process.stderr], [], [], 0.1)[0]:
                    said += os.read(process.stderr.fileno(), 4096)
            for _ in range(2):
                time.sleep(0.2)
                os.write(master, b"\r")
            process.wait(timeout=60)
            said += process.stderr.read()
        finally:
            if process.poll() is None:
                process.kill()
            process.stderr.close()
            os.close(master)
        return said


class HonestScreen(unittest.TestCase):
    FORTY = random.Random(20261224).sample(range(-32768, 32768), 40)
    WORKED_EXAMPLE = [50, 30, 70, 20, 40, 60, 80, 35, 45, 65]
    NOTE = re.compile(rb"bstbench: (\d+) values of the picture overlap others or are cut at "
                      rb"the screen's edge; BSTBENCH_LAYOUT=tidy draws every value whole\r\n")

    def test_forty_values_are_said_to_overlap_once_per_run(self):
        said = paint_at_a_terminal(self.FORTY, "svg:DIR/t.svg")
        notes = self.NOTE.findall(said)
        self.assertEqual(len(notes), 1, said)
        self.assertGreater(int(notes[0]), 0)

    def test_not_said_for_the_worked_example_under_tidy_or_for_the_character_picture(self):
        for values, graphics, layout in ((self.WORKED_EXAMPLE, "svg:DIR/t.svg", None),
                                         (self.FORTY, "svg:DIR/t.svg", "tidy"),
                                         (self.FORTY, "text:DIR/t.txt", None),
                                         (self.FORTY, "tikz:DIR/t.tikz", None)):
            with self.subTest(graphics=graphics, layout=layout):
                said = paint_at_a_terminal(values, graphics, layout)
                self.assertIn(b"press Enter", said)
                self.assertNotIn(b"overlap", said)


class OwnPlacement(unittest.TestCase):
    def test_the_character_picture_and_the_outline_alone_stay_as_they_are_under_tidy(self):
        with tempfile_folder() as folder:
            script = b"".join(b"add %d\r\n" % v for v in HonestScreen.FORTY) + b"paint\r\n"
            files = {}
            for layout in ("screen", "tidy"):
                done = tidy_run(folder, script, "text:DIR/t.txt,outline:DIR/o.txt",
                                layout=layout)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                files[layout] = [open(os.path.join(folder, name), "rb").read()
                                 for name in ("t.txt", "o.txt")]
            self.assertEqual(files["screen"], files["tidy"])
