"""Script mode reads the next lines' memory ahead on a large tree of many values: only hints,
so every result line, text and stop stays as without it. A line that stops the run ("paint"
with no graphics) stops it at exactly that line, with every result line before it written,
wherever it lies: among the first lines, after many (far more than the lines read ahead), in
the last lines of a buffer or of the script; and the results of a large script are those of
the plain tree."""
import os
import random
import subprocess
import tempfile
import unittest

from tree_model import preorder

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
STOP_TEXT = b"BGI Error: Graphics not initialized (use InitGraph)\r\n"
# Enough nodes of enough values that the program reads ahead from about line 33,000 on.
ADDS = 40_000


def run_script(test, lines):
    """Runs `lines` (CR LF ends) with no graphics; the exit code, stdout and result lines."""
    folder = tempfile.TemporaryDirectory()
    test.addCleanup(folder.cleanup)
    script = os.path.join(folder.name, "script.txt")
    result = os.path.join(folder.name, "result.txt")
    with open(script, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in lines))
    run = subprocess.run([PROGRAM, script, result], capture_output=True, timeout=120,
                         env=dict(os.environ, BSTBENCH_GRAPHICS="none"))
    with open(result, "rb") as f:
        return run.returncode, run.stdout, f.read()


def random_adds(seed, count=ADDS):
    rng = random.Random(seed)
    return [rng.randint(-32768, 32767) for _ in range(count)]


class StopAtTheLine(unittest.TestCase):
    def test_a_stop_anywhere_keeps_every_line_before_it(self):
        values = random_adds(33)
        adds = [b"add %d" % v for v in values]
        # After the stop come lines that the read-ahead scans but that never run.
        after = [b"add 5", b"del %d" % values[-1], b"find 5", b"KLP", b"add -32768"] * 8
        # Line numbers (from 1) of the stopping line: among the first lines (a "paint" of the
        # empty tree draws nothing and goes on), right after the reading ahead begins (at line
        # 32,769, when the tree holds 32,768 nodes), far past it, and among the last lines,
        # which the scan reaches before the reader.
        for stop_line in (2, 3, 17, 32_770, 32_780, 37_123, ADDS - 5, ADDS, ADDS + 1):
            with self.subTest(stop_line=stop_line):
                lines = adds[:stop_line - 1] + [b"paint"] + adds[stop_line - 1:] + after
                code, stdout, result = run_script(self, lines)
                self.assertEqual(code, 1)
                self.assertEqual(stdout, STOP_TEXT)
                self.assertEqual(result, b"ok\r\n" * (stop_line - 1))

    def test_the_last_line_of_the_script_stops_after_every_other(self):
        adds = [b"add %d" % v for v in random_adds(34)]
        code, stdout, result = run_script(self, adds + [b"paint"])
        self.assertEqual((code, stdout), (1, STOP_TEXT))
        self.assertEqual(result, b"ok\r\n" * ADDS)


class SameResults(unittest.TestCase):
    def test_adds_dels_finds_and_listings_of_a_large_tree(self):
        """40,000 random adds with lines that run nothing among them, then finds, deletions of
        absent values and of leaves just added, and both listings, against the plain tree of
        the model."""
        values = random_adds(35)
        lines = [b"add %d" % v for v in values]
        # Lines that run nothing, which the scan must pass as the reader does.
        lines[20_000:20_000] = [b"# add 1", b"ADD 9", b" add 4", b"addd 5", b"del5", b""]
        held = set(values)
        rng = random.Random(36)
        probes = [rng.randint(-32768, 32767) for _ in range(3000)]
        absent = [v for v in range(-32768, 32768) if v not in held]
        leaves = rng.sample(absent, 500)
        gone = rng.sample([v for v in absent if v not in leaves], 500)
        lines += [b"find %d" % v for v in probes]
        for leaf, never in zip(leaves, gone):
            lines += [b"add %d" % leaf, b"del %d" % never, b"del %d" % leaf]
        lines += [b"LKP", b"KLP"]
        code, stdout, result = run_script(self, lines)
        self.assertEqual((code, stdout), (0, b""))
        expected = [b"ok"] * len(values)
        expected += [b"ok" if v in held else b"no" for v in probes]
        expected += [b"ok", b"error", b"ok"] * len(leaves)
        expected.append(b"".join(b"%d " % v for v in sorted(values)))
        expected.append(b"".join(b"%d " % node.value for node in preorder(values)))
        self.assertEqual(result.split(b"\r\n"), expected + [b""])


if __name__ == "__main__":
    unittest.main()
