"""The graphics drivers that need no display: the log file's life over a run, the PNG image
read back pixel by pixel, the pause that holds a script at "paint", and drivers that cannot
start."""
import decimal
import os
import random
import subprocess
import time
import unittest

from picture_files import BLACK, WHITE, read_png, read_png_bytes
from program_runs import GRAPHICS_ERROR, PROGRAM, graphics_run, paint_twice_at_a_terminal
from worked_example import WORKED_SCRIPT, check_worked_example_picture


def pixel(v):
    """`v` rounded to a whole pixel, a value exactly halfway going away from zero."""
    return int(decimal.Decimal(v).quantize(decimal.Decimal(1), rounding=decimal.ROUND_HALF_UP))


def expected_log(values):
    """The operations that painting the tree of `values` (added in this order) writes, worked
    out node by node as written down for the drawing: every subtree counted by walking it,
    the formulas in floating point, each rounded on its own, the children laid out from the
    rounded span edges."""
    tree = {}  # node index: [value, left, right]

    def add(value):
        tree[len(tree)] = [value, None, None]
        if len(tree) == 1:
            return
        at = 0
        while True:
            side = 2 if value > tree[at][0] else 1
            if tree[at][side] is None:
                tree[at][side] = len(tree) - 1
                return
            at = tree[at][side]

    for v in values:
        add(v)

    def count(at):
        return 0 if at is None else 1 + count(tree[at][1]) + count(tree[at][2])

    def height(at):
        return 0 if at is None else 1 + max(height(tree[at][1]), height(tree[at][2]))

    ops = ["start_graphics 0 0 BGI\\"]

    def draw(at, left, right, top, bottom, h, d):
        value, left_child, right_child = tree[at]
        nl, n = count(left_child), count(at)
        w, hh = float(right - left), float(bottom - top)
        l_end = left + (w * nl) / n
        r_start = left + (w * (nl + 1)) / n
        s = (w / n) / 2
        b = hh / h
        g = b / 2
        cy = (top + b * d) - g
        cx = s + l_end
        bottom_point = f"move_to {pixel(cx)} {pixel(cy + g / 2)}"
        if d != 1:
            ops.append(f"line_to {pixel(cx)} {pixel(cy - g / 2)}")
        ops.append("set_colour 15")
        ops.append(f"ellipse {pixel(cx)} {pixel(cy)} 0 360 {pixel(s / 2)} {pixel(g / 2)}")
        ops.append(f"text {pixel(cx)} {pixel(cy)} {value}")
        ops.append(bottom_point)
        if left_child is not None:
            draw(left_child, left, pixel(l_end), top, bottom, h, d + 1)
            ops.append(bottom_point)
        if right_child is not None:
            draw(right_child, pixel(r_start), right, top, bottom, h, d + 1)
            ops.append(bottom_point)

    draw(0, 0, 600, 0, 400, height(0), 1)
    ops.append("close_graphics")
    return "".join(op + "\n" for op in ops).encode()


class LogFile(unittest.TestCase):
    def test_created_anew_by_a_run_and_appended_by_its_later_starts(self):
        picture = graphics_run(b"add 1\r\npaint\r\nadd 2\r\npaint\r\n", "log:DIR/g.log", b"\n\n")
        with open(picture.path("g.log"), "w") as f:
            f.write("left over from before\n")
        self.assertEqual(picture.run().returncode, 0)
        with open(picture.path("g.log"), "rb") as f:
            log = f.read()
        lines = log.split(b"\n")
        self.assertEqual(lines[0], b"start_graphics 0 0 BGI\\")
        self.assertNotIn(b"left over", log)
        self.assertEqual(log.count(b"start_graphics"), 2)
        self.assertEqual(log.count(b"close_graphics\n"), 2)
        self.assertNotIn(b"\r", log)
        # A second run starts the file afresh.
        self.assertEqual(picture.run().returncode, 0)
        with open(picture.path("g.log"), "rb") as f:
            self.assertEqual(f.read(), log)

    def test_script_waits_at_paint_until_a_line_is_entered(self):
        picture = graphics_run(WORKED_SCRIPT + b"LKP\r\n", "log:DIR/g.log")
        env = dict(os.environ, BSTBENCH_GRAPHICS=picture.graphics)
        process = subprocess.Popen([PROGRAM, picture.script, picture.result],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        try:
            log_path = picture.path("g.log")
            deadline = time.monotonic() + 20
            log = b""
            while not log.endswith(b"move_to 375 100\n") and time.monotonic() < deadline:
                time.sleep(0.05)
                if os.path.exists(log_path):
                    with open(log_path, "rb") as f:
                        log = f.read()
            self.assertTrue(log.endswith(b"move_to 375 100\n"), log)
            time.sleep(0.3)
            self.assertIsNone(process.poll(), "the program did not wait for Enter")
            with open(log_path, "rb") as f:
                self.assertNotIn(b"close_graphics", f.read())
            process.stdin.write(b"\n")
            process.stdin.close()
            self.assertEqual(process.wait(timeout=20), 0)
        finally:
            if process.poll() is None:
                process.kill()
            process.stdout.close()
        self.assertEqual(picture.results(), b"ok\r\n" * 5 + b"20 30 50 70 \r\n")
        with open(log_path, "rb") as f:
            self.assertTrue(f.read().endswith(b"move_to 375 100\nclose_graphics\n"))


class PauseWithAFileDriver(unittest.TestCase):
    """With the keys at a terminal, a file driver's picture is there, complete, when the pause
    begins, and standard error says once per run where it went."""

    paint_twice_at_a_terminal = paint_twice_at_a_terminal

    def test_png_is_written_before_the_pause(self):
        first, _ = self.paint_twice_at_a_terminal("png:DIR/tree.png", "tree.png")
        self.assertEqual(len(read_png_bytes(first)), 480)

    def test_log_is_written_before_the_pause(self):
        first, _ = self.paint_twice_at_a_terminal("log:DIR/g.log", "g.log")
        self.assertTrue(first.endswith(b"text 300 200 1\nmove_to 300 300\n"), first)

    def test_text_is_written_before_the_pause(self):
        first, _ = self.paint_twice_at_a_terminal("text:DIR/tree.txt", "tree.txt")
        lines = first.decode().split("\r\n")
        self.assertEqual(len(lines), 25)  # 24 rows, each ended by CR LF
        self.assertEqual(lines[10][37], "1")  # the value at (300, 200)

    def test_no_note_when_the_keys_are_not_at_a_terminal(self):
        picture = graphics_run(b"add 1\r\npaint\r\n", "png:DIR/tree.png")
        done = picture.run()
        self.assertEqual((done.returncode, done.stderr), (0, b""))


class Layout(unittest.TestCase):
    """The log of painting trees of many shapes, against the drawing worked out node by node."""

    def paint_log(self, values):
        script = b"".join(b"add %d\r\n" % v for v in values) + b"paint\r\n"
        picture = graphics_run(script, "log:DIR/g.log")
        done = picture.run()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(picture.results(), b"ok\r\n" * (len(values) + 1))
        with open(picture.path("g.log"), "rb") as f:
            return f.read()

    def test_trees_of_many_shapes(self):
        generator = random.Random(20261222)
        shapes = [
            [-32768, 32767, 0],
            list(range(16)),  # height 16: the root's centre at y 12.5, drawn at 13
            [5] * 6,  # equal values go left
            [8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15],
        ]
        for size in (3, 7, 12, 30, 75, 200):
            shapes.append([generator.randint(-40, 40) for _ in range(size)])
            shapes.append([generator.randint(-32768, 32767) for _ in range(size)])
        for values in shapes:
            with self.subTest(values=values[:12]):
                self.assertEqual(self.paint_log(values).decode(),
                                 expected_log(values).decode())

    def test_height_16_puts_the_root_half_a_pixel_lower(self):
        # The root's centre at y 12.5 goes down to 13; its bottom point, 18.75, to 19.
        log = self.paint_log(range(16)).split(b"\n")
        self.assertEqual(log[2:5], [b"ellipse 19 13 0 360 9 6", b"text 19 13 0", b"move_to 19 19"])

    def test_chain_of_65535_nodes_keeps_to_the_formulas(self):
        # More nodes and levels than 16 bits hold: every count stays positive, so the chain
        # runs from the top-left corner down to the area's bottom edge. Along an ascending
        # chain each node's left subtree is empty and its whole subtree is the rest of the
        # chain, so its span starts where its parent's slot ends.
        values = range(-32767, 32768)
        log = self.paint_log(values).split(b"\n")
        height = len(values)
        band = 400 / height
        left, lines, bottoms = 0, iter(log[1:]), []
        for depth, value in enumerate(values, start=1):
            n = height - depth + 1
            w = float(600 - left)
            s = (w / n) / 2
            cx, cy = pixel(s + left), (band * depth) - band / 2
            if depth != 1:
                self.assertEqual(next(lines), b"line_to %d %d" % (cx, pixel(cy - band / 4)))
            self.assertEqual(next(lines), b"set_colour 15")
            self.assertEqual(next(lines), b"ellipse %d %d 0 360 %d %d" %
                             (cx, pixel(cy), pixel(s / 2), pixel(band / 4)), f"value {value}")
            self.assertEqual(next(lines), b"text %d %d %d" % (cx, pixel(cy), value))
            bottoms.append(b"move_to %d %d" % (cx, pixel(cy + band / 4)))
            self.assertEqual(next(lines), bottoms[-1])
            left = pixel(left + w / n)
        # Then the way back up: each node's bottom point after its right subtree.
        self.assertEqual(list(lines), bottoms[-2::-1] + [b"close_graphics", b""])


class PngImage(unittest.TestCase):
    def test_worked_example_read_back(self):
        picture = graphics_run(WORKED_SCRIPT, "png:DIR/tree.png")
        done = picture.run()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(picture.results(), b"ok\r\n" * 5)
        check_worked_example_picture(self, read_png(picture.path("tree.png")))

    def test_slots_narrower_than_two_pixels(self):
        # 700 nodes in a chain: slots of 0.86 pixels give horizontal radius 0, the values
        # overlap, and the picture still keeps to its area (the texts reach 24 pixels right of it, 8 below).
        script = b"".join(b"add %d\r\n" % v for v in range(700)) + b"paint\r\n"
        picture = graphics_run(script, "png:DIR/chain.png")
        done = picture.run()
        self.assertEqual(done.returncode, 0, done.stderr)
        pixels = read_png(picture.path("chain.png"))
        self.assertIn(WHITE, pixels[0][:8])  # the root's text at (0.43, 0.29), drawn at (0, 0)
        self.assertIn(WHITE, pixels[400][600:624])  # "699" at (600, 400)
        for y, row in enumerate(pixels):
            self.assertEqual(set(row[624:]), {BLACK}, f"row {y}")
        for row in pixels[408:]:
            self.assertEqual(set(row), {BLACK})


class DriverThatCannotStart(unittest.TestCase):
    def test_graphics_error_keeps_earlier_results(self):
        for graphics in ("none", "log:DIR/missing/g.log", "png:DIR/missing/tree.png",
                         "text:DIR/missing/tree.txt", "no-such-driver"):
            with self.subTest(graphics=graphics):
                picture = graphics_run(b"add 4\r\nLKP\r\npaint\r\nadd 5\r\n", graphics)
                done = picture.run()
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, GRAPHICS_ERROR)
                self.assertEqual(picture.results(), b"ok\r\n4 \r\n")

    def test_terminal_driver_needs_a_terminal(self):
        for graphics in ("terminal", "text"):
            with self.subTest(graphics=graphics):
                picture = graphics_run(b"add 4\r\npaint\r\n", graphics)
                done = picture.run()
                self.assertEqual((done.returncode, done.stdout), (1, GRAPHICS_ERROR))
                self.assertIn(b"standard output is not a terminal\r\n", done.stderr)

    def test_automatic_choice_without_display_or_terminal(self):
        picture = graphics_run(b"add 4\r\npaint\r\n", "auto")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["BSTBENCH_GRAPHICS"] = "auto"
        done = subprocess.run([PROGRAM, picture.script, picture.result], input=b"\n",
                              capture_output=True, env=env, timeout=60)
        self.assertEqual((done.returncode, done.stdout), (1, GRAPHICS_ERROR))
        self.assertEqual(picture.results(), b"ok\r\n")


if __name__ == "__main__":
    unittest.main()
