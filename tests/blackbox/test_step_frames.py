"""BSTBENCH_FRAMES=steps: a frame after every command for the destinations that write files.

Each frame's emphasis is read back from its SVG file (the colour of every node, of every edge,
the empty link a search ended at and the numbers beside the nodes) and compared with what a
small model of the tree's rules, written here, says the command did; the result lines and the
paint frames stay those of a run without steps, and the GIF and the numbered PNGs of a run
hold the same frames.
"""
import os
import shutil
import subprocess
import time
import unittest
import xml.etree.ElementTree as ElementTree

from picture_files import read_gif, read_png
from program_runs import GIF_MODULE, MODULE, PROGRAM, graphics_run
from servers import tmux_pane

SVG = "{http://www.w3.org/2000/svg}"
TOP = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
EXAMPLE = os.path.join(TOP, "examples", "every-step.script")

PLAIN, PATH, SUBJECT, REPLACEMENT, MOVING_UP, LEVEL = (
    "#FFFFFF", "#FFFF55", "#FF5555", "#55FF55", "#FF55FF", "#55FFFF")


class Node:
    def __init__(self, value):
        self.value, self.left, self.right = value, None, None


class Model:
    """The tree's rules, plainly: descent to a free link, the pass search, the deletion rule."""

    def __init__(self):
        self.root = None

    def descent(self, value, insertion=False):
        """The nodes compared, whether found, and the side of the empty link."""
        path, node, right = [], self.root, False
        while node is not None:
            path.append(node)
            if node.value == value and not insertion:
                return path, True, right
            right = value > node.value
            node = node.right if right else node.left
        return path, False, right

    def add(self, value):
        path, _, right = self.descent(value, insertion=True)
        fresh = Node(value)
        if not path:
            self.root = fresh
        elif right:
            path[-1].right = fresh
        else:
            path[-1].left = fresh
        return path + [fresh]

    def choice(self, value):
        """(path, removed, replacement, kind, nodes moving up) of a deletion of `value`."""
        path, found, _ = self.descent(value)
        if not found:
            return path, None, None, None, []
        removed = path[-1]
        if removed.left is not None:
            kind, replacement = "right_clear", removed.left
            while replacement.right is not None:
                kind, replacement = "right", replacement.right
        elif removed.right is not None:
            kind, replacement = "left", removed.right
        else:
            kind, replacement = None, None
        return path, removed, replacement, kind, self.pre_order(replacement)[1:]

    def delete(self, value):
        path, removed, replacement, kind, _ = self.choice(value)
        parent = path[-2] if len(path) > 1 else None
        if kind == "right":
            above = removed.left
            while above.right is not replacement:
                above = above.right
            above.right = replacement.left
            replacement.left, replacement.right = removed.left, removed.right
        elif kind == "right_clear":
            replacement.right = removed.right
        if parent is None:
            self.root = replacement
        elif parent.left is removed:
            parent.left = replacement
        else:
            parent.right = replacement

    def pre_order(self, node):
        return [] if node is None else [node] + self.pre_order(node.left) + self.pre_order(node.right)

    def in_order(self, node):
        return [] if node is None else self.in_order(node.left) + [node] + self.in_order(node.right)

    def levels(self):
        levels, level = [], [self.root] if self.root else []
        while level:
            levels.append(level)
            level = [c for n in level for c in (n.left, n.right) if c is not None]
        return levels

    def parent_of(self):
        return {c.value: n.value for n in self.pre_order(self.root)
                for c in (n.left, n.right) if c is not None}


def emphasis(nodes=None, edges=None, empty=None, labels=None):
    return {"nodes": nodes or {}, "edges": edges or {}, "empty": empty, "labels": labels or {}}


def path_emphasis(path):
    nodes = {n.value: PATH for n in path}
    edges = {n.value: PATH for n in path[1:]}
    return nodes, edges


def numbered_in_order(path):
    """The label of each node compared: its place in the order of the comparisons."""
    return {n.value: str(i) for i, n in enumerate(path, start=1)}


def expected_frames(script):
    """Per frame of the run: ("step" or "paint", the emphasis) as the model says it."""
    model, frames = Model(), []
    for line in script.decode().split("\r\n"):
        if not line:
            continue
        keyword, _, number = line.partition(" ")
        value = int(number or 0)
        if keyword == "paint":
            if model.root is not None:
                frames.append(("paint", emphasis()))
            continue
        if keyword == "add":
            path = model.add(value)
            nodes, edges = path_emphasis(path)
            nodes[value] = SUBJECT
            frames.append(("step", emphasis(nodes, edges, labels=numbered_in_order(path[:-1]))))
        elif keyword == "find":
            path, found, right = model.descent(value)
            nodes, edges = path_emphasis(path)
            empty = None
            if found:
                nodes[value] = SUBJECT
            elif path:
                empty = (path[-1].value, right)
            frames.append(("step", emphasis(nodes, edges, empty, numbered_in_order(path))))
        elif keyword == "del":
            path, removed, replacement, _, moving = model.choice(value)
            nodes, edges = path_emphasis(path)
            moved = {}
            if replacement is not None:
                moved[replacement.value] = REPLACEMENT
                moved.update({n.value: MOVING_UP for n in moving})
            labels = numbered_in_order(path)
            if removed is None:
                empty = (path[-1].value, value > path[-1].value) if path else None
                frames.append(("step", emphasis(nodes, edges, empty, labels)))
                continue
            nodes[value] = SUBJECT
            nodes.update(moved)
            frames.append(("step", emphasis(nodes, edges, labels=labels)))
            model.delete(value)
            frames.append(("step", emphasis(moved)))
        elif keyword in ("LKP", "KLP"):
            order = model.in_order(model.root) if keyword == "LKP" else model.pre_order(model.root)
            frames.append(("step", emphasis(labels={n.value: str(i) for i, n in
                                                    enumerate(order, start=1)})))
        elif keyword == "deep":
            levels = model.levels()
            deepest = levels[-1][0].value if levels else None
            parents, path = model.parent_of(), []
            while deepest is not None:
                path.insert(0, deepest)
                deepest = parents.get(deepest)
            nodes = {v: PATH for v in path}
            frames.append(("step", emphasis(nodes, {v: PATH for v in path[1:]})))
        elif keyword == "level":
            levels = model.levels()
            on_level = levels[value] if 0 <= value < len(levels) else []
            frames.append(("step", emphasis({n.value: LEVEL for n in on_level})))
        elif keyword == "clear":
            model.root = None
            frames.append(("step", emphasis()))
    return frames


def read_frame(path):
    """The emphasis an SVG frame shows, in the form expected_frames gives it."""
    root = ElementTree.parse(path).getroot()
    ellipses = [e for e in root.iter(SVG + "ellipse")]
    rings = [e for e in ellipses if e.get("rx") == "3" and e.get("ry") == "3"]
    outlines = [e for e in ellipses if e not in rings]
    texts = list(root.iter(SVG + "text"))
    nodes = {}  # value: (x, y, rx, colour)
    by_x = {}
    for e in outlines:
        x, y = float(e.get("cx")) - 0.5, float(e.get("cy")) - 0.5
        value = next(int(t.text) for t in texts
                     if (int(t.get("x")), int(t.get("y")) - 7) == (x, y))
        nodes[value] = (x, y, int(e.get("rx")), e.get("stroke"))
        by_x[x] = value
    found = emphasis()
    for value, (_, _, _, colour) in nodes.items():
        if colour != PLAIN:
            found["nodes"][value] = colour
    ring_x = {float(r.get("cx")) for r in rings}
    for line in root.iter(SVG + "line"):
        x1, x2 = float(line.get("x1")) - 0.5, float(line.get("x2")) - 0.5
        if line.get("x2") and float(line.get("x2")) in ring_x:
            found["empty"] = (by_x[x1], x2 > x1)
        elif line.get("stroke") != PLAIN:
            found["edges"][by_x[x2]] = line.get("stroke")
    for t in texts:
        x, y = int(t.get("x")), int(t.get("y")) - 7
        if (x, y) in {(n[0], n[1]) for n in nodes.values()}:
            continue
        # Left of the outline, or right of it and of the value where the left is off the screen.
        beside = [v for v, (nx, ny, rx, _) in nodes.items()
                  if ny - 4 == y and (x + 8 * len(t.text) + 10 == min(nx - rx, nx - 8) or
                                      x == max(nx + rx, nx + 8 * len(str(v)) + 8) + 10)]
        found["labels"][beside[0] if beside else None] = t.text
    return found


def run_with_steps(script, graphics, frames="steps", stdin=b"", env=None):
    """Runs `script` with BSTBENCH_FRAMES=`frames` (unset for None) and the variables `env`."""
    picture = graphics_run(script, graphics, stdin)
    settings = dict(env or {}, BSTBENCH_FRAMES=frames)
    saved = {name: os.environ.get(name) for name in settings}
    for name, value in settings.items():
        if value is None:
            os.environ.pop(name, None)
        else:
            os.environ[name] = value
    try:
        done = picture.run()
    finally:
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
    return picture, done


def numbered(picture, pattern):
    names = sorted(n for n in os.listdir(picture.dir) if n.startswith(pattern))
    return [picture.path(n) for n in names]


class StepFrames(unittest.TestCase):
    def setUp(self):
        with open(EXAMPLE, "rb") as f:
            self.script = f.read()
        self.expected = expected_frames(self.script)

    def test_the_model_meets_every_kind_of_deletion(self):
        model, kinds = Model(), set()
        for line in self.script.decode().split("\r\n"):
            keyword, _, number = line.partition(" ")
            if keyword == "add":
                model.add(int(number))
            elif keyword == "del":
                path, removed, _, kind, _ = model.choice(int(number))
                kinds.add("root" if removed is model.root and removed else kind if removed
                          else "absent")
                if removed:
                    model.delete(int(number))
        self.assertEqual(kinds, {"left", "right_clear", "right", None, "root", "absent"})

    def test_each_frame_emphasises_what_the_command_did(self):
        picture, done = run_with_steps(self.script, "svg:DIR/frame-%03d.svg")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        files = numbered(picture, "frame-")
        # One per command, two per del that removes a node, one per paint of a tree.
        self.assertEqual(len(files), len(self.expected))
        for n, (path, (kind, wanted)) in enumerate(zip(files, self.expected), start=1):
            with self.subTest(frame=n, kind=kind):
                self.assertEqual(read_frame(path), wanted)

    def test_results_and_paint_frames_are_those_of_a_run_without_steps(self):
        stepped, done = run_with_steps(self.script, "svg:DIR/frame-%03d.svg")
        plain, plain_done = run_with_steps(self.script, "svg:DIR/frame-%03d.svg", frames=None)
        self.assertEqual((done.stdout, done.stderr), (plain_done.stdout, plain_done.stderr))
        self.assertEqual(stepped.results(), plain.results())
        paints = [p for p, (kind, _) in zip(numbered(stepped, "frame-"), self.expected)
                  if kind == "paint"]
        plain_paints = numbered(plain, "frame-")
        self.assertEqual(len(paints), 2)
        self.assertEqual(len(plain_paints), 2)
        for ours, theirs in zip(paints, plain_paints):
            with open(ours, "rb") as a, open(theirs, "rb") as b:
                self.assertEqual(a.read(), b.read())

    def test_other_values_are_noted_and_paint_only(self):
        for value in ("step", "STEPS", "all"):
            with self.subTest(value=value):
                picture, done = run_with_steps(self.script, "svg:DIR/frame-%03d.svg", value)
                self.assertEqual(done.returncode, 0)
                self.assertEqual(done.stderr, b"bstbench: BSTBENCH_FRAMES=" + value.encode() +
                                 b" is not understood (steps or paints are); frames are drawn "
                                 b"at paint only\r\n")
                self.assertEqual(len(numbered(picture, "frame-")), 2)
        picture, done = run_with_steps(self.script, "svg:DIR/frame-%03d.svg", "paints")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(len(numbered(picture, "frame-")), 2)

    def test_a_file_that_cannot_be_created_is_said_once_for_the_steps(self):
        script = b"add 1\r\nadd 2\r\nfind 2\r\nLKP\r\npaint\r\n"
        picture, done = run_with_steps(script, "svg:DIR/missing/f-%d.svg")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, b"BGI Error: Graphics not initialized (use InitGraph)\r\n")
        # The first step tries and says why; the paint tries again, as without steps.
        notes = done.stderr.split(b"\r\n")[:-1]
        self.assertEqual(len(notes), 2, done.stderr)
        self.assertEqual(picture.results(), b"ok\r\nok\r\nok\r\n1 2 \r\n")

    def test_menu_mode_draws_a_frame_after_each_operation(self):
        # add 5, add 3, find 3 (a message and its pause), paint, find 9, end.
        entries = b"1\n5\n1\n3\n9\n3\n\n7\n\n9\n9\n\n10\n"
        picture = graphics_run(b"", "svg:DIR/frame-%d.svg", entries)
        env = dict(os.environ, BSTBENCH_GRAPHICS=picture.graphics, BSTBENCH_FRAMES="steps")
        done = subprocess.run([PROGRAM], input=entries, capture_output=True, env=env,
                              timeout=60, cwd=picture.dir)
        plain_env = dict(env, BSTBENCH_FRAMES="paints")
        plain = subprocess.run([PROGRAM], input=entries, capture_output=True, env=plain_env,
                               timeout=60, cwd=picture.dir)
        self.assertEqual((done.returncode, done.stdout), (plain.returncode, plain.stdout))
        frames = [read_frame(p) for p in numbered(picture, "frame-")]
        self.assertEqual(len(frames), 5)
        self.assertEqual(frames[2]["nodes"], {5: PATH, 3: SUBJECT})
        self.assertEqual(frames[2]["labels"], {5: "1", 3: "2"})
        self.assertEqual(frames[3], emphasis())
        self.assertEqual(frames[4]["empty"], (5, True))

    def test_every_file_destination_writes_the_empty_picture(self):
        script = b"clear\r\nadd 5\r\nclear\r\n"
        for graphics, check in (("svg:DIR/f-%d.svg", self.empty_svg),
                                ("text:DIR/f-%d.txt", self.empty_text),
                                ("log:DIR/f.log", None)):
            with self.subTest(graphics=graphics):
                picture, done = run_with_steps(script, graphics)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                if check:
                    files = numbered(picture, "f-")
                    self.assertEqual(len(files), 3)
                    check(files[0])
                    check(files[2])
                else:
                    with open(picture.path("f.log"), "rb") as f:
                        self.assertEqual(f.read().count(b"start_graphics 0 0 BGI\\\nclose_graphics\n"), 2)

    def empty_svg(self, path):
        root = ElementTree.parse(path).getroot()
        self.assertEqual([e.tag for e in root.iter()][:2], [SVG + "svg", SVG + "rect"])
        self.assertEqual(len(list(root.iter(SVG + "ellipse"))), 0)

    def empty_text(self, path):
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"\r\n" * 22 + b"clear -> ok\r\n"
                             b"clear: every node is released, so the tree is empty\r\n")

    def test_text_frames_mark_what_is_emphasised_and_end_with_the_caption(self):
        size = {"COLUMNS": "80", "LINES": "24", "LANG": "C.UTF-8"}
        stepped, done = run_with_steps(self.script, "text:DIR/frame-%03d.txt", env=size)
        plain, _ = run_with_steps(self.script, "text:DIR/frame-%03d.txt", frames=None, env=size)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        files = numbered(stepped, "frame-")
        self.assertEqual(len(files), len(self.expected))
        for n, (path, (kind, wanted)) in enumerate(zip(files, self.expected), start=1):
            with open(path, encoding="utf-8", newline="") as f:
                rows = f.read().split("\r\n")[:-1]
            with self.subTest(frame=n, kind=kind):
                self.assertEqual(len(rows), 24)
                marked = {v for v, colour in wanted["nodes"].items() if colour != PLAIN}
                picture = "\n".join(rows)
                for value in marked:
                    self.assertIn(f"[{value}]", picture)
                if kind == "step":
                    self.assertTrue(rows[-1], "the caption's last row is empty")
                    self.assertTrue(any(row.startswith(("add ", "find ", "del ", "LKP", "KLP",
                                                        "deep", "level ", "clear"))
                                        for row in rows[-4:]), rows[-4:])
        # The frame before "del 30", its caption wrapped into the last two rows.
        with open(files[16], encoding="utf-8", newline="") as f:
            before = f.read().split("\r\n")[-3:-1]
        self.assertEqual(before, [
            "del 30: 30 has a left subtree, so 25, the greatest value in it, takes its place;",
            "22 moves up to where 25 was"])
        paints = [p for p, (kind, _) in zip(files, self.expected) if kind == "paint"]
        for ours, theirs in zip(paints, numbered(plain, "frame-")):
            with open(ours, "rb") as a, open(theirs, "rb") as b:
                self.assertEqual(a.read(), b.read(), "a paint's text frame changed")


class StepFramesBesideAScreen(unittest.TestCase):
    """With a screen in the list, the step frames go to the files only: the screen shows and
    holds only the paints."""

    def svg_count(self, pane):
        return len([n for n in os.listdir(pane.dir) if n.startswith("f-") and n.endswith(".svg")])

    @unittest.skipIf(shutil.which("tmux") is None, "tmux is not installed")
    def test_the_screen_shows_and_pauses_at_paint_only(self):
        script = b"add 50\r\nadd 30\r\nfind 30\r\npaint\r\nadd 70\r\npaint\r\nLKP\r\n"
        pane = tmux_pane(self, [os.path.abspath(PROGRAM), "script.txt", "result.txt"],
                         {"BSTBENCH_GRAPHICS": "text,svg:f-%d.svg", "BSTBENCH_FRAMES": "steps"},
                         {"script.txt": script})
        pane.wait(lambda: pane.state("alternate_on") == "1", "the first paint on the screen")
        # Three step frames and the paint's own, and the program waits there.
        pane.wait(lambda: self.svg_count(pane) == 4, "the frames up to the first paint")
        time.sleep(0.5)
        self.assertEqual(self.svg_count(pane), 4, "the run went on without Enter")
        pane.keys("Enter")
        pane.wait(lambda: self.svg_count(pane) == 6, "the frames up to the second paint")
        pane.wait(lambda: pane.state("alternate_on") == "1", "the second paint on the screen")
        pane.keys("Enter")
        self.assertEqual(pane.wait_for_exit(), 0)
        self.assertEqual(self.svg_count(pane), 7)
        self.assertEqual(pane.file("result.txt"), b"ok\r\nok\r\nok\r\nok\r\nok\r\nok\r\n"
                         b"30 50 70 \r\n")

    def test_a_screen_that_cannot_start_is_not_opened_for_the_steps(self):
        # Standard output is no terminal: the character picture cannot start, which only the
        # paint finds out; the steps before it reach the file without a word about the screen.
        picture, done = run_with_steps(b"add 5\r\nadd 3\r\npaint\r\n", "text,svg:DIR/f-%d.svg")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, b"BGI Error: Graphics not initialized (use InitGraph)\r\n")
        self.assertEqual(done.stderr.count(b"standard output is not a terminal"), 1, done.stderr)
        self.assertEqual(len(numbered(picture, "f-")), 2)


@unittest.skipUnless(os.path.isfile(MODULE) and os.path.isfile(GIF_MODULE),
                     "the build has no PNG or GIF driver")
class StepFramesOnThePage(unittest.TestCase):
    """One run to the page, the GIF, numbered PNGs and numbered SVG files at once: the same
    frames everywhere, the page's frame showing the SVG file's drawing with its caption."""

    @classmethod
    def setUpClass(cls):
        from headless_browser import browser_program
        browser_program()
        with open(EXAMPLE, "rb") as f:
            cls.script = f.read()
        cls.expected = expected_frames(cls.script)
        cls.picture, cls.done = run_with_steps(
            cls.script, "html:DIR/run.html,gif:DIR/run.gif,png:DIR/p-%03d.png,svg:DIR/f-%03d.svg")

    def test_every_destination_has_the_frames_of_the_page(self):
        from headless_browser import headless_browser
        self.assertEqual((self.done.returncode, self.done.stderr), (0, b""))
        count = len(self.expected)
        svgs = numbered(self.picture, "f-")
        pngs = numbered(self.picture, "p-")
        frames = read_gif(self.picture.path("run.gif"))["frames"]
        self.assertEqual((len(svgs), len(pngs), len(frames)), (count, count, count))
        for n, ((_, pixels), png) in enumerate(zip(frames, pngs), start=1):
            with self.subTest(frame=n):
                self.assertTrue(pixels == read_png(png), f"frame {n} differs")
        browser = headless_browser()
        self.addCleanup(browser.close)
        url = "file://" + self.picture.path("run.html")
        shown = "document.querySelector('svg.frame:not([hidden])')"
        browser.open(url + "#frame=1")
        for n in (1, 9, 16, 17, 18, 26, count):
            with self.subTest(frame=n):
                # A new fragment is no new page: the page follows it as the address changes.
                browser.evaluate(f"location.hash = '#frame={n}'")
                counter = "document.getElementById('counter').textContent"
                deadline = time.monotonic() + 10
                while browser.evaluate(counter) != f"frame {n} of {count}":
                    self.assertLess(time.monotonic(), deadline, browser.evaluate(counter))
                    time.sleep(0.05)
                drawing = browser.evaluate(shown + ".outerHTML")
                with open(self.picture.path("shown.svg"), "w", encoding="utf-8") as f:
                    f.write(drawing)
                self.assertEqual(read_frame(self.picture.path("shown.svg")), read_frame(svgs[n - 1]))
                caption = browser.evaluate("document.getElementById('caption').textContent")
                self.assertEqual(caption.split("\n")[-1], self.expected_caption_end(n), caption)

    def expected_caption_end(self, n):
        """The last caption line of frame `n` of the example, as the sentences say it."""
        return {
            1: "add 50: the tree is empty, so 50 becomes the root",
            9: "add 45: 45 < 50 go left, 45 > 30 go right, 45 > 40 go right: empty, so 45 hangs "
               "there",
            16: "find 44: 44 < 50 go left, 44 > 30 go right, 44 > 40 go right, 44 < 45 go left, "
                "44 > 42 go right: empty, not found",
            17: "del 30: 30 has a left subtree, so 25, the greatest value in it, takes its place; "
                "22 moves up to where 25 was",
            18: "del 30: 30 is gone and 25 stands in its place",
            26: "del 50: 50 is gone and 45 stands in its place as the root",
            len(self.expected): "find 5: the tree is empty, not found",
        }[n]


@unittest.skipUnless(os.path.isfile(MODULE) and os.path.isfile(GIF_MODULE),
                     "the build has no PNG or GIF driver")
class StepFramesInImages(unittest.TestCase):
    def test_gif_and_numbered_pngs_hold_the_same_frames(self):
        with open(EXAMPLE, "rb") as f:
            script = f.read()
        count = len(expected_frames(script))
        gif, done = run_with_steps(script, "gif:DIR/run.gif")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        pngs, done = run_with_steps(script, "png:DIR/frame-%03d.png")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        frames = read_gif(gif.path("run.gif"))["frames"]
        files = numbered(pngs, "frame-")
        self.assertEqual((len(frames), len(files)), (count, count))
        for n, ((_, pixels), png) in enumerate(zip(frames, files), start=1):
            with self.subTest(frame=n):
                self.assertTrue(pixels == read_png(png), f"frame {n} differs")
        empty = read_png(files[-1])
        self.assertTrue(all(p == (0, 0, 0) for row in empty for p in row), "clear is not empty")

    def test_the_readme_frame_is_the_programs_own(self):
        # README's "Watch every step": docs/step-frame.png is frame 17 of the example, the one
        # before "del 30", and the sentence quoted under it is that frame's.
        with open(EXAMPLE, "rb") as f:
            script = f.read()
        pngs, done = run_with_steps(script, "png:DIR/frame-%02d.png")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertTrue(read_png(pngs.path("frame-17.png")) ==
                        read_png(os.path.join(TOP, "docs", "step-frame.png")),
                        "docs/step-frame.png is not what the program makes")
        text, _ = run_with_steps(script, "text:DIR/frame-%02d.txt",
                                 env={"COLUMNS": "200", "LINES": "40", "LANG": "C.UTF-8"})
        with open(text.path("frame-17.txt"), encoding="utf-8", newline="") as f:
            sentence = f.read().split("\r\n")[-2]
        with open(os.path.join(TOP, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        part = readme[readme.index("## Watch every step"):]
        part = part[:part.index("\n## ")]
        self.assertIn("\n> " + sentence + "\n", part)
        self.assertIn("BSTBENCH_FRAMES=steps BSTBENCH_GRAPHICS=html:steps.html bstbench "
                      "examples/every-step.script </dev/null", part)


if __name__ == "__main__":
    unittest.main()
