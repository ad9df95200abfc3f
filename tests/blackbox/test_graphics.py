"""The graphics drivers that need no display: the log file's life over a run, the PNG image
read back pixel by pixel, the pause that holds a script at "paint", and drivers that cannot
start."""
import decimal
import math
import os
import random
import select
import struct
import subprocess
import tempfile
import time
import unittest
import zlib

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
GRAPHICS_ERROR = b"BGI Error: Graphics not initialized (use InitGraph)\r\n"

# The worked example: 50, 30, 70 and 20 added in this order. Each node: centre, radii, and
# the point its edge starts from (its parent's bottom point), None for the root.
WORKED_SCRIPT = b"add 50\r\nadd 30\r\nadd 70\r\nadd 20\r\npaint\r\n"
WORKED_NODES = [
    # value, centre, radii, edge from, edge to
    ("50", (375, 67), (38, 33), None, None),
    ("30", (225, 200), (38, 33), (375, 100), (225, 167)),
    ("20", (75, 333), (38, 33), (225, 233), (75, 300)),
    ("70", (525, 200), (38, 33), (375, 100), (525, 167)),
]
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def read_png(path):
    """The pixels of an 8-bit RGB or palette PNG as rows of (r, g, b) tuples."""
    with open(path, "rb") as f:
        return read_png_bytes(f.read())


def read_png_bytes(data):
    """The pixels of the PNG image `data`, as read_png gives them."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    position, idat, palette = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour_type in (2, 3)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    channels = 3 if colour_type == 2 else 1
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + pred) & 0xFF
        previous = line
        if colour_type == 2:
            rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        else:
            rows.append([palette[line[x]] for x in range(width)])
    return rows


def unlit_pixels(screen, rendering, text_cells):
    """How many pixels `screen` (rows of (r, g, b)) draws outside the 8 by 8 cells of its texts
    (left, top, characters), and those of them with no lit pixel of `rendering` within one
    pixel: the texts differ by font, the lines and outlines must not."""
    in_text = lambda x, y: any(left <= x < left + 8 * n and top <= y < top + 8
                               for left, top, n in text_cells)
    height, width = len(rendering), len(rendering[0])
    lit = lambda x, y: 0 <= x < width and 0 <= y < height and max(rendering[y][x]) >= 128
    drawn, missed = 0, []
    for y, row in enumerate(screen):
        for x, colour in enumerate(row):
            if colour == BLACK or in_text(x, y):
                continue
            drawn += 1
            if not any(lit(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                missed.append((x, y))
    return drawn, missed


def near_segment(x, y, a, b, slack=1.0):
    (ax, ay), (bx, by) = a, b
    length2 = (bx - ax) ** 2 + (by - ay) ** 2
    t = 0 if length2 == 0 else max(0, min(1, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2))
    return math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) <= slack


def near_outline(x, y, centre, radii, slack=1.0):
    (cx, cy), (rx, ry) = centre, radii
    scale = math.hypot((x - cx) / rx, (y - cy) / ry)
    return abs(scale - 1) * min(rx, ry) <= slack


def check_worked_example_picture(test, pixels):
    """The ellipses, values and edges of the worked example stand where its log says, and
    nothing else is drawn."""
    test.assertEqual((len(pixels[0]), len(pixels)), (640, 480))
    for value, (cx, cy), (rx, ry), start, end in WORKED_NODES:
        for x, y in ((cx + rx, cy), (cx - rx, cy), (cx, cy - ry), (cx, cy + ry)):
            test.assertEqual(pixels[y][x], WHITE, f"outline of {value} at {(x, y)}")
        # Not filled: inside the outline, left of the value, and just outside it.
        test.assertEqual(pixels[cy][cx - rx + 4], BLACK, f"inside {value}")
        test.assertEqual(pixels[cy][cx + rx + 2], BLACK, f"outside {value}")
        # The value's cells start at the centre: lit pixels there, none in the cell before.
        cells = [pixels[y][x] for y in range(cy, cy + 8) for x in range(cx, cx + 8 * len(value))]
        test.assertIn(WHITE, cells, f"text {value}")
        before = [pixels[y][x] for y in range(cy, cy + 8) for x in range(cx - 8, cx)]
        test.assertNotIn(WHITE, before, f"nothing left of text {value}")
        if start is not None:
            for t in (0.2, 0.5, 0.8):
                x = round(start[0] + t * (end[0] - start[0]))
                y = round(start[1] + t * (end[1] - start[1]))
                lit = [pixels[y + dy][x + dx] == WHITE for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                test.assertTrue(any(lit), f"edge to {value} near {(x, y)}")
    stray = []
    for y, row in enumerate(pixels):
        for x, colour in enumerate(row):
            if colour == BLACK:
                continue
            if colour != WHITE:
                stray.append((x, y, colour))
                continue
            explained = False
            for value, centre, radii, start, end in WORKED_NODES:
                in_text = centre[0] <= x < centre[0] + 8 * len(value) and centre[1] <= y < centre[1] + 8
                if in_text or near_outline(x, y, centre, radii) or (
                        start is not None and near_segment(x, y, start, end)):
                    explained = True
                    break
            if not explained:
                stray.append((x, y, colour))
    test.assertEqual(stray[:10], [], "pixels that no operation drew")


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


class graphics_run:
    """A script run in a fresh folder with a chosen driver."""

    def __init__(self, script, graphics, stdin=b"\n"):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name
        self.script = os.path.join(self.dir, "script.txt")
        self.result = os.path.join(self.dir, "result.txt")
        with open(self.script, "wb") as f:
            f.write(script)
        self.graphics = graphics.replace("DIR", self.dir)
        self.stdin = stdin

    def __del__(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def run(self):
        env = dict(os.environ, BSTBENCH_GRAPHICS=self.graphics)
        done = subprocess.run([PROGRAM, self.script, self.result], input=self.stdin,
                              capture_output=True, env=env, timeout=60, cwd=self.dir)
        return done

    def results(self):
        with open(self.result, "rb") as f:
            return f.read()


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

    NOTE = b"bstbench: the picture is in %s; press Enter to go on\r\n"

    def paint_twice_at_a_terminal(self, graphics, name):
        picture = graphics_run(b"add 1\r\npaint\r\nadd 2\r\npaint\r\n", graphics)
        master, slave = os.openpty()
        env = dict(os.environ, BSTBENCH_GRAPHICS=picture.graphics)
        process = subprocess.Popen([PROGRAM, picture.script, picture.result], stdin=slave,
                                   stderr=subprocess.PIPE, env=env, process_group=0)
        os.close(slave)
        target = picture.path(name)
        try:
            note = b""
            deadline = time.monotonic() + 20
            while not note.endswith(b"\r\n") and time.monotonic() < deadline:
                if select.select([process.stderr], [], [], 0.1)[0]:
                    note += os.read(process.stderr.fileno(), 4096)
            self.assertEqual(note, self.NOTE % target.encode())
            self.assertIsNone(process.poll(), "the program did not wait for Enter")
            with open(target, "rb") as f:
                first = f.read()
            for _ in range(2):
                time.sleep(0.2)
                os.write(master, b"\r")
            self.assertEqual(process.wait(timeout=20), 0)
            rest = process.stderr.read()
        finally:
            if process.poll() is None:
                process.kill()
            process.stderr.close()
            os.close(master)
        self.assertEqual(rest, b"", "the note is given once per run")
        self.assertEqual(picture.results(), b"ok\r\n" * 4)
        return first, picture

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
