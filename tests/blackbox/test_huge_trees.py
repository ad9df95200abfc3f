"""Huge and deep trees: every operation, paint and clear included, on a chain of 65,535 nodes
and on 100,000 repeated values; the measures of a chain of 2,000,000 equal values through
deletions and adds; a random tree of ten million nodes listed, measured and
cleared, with memory that grows with the nodes alone.

The sanitizer build runs the random tree with a tenth of the nodes: it is many times slower."""
import array
import collections
import os
import random
import subprocess
import tempfile
import unittest

from peak_memory import measured_process

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
RANDOM_NODES = 1_000_000 if SANITIZED else 10_000_000
# The store's own record is 20 bytes; its blocks come in chunks of 65,536, and a pre-order
# walk needs about 2 bytes a node while it runs. The sanitizers' shadow memory adds an eighth.
MAX_BYTES_PER_NODE = 32 if SANITIZED else 26
ADD_LINES = [b"add %d\r\n" % (key - 32768) for key in range(65536)]


def listing(values):
    return b"".join(b"%d " % v for v in values)


class tree_run:
    """One script run with the graphics log driver; Enter answers every pause of "paint".
    Keeps the result lines, the log's entries and the run's peak resident memory (KB)."""

    def __init__(self, test, script):
        folder = tempfile.TemporaryDirectory()
        test.addCleanup(folder.cleanup)
        script_path = os.path.join(folder.name, "script.txt")
        result_path = os.path.join(folder.name, "result.txt")
        log_path = os.path.join(folder.name, "graphics.log")
        with open(script_path, "wb") as f:
            f.write(script)
        env = dict(os.environ, BSTBENCH_GRAPHICS="log:" + log_path)
        if SANITIZED:
            # Freed memory waits in the sanitizer's quarantine instead of going back: without
            # it a tree built after a clear reuses the memory as in the optimised build.
            env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                         "quarantine_size_mb=0"]))
        with tempfile.TemporaryFile() as answers, tempfile.TemporaryFile() as out:
            answers.write(b"\n" * 16)
            answers.seek(0)
            measured = measured_process([PROGRAM, script_path, result_path], stdin=answers,
                                        stdout=out, stderr=subprocess.DEVNULL, env=env)
            self.code = measured.wait(timeout=600)
            out.seek(0)
            self.stdout = out.read()
        self.peak_kb = measured.peak_kb
        with open(result_path, "rb") as f:
            self.lines = f.read().split(b"\r\n")
        self.log = []
        if os.path.exists(log_path):
            with open(log_path, "rb") as f:
                self.log = f.read().split(b"\n")


def log_counts(log):
    return collections.Counter(entry.split(b" ")[0] for entry in log if entry)


class DeepChains(unittest.TestCase):
    """Every keyword on chains deeper than any stack would allow a recursion per level."""

    def run_chain(self, values, deleted):
        """Builds a chain from `values` (in that order) and runs every keyword on it."""
        n = len(values)
        script = b"".join(b"add %d\r\n" % v for v in values)
        script += (b"deep\r\nlevel 0\r\nlevel 32767\r\nlevel -1\r\n"
                   b"find %d\r\nfind %d\r\nLKP\r\nKLP\r\npaint\r\n" % (values[-1], values[0]))
        script += b"".join(b"del %d\r\n" % v for v in deleted)
        script += b"deep\r\nLKP\r\npaint\r\nclear\r\ndeep\r\nLKP\r\nfind %d\r\n" % values[0]
        run = tree_run(self, script)
        self.assertEqual(run.code, 0, run.stdout)
        lines = run.lines
        self.assertEqual(lines[:n], [b"ok"] * n)
        measures = lines[n:n + 6]
        # Levels of a chain hold one node each; level 32767 lies inside both chains.
        self.assertEqual(measures, [b"%d" % n, b"1", b"1", b"0", b"ok", b"ok"])
        in_order = sorted(values)
        self.assertEqual(lines[n + 6], listing(in_order))
        self.assertEqual(lines[n + 7], listing(values), "a chain's pre-order is its insertion")
        self.assertEqual(lines[n + 8], b"ok")
        after = n + 9 + len(deleted)
        self.assertEqual(lines[n + 9:after], [b"ok"] * len(deleted))
        left = list(in_order)
        for v in deleted:
            left.remove(v)
        self.assertEqual(lines[after:after + 7],
                         [b"%d" % len(left), listing(left), b"ok", b"ok", b"0", b"", b"no"])
        counts = log_counts(run.log)
        # Two pictures: every node an ellipse and a text, every link a line.
        self.assertEqual(counts[b"start_graphics"], 2)
        self.assertEqual(counts[b"ellipse"], n + len(left))
        self.assertEqual(counts[b"line_to"], n - 1 + len(left) - 1)

    def test_ascending_chain_of_65535(self):
        values = list(range(-32767, 32768))
        # The deepest node, the root, one in the middle.
        self.run_chain(values, deleted=[32767, -32767, 0])

    def test_descending_chain_of_65535(self):
        values = list(range(32767, -32768, -1))
        self.run_chain(values, deleted=[-32767, 32767, 0])

    def test_100000_repeated_values(self):
        n = 100_000
        script = (b"add 5\r\n" * n + b"deep\r\nlevel 32767\r\nfind 5\r\nfind 4\r\nKLP\r\n"
                  b"paint\r\n" + b"del 5\r\n" * (n // 2) + b"deep\r\nLKP\r\nclear\r\nLKP\r\n")
        run = tree_run(self, script)
        self.assertEqual(run.code, 0, run.stdout)
        lines = run.lines
        self.assertEqual(lines[:n], [b"ok"] * n)
        self.assertEqual(lines[n:n + 5], [b"%d" % n, b"1", b"ok", b"no", b"5 " * n])
        end = n + 6 + n // 2
        self.assertEqual(lines[n + 5:end], [b"ok"] * (n // 2 + 1))
        self.assertEqual(lines[end:end + 5], [b"%d" % (n // 2), b"5 " * (n // 2), b"ok", b"", b""])
        counts = log_counts(run.log)
        self.assertEqual(counts[b"ellipse"], n)
        self.assertEqual(counts[b"line_to"], n - 1)

    def test_levels_of_a_chain_of_2000000(self):
        # Far deeper than 16 bits of levels. Deleting the top lifts the whole chain; the node
        # added below its bottom and deleted again grows and shrinks the height.
        n = 2_000_000
        script = (b"add 5\r\n" * n + b"deep\r\nlevel 32767\r\ndel 5\r\ndel 5\r\ndeep\r\n"
                  b"add 4\r\ndeep\r\nlevel 0\r\nfind 4\r\ndel 4\r\ndeep\r\nlevel -1\r\n"
                  b"clear\r\ndeep\r\nlevel 0\r\n")
        run = tree_run(self, script)
        self.assertEqual(run.code, 0, run.stdout)
        self.assertEqual(run.lines[:n], [b"ok"] * n)
        self.assertEqual(run.lines[n:], [b"%d" % n, b"1", b"ok", b"ok", b"%d" % (n - 2), b"ok",
                                         b"%d" % (n - 1), b"1", b"ok", b"ok", b"%d" % (n - 2),
                                         b"0", b"ok", b"0", b"0", b""])


class RandomTree(unittest.TestCase):
    def test_listed_measured_and_cleared(self):
        n = RANDOM_NODES
        generator = random.Random(20260101)
        keys = array.array("H", generator.randbytes(2 * n))
        adds = b"".join(map(ADD_LINES.__getitem__, keys))
        levels = 400  # far more than a random tree of these sizes is deep
        measures = b"deep\r\n" + b"".join(b"level %d\r\n" % k for k in range(levels))
        # Cleared and built again: the second tree reuses what the first gave back.
        script = (adds + measures + b"LKP\r\nKLP\r\nclear\r\ndeep\r\nLKP\r\n" + adds +
                  b"deep\r\nclear\r\n")
        del adds
        baseline_kb = tree_run(self, b"add 1\r\nLKP\r\nclear\r\n").peak_kb
        run = tree_run(self, script)
        del script
        self.assertEqual(run.code, 0, run.stdout)
        lines = run.lines
        self.assertEqual(lines[:n], [b"ok"] * n)
        depth = int(lines[n])
        counts = [int(c) for c in lines[n + 1:n + 1 + levels]]
        self.assertLess(depth, levels)
        self.assertEqual(counts[0], 1)
        self.assertEqual(sum(counts), n, "every node lies on one level")
        self.assertTrue(all(counts[:depth]) and not any(counts[depth:]), counts)

        # Counted by key (the value plus 32768), so that ascending keys are ascending values.
        per_key = collections.Counter(keys)
        at = n + 1 + levels
        self.assertEqual(lines[at], b"".join(b"%d " % (k - 32768) * per_key[k]
                                             for k in range(65536)))
        pre_order = lines[at + 1].split(b" ")
        self.assertEqual(pre_order[0], b"%d" % (keys[0] - 32768), "the root comes first")
        self.assertEqual(pre_order[-1], b"")
        self.assertEqual(collections.Counter(pre_order[:-1]),
                         {b"%d" % (k - 32768): c for k, c in per_key.items()})
        self.assertEqual(lines[at + 2:at + 5], [b"ok", b"0", b""])
        self.assertEqual(lines[at + 5:at + 5 + n], [b"ok"] * n)
        self.assertEqual(lines[at + 5 + n:], [b"%d" % depth, b"ok", b""])
        bytes_per_node = (run.peak_kb - baseline_kb) * 1024 / n
        self.assertLess(bytes_per_node, MAX_BYTES_PER_NODE,
                        f"peak {run.peak_kb} KB, {baseline_kb} KB for a single node")


if __name__ == "__main__":
    unittest.main()
