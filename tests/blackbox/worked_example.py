"""The worked example that many suites draw, and where its picture stands pixel by pixel."""
import math

from picture_files import BLACK, WHITE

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
