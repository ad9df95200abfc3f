"""The pictures that are kept: the SVG drawing checked as XML and against the PNG of the same
tree, one file per paint by a numbered file name, and the animated GIF of a whole run, read
back frame by frame, also after the run was ended by Ctrl-C or by exhausted memory."""
import os
import shutil
import signal
import subprocess
import time
import unittest
import xml.etree.ElementTree as ElementTree

from picture_files import frames_so_far, read_bytes, read_gif, read_png, unlit_pixels
from program_runs import GIF_MODULE, GRAPHICS_ERROR, MODULE, adds, graphics_run, random_tree

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
TOP = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
SVG = "{http://www.w3.org/2000/svg}"
# The 16-colour palette, as the GIF's colour table must hold it.
PALETTE = [(0, 0, 0), (0, 0, 0xAA), (0, 0xAA, 0), (0, 0xAA, 0xAA), (0xAA, 0, 0), (0xAA, 0, 0xAA),
           (0xAA, 0x55, 0), (0xAA, 0xAA, 0xAA), (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF),
           (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF),
           (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]


def growing_script(values):
    """Adds the values one by one with a paint after each: one picture per size of the tree."""
    return b"".join(b"add %d\r\npaint\r\n" % v for v in values)


def single_png(test, values):
    """The PNG that painting the tree of `values` gives, as rows of pixels."""
    picture = graphics_run(adds(values) + b"paint\r\n", "png:DIR/tree.png")
    done = picture.run()
    test.assertEqual(done.returncode, 0, done.stderr)
    return read_png(picture.path("tree.png"))


def paint_once(test, values, graphics):
    """Paints the tree of `values` once with `graphics`; returns the finished run."""
    picture = graphics_run(adds(values) + b"paint\r\n", graphics)
    done = picture.run()
    test.assertEqual((done.returncode, done.stderr), (0, b""))
    test.assertEqual(picture.results(), b"ok\r\n" * (len(values) + 1))
    return picture


class SvgPicture(unittest.TestCase):
    TREES = {"worked example": [50, 30, 70, 20], "40 random values": random_tree(40, 20261222)}

    def svg_of(self, values):
        picture = paint_once(self, values, "svg:DIR/tree.svg")
        return picture, ElementTree.parse(picture.path("tree.svg")).getroot()

    def test_one_element_per_node_and_edge(self):
        for name, values in self.TREES.items():
            with self.subTest(tree=name):
                _, root = self.svg_of(values)
                self.assertEqual(root.tag, SVG + "svg")
                self.assertEqual((root.get("width"), root.get("height"), root.get("viewBox")),
                                 ("640", "480", "0 0 640 480"))
                texts = root.iter(SVG + "text")
                self.assertEqual(sorted(int(t.text) for t in texts), sorted(values))
                self.assertEqual(len(list(root.iter(SVG + "ellipse"))), len(values))
                # One edge per node but the root.
                self.assertEqual(len(list(root.iter(SVG + "line"))), len(values) - 1)
                for element in root.iter():
                    colour = element.get("stroke") or element.get("fill")
                    if element.tag in (SVG + "ellipse", SVG + "line", SVG + "text"):
                        self.assertEqual(colour, "#FFFFFF", element.tag)

    def test_worked_example_elements_stand_where_the_drawing_puts_them(self):
        _, root = self.svg_of([50, 30, 70, 20])
        ellipses = [tuple(float(e.get(k)) for k in ("cx", "cy", "rx", "ry"))
                    for e in root.iter(SVG + "ellipse")]
        self.assertEqual(ellipses, [(375.5, 67.5, 38, 33), (225.5, 200.5, 38, 33),
                                    (75.5, 333.5, 38, 33), (525.5, 200.5, 38, 33)])
        lines = [tuple(float(e.get(k)) for k in ("x1", "y1", "x2", "y2"))
                 for e in root.iter(SVG + "line")]
        self.assertEqual(lines, [(375.5, 100.5, 225.5, 167.5), (225.5, 233.5, 75.5, 300.5),
                                 (375.5, 100.5, 525.5, 167.5)])
        texts = [(int(t.get("x")), t.text) for t in root.iter(SVG + "text")]
        self.assertEqual(texts, [(375, "50"), (225, "30"), (75, "20"), (525, "70")])

    @unittest.skipIf(shutil.which("rsvg-convert") is None, "rsvg-convert is not installed")
    @unittest.skipUnless(os.path.isfile(MODULE), "the build has no PNG driver to compare with")
    def test_rendered_like_the_png(self):
        for name, values in self.TREES.items():
            with self.subTest(tree=name):
                picture, root = self.svg_of(values)
                rendered = picture.path("rendered.png")
                subprocess.run(["rsvg-convert", "-w", "640", "-h", "480", "-o", rendered,
                                picture.path("tree.svg")], check=True, timeout=60)
                render = read_png(rendered)
                self.assertEqual((len(render[0]), len(render)), (640, 480))
                # The texts differ by font: their 8 by 8 cells on the screen are left out.
                cells = [(int(t.get("x")), int(t.get("y")) - 7, len(t.text))
                         for t in root.iter(SVG + "text")]
                drawn, missed = unlit_pixels(single_png(self, values), render, cells)
                self.assertGreater(drawn, 500)
                self.assertEqual(missed[:10], [], f"{len(missed)} of {drawn} pixels not rendered")

    def test_written_before_the_pause_and_replaced_by_a_later_paint(self):
        picture = graphics_run(b"add 1\r\npaint\r\nadd 2\r\npaint\r\n", "svg:DIR/tree.svg",
                               b"\n\n")
        self.assertEqual(picture.run().returncode, 0)
        root = ElementTree.parse(picture.path("tree.svg")).getroot()
        self.assertEqual([t.text for t in root.iter(SVG + "text")], ["1", "2"])


class OneFilePerPaint(unittest.TestCase):
    VALUES = [50, 30, 70, 20, 40]

    @unittest.skipUnless(os.path.isfile(MODULE), "the build has no PNG driver")
    def test_numbered_pngs_are_the_single_pngs(self):
        picture = graphics_run(growing_script(self.VALUES), "png:DIR/out/t-%02d.png", b"")
        os.mkdir(picture.path("out"))
        done = picture.run()
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(sorted(os.listdir(picture.path("out"))),
                         [f"t-{n:02d}.png" for n in range(1, 6)])
        for n in range(1, 6):
            with self.subTest(paint=n):
                alone = graphics_run(adds(self.VALUES[:n]) + b"paint\r\n", "png:DIR/tree.png")
                self.assertEqual(alone.run().returncode, 0)
                self.assertEqual(read_bytes(picture.path(f"out/t-{n:02d}.png")),
                                 read_bytes(alone.path("tree.png")))

    def test_patterns(self):
        cases = [
            ("svg:DIR/p%d.svg", ["p1.svg", "p2.svg"]),
            ("svg:DIR/p-%05d-%d.svg", ["p-00001-1.svg", "p-00002-2.svg"]),
            ("svg:DIR/100%%-%d.svg", ["100%-1.svg", "100%-2.svg"]),
            ("svg:DIR/plain.svg", ["plain.svg"]),
            ("text:DIR/p%02d.pic", ["p01.pic", "p02.pic"]),
        ]
        for graphics, names in cases:
            with self.subTest(graphics=graphics):
                picture = graphics_run(b"add 1\r\npaint\r\nadd 2\r\npaint\r\n", graphics, b"")
                done = picture.run()
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                made = sorted(n for n in os.listdir(picture.dir) if n.endswith((".png", ".svg", ".pic")))
                self.assertEqual(made, names)

    def test_other_percent_sequences_are_refused(self):
        for graphics, refused in (("svg:DIR/t-%x.svg", "%x"), ("png:DIR/t-%x.png", "%x"), ("svg:DIR/t-%5d.svg", "%5d"),
                                  ("png:DIR/t-%00d.png", "%00d"), ("svg:DIR/t-%010d.svg", "%010d"),
                                  ("png:DIR/t-%", "%"), ("svg:DIR/%s.svg", "%s"),
                                  ("text:DIR/t-%x.pic", "%x")):
            with self.subTest(graphics=graphics):
                picture = graphics_run(b"add 4\r\nLKP\r\npaint\r\nadd 5\r\n", graphics)
                done = picture.run()
                self.assertEqual((done.returncode, done.stdout), (1, GRAPHICS_ERROR))
                self.assertEqual(picture.results(), b"ok\r\n4 \r\n")
                setting = picture.graphics.encode()
                self.assertEqual(done.stderr,
                                 b"bstbench: BSTBENCH_GRAPHICS=%s: %s is not understood in a file "
                                 b"name (%%d, %%0Nd with N from 1 to 9, and %%%% are); graphics is "
                                 b"off\r\n" % (setting, refused.encode()))
                self.assertEqual([n for n in os.listdir(picture.dir) if "t-" in n], [])


@unittest.skipUnless(os.path.isfile(GIF_MODULE),
                     "the build has no GIF driver module")
class GifAnimation(unittest.TestCase):
    VALUES = [50, 30, 70, 20, 40]

    def assert_frames_are_the_pngs(self, animation, values):
        self.assertEqual(animation["size"], (640, 480))
        self.assertEqual(animation["palette"], PALETTE)
        self.assertTrue(animation["loops"])
        self.assertEqual(len(animation["frames"]), len(values))
        for n, (_, pixels) in enumerate(animation["frames"], start=1):
            with self.subTest(frame=n):
                self.assertTrue(pixels == single_png(self, values[:n]), f"frame {n} differs")

    def test_five_paints_make_five_frames(self):
        picture = graphics_run(growing_script(self.VALUES), "gif:DIR/run.gif", b"")
        done = picture.run()
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(picture.results(), b"ok\r\n" * 10)
        animation = read_gif(picture.path("run.gif"))
        self.assert_frames_are_the_pngs(animation, self.VALUES)
        self.assertEqual([delay for delay, _ in animation["frames"]], [100] * 5)

    def test_readme_animation_is_the_programs_own(self):
        # docs/tree.gif is the growing-tree example drawn by this program: frame by frame the
        # same, its last frame the whole tree of docs/tree.png.
        picture = graphics_run(b"", "gif:DIR/run.gif")
        self.run_script(picture, read_bytes(os.path.join(TOP, "examples", "growing-tree.script")),
                        [picture.result])
        made = read_gif(picture.path("run.gif"))
        committed = read_gif(os.path.join(TOP, "docs", "tree.gif"))
        self.assertEqual(len(made["frames"]), 10)
        self.assertTrue(made == committed, "docs/tree.gif is not what the program makes")
        self.assertTrue(made["frames"][-1][1] == read_png(os.path.join(TOP, "docs", "tree.png")))

    def test_frame_delay(self):
        for setting, delay, note in (("25", 25, b""), ("0", 0, b""), ("65535", 65535, b""),
                                     ("", 100, b""), ("65536", 100, None), ("1.5", 100, None),
                                     ("-3", 100, None), ("soon", 100, None)):
            with self.subTest(setting=setting):
                picture = graphics_run(b"add 1\r\npaint\r\npaint\r\n", "gif:DIR/run.gif", b"")
                env = dict(os.environ, BSTBENCH_GRAPHICS=picture.graphics,
                           BSTBENCH_GIF_DELAY=setting)
                done = subprocess.run([PROGRAM, picture.script, picture.result],
                                      stdin=subprocess.DEVNULL, capture_output=True, env=env,
                                      timeout=60)
                self.assertEqual(done.returncode, 0)
                if note is None:
                    note = (b"bstbench: BSTBENCH_GIF_DELAY=%s is not a whole number of hundredths "
                            b"of a second from 0 to 65535; each frame shows for 100\r\n"
                            % setting.encode())
                self.assertEqual(done.stderr, note, "noted once per run")
                frames = read_gif(picture.path("run.gif"))["frames"]
                self.assertEqual([d for d, _ in frames], [delay, delay])

    def test_no_paint_writes_no_file(self):
        for script in (b"add 1\r\nLKP\r\n", b"paint\r\n"):  # an empty tree is not drawn
            with self.subTest(script=script):
                picture = graphics_run(script, "gif:DIR/run.gif", b"")
                self.assertEqual(picture.run().returncode, 0)
                self.assertFalse(os.path.exists(picture.path("run.gif")))

    def test_file_that_cannot_be_created(self):
        picture = graphics_run(b"add 4\r\nLKP\r\npaint\r\nadd 5\r\n", "gif:DIR/missing/run.gif")
        done = picture.run()
        self.assertEqual((done.returncode, done.stdout), (1, GRAPHICS_ERROR))
        self.assertIn(b"bstbench: graphics image " + picture.path("missing/run.gif").encode(),
                      done.stderr)
        self.assertEqual(picture.results(), b"ok\r\n4 \r\n")

    def test_every_end_keeps_every_frame_painted(self):
        three = growing_script(self.VALUES[:3])
        entries = b"".join(b"1\n%d\n7\n\n" % v for v in self.VALUES[:3])
        later_adds = b"".join(b"add %d\r\n" % v for v in range(100_000))
        ends = [
            # A signal at the pause of the third paint.
            ("Ctrl-C", 255, lambda picture: self.signal_at_third_pause(picture, signal.SIGINT)),
            ("SIGTERM", 128 + signal.SIGTERM,
             lambda picture: self.signal_at_third_pause(picture, signal.SIGTERM)),
            # A stop after the third paint: more result lines than the disk takes, an entry
            # that is no number, the end of the input where a number is asked for.
            ("101", 101, lambda picture: self.run_script(picture, three + later_adds,
                                                         ["/dev/full"])),
            ("106", 106, lambda picture: self.run_menu(picture, entries + b"x\n")),
            ("161", 161, lambda picture: self.run_menu(picture, entries + b"1\n")),
            ("normal end", 0, lambda picture: self.run_menu(picture, entries + b"10\n")),
        ]
        for name, code, run in ends:
            with self.subTest(end=name):
                picture = graphics_run(b"", "gif:DIR/run.gif")
                self.assertEqual(run(picture), code)
                self.assert_frames_are_the_pngs(read_gif(picture.path("run.gif")),
                                                self.VALUES[:3])

    @unittest.skipIf(SANITIZED, "the sanitizers reserve more address space than any limit allows")
    def test_exhausted_memory_keeps_every_frame_painted(self):
        script = growing_script(self.VALUES[:3]) + b"".join(
            b"add %d\r\n" % (i * 7919 % 65536 - 32768) for i in range(3_000_000))
        picture = graphics_run(script, "gif:DIR/run.gif")
        with open(picture.script, "wb") as f:
            f.write(script)
        # The smallest limits that let the program load its drivers and paint leave far less
        # room than the adds need; a few of them, as the room left at the stop differs.
        stopped = []
        for megabytes in range(16, 512, 4):
            code = self.run_script(picture, None, [picture.result],
                                   ["prlimit", f"--as={megabytes << 20}"])
            if code == 1:
                continue  # too little to load the drivers: graphics did not start
            self.assertEqual(code, 203, megabytes)
            self.assertTrue(picture.results().startswith(b"ok\r\n" * 6))
            self.assert_frames_are_the_pngs(read_gif(picture.path("run.gif")), self.VALUES[:3])
            stopped.append(megabytes)
            if len(stopped) == 3:
                break
        self.assertEqual(len(stopped), 3, "the program never painted under a limit")

    def run_script(self, picture, script, results, before=()):
        if script is not None:
            with open(picture.script, "wb") as f:
                f.write(script)
        env = dict(os.environ, BSTBENCH_GRAPHICS=picture.graphics)
        done = subprocess.run(list(before) + [PROGRAM, picture.script] + results,
                              stdin=subprocess.DEVNULL, capture_output=True, env=env, timeout=120)
        return done.returncode

    def run_menu(self, picture, entries):
        env = dict(os.environ, BSTBENCH_GRAPHICS=picture.graphics)
        done = subprocess.run([PROGRAM], input=entries, capture_output=True, env=env, timeout=60)
        return done.returncode

    def signal_at_third_pause(self, picture, signal_number):
        with open(picture.script, "wb") as f:
            f.write(growing_script(self.VALUES[:3]) + b"LKP\r\n")
        env = dict(os.environ, BSTBENCH_GRAPHICS=picture.graphics)
        process = subprocess.Popen([PROGRAM, picture.script, picture.result],
                                   stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
        try:
            process.stdin.write(b"\n\n")
            process.stdin.flush()
            gif = picture.path("run.gif")
            deadline = time.monotonic() + 20
            while not (os.path.exists(gif) and frames_so_far(gif) == 3):
                self.assertLess(time.monotonic(), deadline, "the third frame never came")
                time.sleep(0.02)
            self.assertIsNone(process.poll(), "the program did not wait at the third paint")
            process.send_signal(signal_number)
            return process.wait(timeout=20)
        finally:
            if process.poll() is None:
                process.kill()
            process.stdin.close()


if __name__ == "__main__":
    unittest.main()
