"""Input of any kind: NUL bytes, bytes of 128 and above, a line of 100 MB, millions of empty
lines, numbers of thousands of digits, in scripts and at the console. Each gives its plain
result, and the memory used does not grow with the line or the file.

The big inputs are made at test time in a temporary folder."""
import itertools
import os
import subprocess
import tempfile
import threading
import unittest

from peak_memory import measured_process

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
# How far the peak resident memory of a run on a huge input may lie above that of a run on a
# tiny one. The inputs are a hundred times larger than this.
ALLOWED_GROWTH_KB = 8 * 1024
MEGABYTE = 1 << 20


def write_chunks(path, pieces):
    """Writes the byte strings that `pieces` yields, so that no huge string is ever built."""
    with open(path, "wb") as f:
        for piece in pieces:
            f.write(piece)


def repeated(block, total):
    """`block` repeated to `total` bytes, in pieces of about one megabyte."""
    piece = block * max(1, MEGABYTE // len(block))
    left = total
    while left > 0:
        yield piece[:left]
        left -= len(piece)


class measured_run:
    """The program run once, with its exit code, output and peak resident memory (in KB).
    Standard input is a pipe fed from `stdin_pieces` by a thread."""

    def __init__(self, args, stdin_pieces=(), cwd=None):
        env = dict(os.environ, BSTBENCH_GRAPHICS="none")
        with tempfile.TemporaryFile() as out:
            measured = measured_process([PROGRAM] + args, stdin=subprocess.PIPE, stdout=out,
                                        stderr=subprocess.DEVNULL, env=env, cwd=cwd)
            process = measured.process

            def feed():
                try:
                    for piece in stdin_pieces:
                        process.stdin.write(piece)
                except BrokenPipeError:
                    pass  # the program ended before reading everything
                finally:
                    try:
                        process.stdin.close()
                    except BrokenPipeError:
                        pass

            feeder = threading.Thread(target=feed)
            feeder.start()
            self.code = measured.wait()
            feeder.join()
            out.seek(0)
            self.stdout = out.read()
        self.peak_kb = measured.peak_kb


class folder_test(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.script = os.path.join(self.folder, "script.txt")
        self.result = os.path.join(self.folder, "result.txt")

    def run_script(self, pieces):
        write_chunks(self.script, pieces)
        run = measured_run([self.script, self.result])
        with open(self.result, "rb") as f:
            run.result = f.read()
        return run

    def baseline_kb(self):
        return self.run_script([b"add 1\r\nLKP\r\n"]).peak_kb

    def assert_small_memory(self, run, baseline):
        self.assertLessEqual(run.peak_kb, baseline + ALLOWED_GROWTH_KB,
                             f"peak {run.peak_kb} KB against {baseline} KB for a tiny input")


class OddBytesInScripts(folder_test):
    def test_table(self):
        cases = [
            # NUL bytes are ordinary characters of a line.
            (b"add 5\0\r\nadd\x005\r\n\0\r\nLKP\r\n", b"ok\r\n0 \r\n"),
            (b"add 5\r\nLKP\0\r\nLKP\r\n", b"ok\r\n5 \r\n"),
            # Bytes of 128 and above: in a keyword it is no keyword, in a number no number.
            (b"add 3\x80\r\nadd\xff 4\r\n\xe4dd 5\r\nadd \xc3\xa97\r\nKLP\r\n",
             b"ok\r\nok\r\n0 0 \r\n"),
            (b"add 9\r\n\xff\xfe\xfd\r\nfind 9\r\n", b"ok\r\nok\r\n"),
            # Control bytes other than CR and Ctrl-Z are characters too, LF and tab included.
            (b"add\t5\r\nadd 6\x07\r\nadd 7\nadd 8\r\nLKP\r\n", b"ok\r\nok\r\n0 0 \r\n"),
        ]
        for script, expected in cases:
            with self.subTest(script=script):
                run = self.run_script([script])
                self.assertEqual(run.code, 0)
                self.assertEqual(run.result, expected)

    def test_numbers_of_many_digits(self):
        cases = [
            # Leading zeros may be as many as the 255 counted characters allow.
            (b"add " + b"0" * 240 + b"42", b"42 "),
            (b"add -" + b"0" * 249 + b"5", b"-5 "),
            (b"add $" + b"0" * 240 + b"1F", b"31 "),
            # A number that does not fit is 0, however long.
            (b"add " + b"9" * 251, b"0 "),
            (b"add " + b"1" * 5000, b"0 "),
            (b"add $" + b"f" * 5000, b"0 "),
            # Digits behind the 255th character do not count: 251 zeros, then a 7.
            (b"add " + b"0" * 251 + b"7", b"0 "),
        ]
        for line, listed in cases:
            with self.subTest(line=line[:12] + b"... %d bytes" % len(line)):
                run = self.run_script([line + b"\r\nLKP\r\n"])
                self.assertEqual(run.code, 0)
                self.assertEqual(run.result, b"ok\r\n" + listed + b"\r\n")


class HugeScripts(folder_test):
    def test_a_line_of_100_megabytes(self):
        baseline = self.baseline_kb()
        cases = [
            # No line end at all: the line runs to the end of the file.
            ("without a line end",
             itertools.chain([b"add 1\r\nadd 2"], repeated(b"9", 100 * MEGABYTE)),
             b"ok\r\nok\r\n"),
            # Line feeds alone do not end it; the line after its carriage return counts.
            ("of line feeds, then more lines",
             itertools.chain([b"add 2\r\nadd 3"], repeated(b"\n", 100 * MEGABYTE),
                             [b"\r\nLKP\r\n"]),
             b"ok\r\nok\r\n0 2 \r\n"),
        ]
        for name, pieces, expected in cases:
            with self.subTest(name):
                run = self.run_script(pieces)
                self.assertEqual(run.code, 0)
                self.assertEqual(run.result, expected)
                self.assert_small_memory(run, baseline)

    def test_millions_of_empty_lines(self):
        baseline = self.baseline_kb()
        cases = [
            ("CR LF", b"\r\n"),
            ("CR", b"\r"),
            ("blank", b" \r\n"),
            ("no keyword", b"x\r\n"),
        ]
        for name, line in cases:
            with self.subTest(name):
                pieces = itertools.chain([b"add 4\r\n"], repeated(line, 5_000_000 * len(line)),
                                         [b"KLP\r\n"])
                run = self.run_script(pieces)
                self.assertEqual(run.code, 0)
                self.assertEqual(run.result, b"ok\r\n4 \r\n")
                self.assert_small_memory(run, baseline)


class LongPaths(folder_test):
    def test_paths_are_used_whole(self):
        # Both paths run past 255 characters and their file names past 79.
        folder = os.path.join(self.folder, "d" * 100, "e" * 100)
        if len(folder) > 230:
            self.skipTest("the temporary folder's path is too long for the cut to fall in a name")
        os.makedirs(folder)
        script = os.path.join(folder, "s" * 150)
        result = os.path.join(folder, "r" * 150)
        self.assertGreater(len(result), 300)
        # Files that cut paths would name: they must stay as they are.
        cut = [result[:255], os.path.join(folder, "r" * 79), script[:255]]
        for path in cut:
            with open(path, "wb") as f:
                f.write(b"kept")
        with open(script, "wb") as f:
            f.write(b"add 3\r\nLKP\r\n")
        run = measured_run([script, result])
        self.assertEqual(run.code, 0)
        with open(result, "rb") as f:
            self.assertEqual(f.read(), b"ok\r\n3 \r\n")
        for path in cut:
            with open(path, "rb") as f:
                self.assertEqual(f.read(), b"kept", path)


class OddConsoleEntries(folder_test):
    """The same kinds of input piped into menu mode."""

    def menu(self, pieces):
        return measured_run([], pieces, cwd=self.folder)

    def listing(self, run):
        """What the list of menu entry 3 showed, between the clears of the screen."""
        after = run.stdout.split(b"action code:\r\n")
        return [part.split(b"1-dobavit")[0] for part in after[1:]]

    def test_entries(self):
        cases = [
            # NUL and other bytes below the blank end a number's run, the rest is discarded.
            (b"1\n5\x009\n3\n\n10\n", 0, b"5 "),
            # Only blanks and tabs are passed over: in front of the number they leave an empty
            # run, which is no number.
            (b"1\n\x00\x017\n", 106, None),
            (b"1\n \t7\n3\n\n10\n", 0, b"7 "),
            # A byte of 128 and above belongs to the run: no number.
            (b"1\n5\x80\n", 106, None),
            (b"\xc3\xa9\n", 106, None),
            # Only a run of 32 characters is read: 40 zeros and a 5 give 0, the rest goes.
            (b"1\n" + b"0" * 40 + b"5\n3\n\n10\n", 0, b"0 "),
            (b"1\n" + b"0" * 31 + b"5\n3\n\n10\n", 0, b"5 "),
            # Thousands of digits are a number out of range.
            (b"1\n" + b"1" * 5000 + b"\n", 106, None),
            (b"1" * 5000 + b"\n", 106, None),
        ]
        for entries, code, listed in cases:
            with self.subTest(entries=entries[:40]):
                run = self.menu([entries])
                self.assertEqual(run.code, code)
                if code == 106:
                    self.assertTrue(run.stdout.endswith(b"Runtime error 106 at 0000:0001.\r\n"))
                else:
                    self.assertIn(listed, self.listing(run)[1])

    def test_huge_entries(self):
        baseline = measured_run([], [b"10\n"]).peak_kb
        cases = [
            # A line of 100 MB: only its first 126 characters count, here all blanks, so the
            # number comes from the next line.
            ("a line of 100 MB", itertools.chain([b"1\n"], repeated(b" ", 100 * MEGABYTE),
                                                 [b"5\n7\n3\n\n10\n"]), b"7 "),
            # Millions of empty lines before a number are passed over.
            ("millions of empty lines", itertools.chain(
                [b"1\n"], repeated(b"\n", 5_000_000), repeated(b"\r\n", 10_000_000),
                [b"8\n3\n\n10\n"]), b"8 "),
        ]
        for name, pieces, listed in cases:
            with self.subTest(name):
                run = self.menu(pieces)
                self.assertEqual(run.code, 0)
                screens = self.listing(run)
                self.assertEqual(len(screens), 3, "one menu per action")
                self.assertTrue(screens[1].startswith(listed), screens[1][:40])
                self.assert_small_memory(run, baseline)


if __name__ == "__main__":
    unittest.main()
