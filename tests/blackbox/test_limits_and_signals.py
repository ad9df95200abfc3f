"""Ends that come from outside the script: a file-size limit, and the signals whose default
would end the program at once. Each keeps every result line already made, ends the page and
the GIF after their last whole frame, and exits with its own code: 101 for a write that found
no room (as a full disk gives), 128 and the signal's number for a signal."""
import json
import os
import random
import re
import resource
import signal
import subprocess
import tempfile
import time
import unittest

from process_state import POLLING, wait_until_sleeping_in

PROGRAM = os.path.abspath(os.environ.get("BSTBENCH", "bstbench"))
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
# Long enough for a slow machine, short enough that a hang fails the test instead of CI.
PROMPT = 60
FRAME_START = b'<script type="application/json" class="frame-data">'
FRAME = re.compile(re.escape(FRAME_START) + rb'(\{[^\n]*\})</script>\n')
PAGE_END = b"</body>\n</html>\n"
STOP_101 = re.compile(rb"\ARuntime error 101 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n\Z")
# The file-size limits the shell's `ulimit -f` sets, in its blocks of 1,024 bytes.
LIMIT_BLOCKS = (1, 100, 1000)
BLOCK = 1024
# Frames at each paint only, or a frame after every command as well.
FRAME_SETTINGS = ("paints", "steps")
# The signals sent from outside whose default ends a process, besides SIGINT (Ctrl-Break) and
# SIGQUIT, which have tests of their own.
ENDING_SIGNALS = [signal.SIGUSR1, signal.SIGALRM, signal.SIGHUP, signal.SIGTERM, signal.SIGUSR2,
                  signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO, signal.SIGXCPU, signal.SIGPWR,
                  signal.SIGRTMIN, signal.SIGRTMIN + 5, signal.SIGRTMAX]


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def crlf(lines):
    return b"".join(line + b"\r\n" for line in lines)


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return "SIGRTMIN+%d" % (number - signal.SIGRTMIN)


def page_parts(page):
    """The opening of a page, its frames (each block as written) and what follows the last one;
    an AssertionError when a frame is not whole."""
    first = page.find(FRAME_START)
    opening = page if first < 0 else page[:first]
    frames, position = [], len(opening)
    while (match := FRAME.match(page, position)) is not None:
        json.loads(match.group(1))
        frames.append(match.group(0))
        position = match.end()
    return opening, frames, page[position:]


def assert_whole_page(test, page, opening):
    """The page is a whole document: its opening, whole frames, then its closing tags."""
    start, frames, rest = page_parts(page)
    test.assertEqual(start, opening, "the page's opening was changed")
    test.assertEqual(rest, PAGE_END, "the page does not end after its last whole frame")
    return frames


def gif_parts(data):
    """Where a GIF holds whole parts, found without decoding its pictures: the end of its header
    (the screen, the palette and the extension that makes it loop) and of each frame, and where
    its trailer stands (None when it has none)."""
    flags, position = data[10], 13
    if flags & 0x80:
        position += 3 * (2 << (flags & 7))

    def skip_sub_blocks(at):
        while data[at] != 0:
            at += 1 + data[at]
        return at + 1

    ends = []
    while position < len(data):
        kind = data[position]
        if kind == 0x3B:
            return ends, position
        if kind == 0x21:
            label = data[position + 1]
            position = skip_sub_blocks(position + 2)
            if label == 0xFF:
                ends.append(position)
        elif kind == 0x2C:
            position = skip_sub_blocks(position + 11)
            ends.append(position)
        else:
            raise AssertionError(f"an unknown GIF block {kind:#x} at {position}")
    return ends, None


def assert_whole_gif(test, gif, reference):
    """The GIF holds the first frames of `reference` whole, then its trailer."""
    test.assertEqual(gif[-1:], b";", "the GIF has no trailer")
    ends, trailer = gif_parts(reference)
    test.assertIn(len(gif) - 1, ends, "the GIF's trailer does not follow a whole part")
    test.assertEqual(gif[:-1], reference[:len(gif) - 1], "the GIF's frames are not the run's")


class work_folder:
    """A fresh folder with the script in it, removed by `add_cleanup` (a test's addCleanup, or a
    class's addClassCleanup)."""

    def __init__(self, add_cleanup, script):
        self.folder = tempfile.TemporaryDirectory()
        add_cleanup(self.folder.cleanup)
        self.script = self.path("script.txt")
        self.result = self.path("result.txt")
        self.page = self.path("run.html")
        self.gif = self.path("run.gif")
        with open(self.script, "wb") as f:
            f.write(script)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def env(self, frames):
        return dict(os.environ, BSTBENCH_GRAPHICS=f"html:{self.page},gif:{self.gif}",
                    BSTBENCH_FRAMES=frames)

    def run(self, frames, limit_bytes=None, stdin=b""):
        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit_bytes, limit_bytes))

        for name in (self.result, self.page, self.gif):
            if os.path.exists(name):
                os.remove(name)
        return subprocess.run([PROGRAM, self.script, self.result], input=stdin,
                              capture_output=True, env=self.env(frames), timeout=PROMPT,
                              preexec_fn=limit if limit_bytes else None)


def page_opening(add_cleanup):
    """The opening of every page (the same for every run), from a run of one paint."""
    work = work_folder(add_cleanup, b"add 1\r\npaint\r\n")
    work.run("paints")
    return page_parts(read_file(work.page))[0]


class FileSizeLimit(unittest.TestCase):
    """A file that reaches the size limit stops the run as a full disk does."""

    # 200 values and then more than 1,000 blocks of listings: the result file reaches every
    # limit; the page and the GIF reach some of them first, with steps most.
    VALUES = random.Random(29).sample(range(-30000, 30000), 200)
    SCRIPT = crlf([b"add %d" % v for v in VALUES] + [b"paint"] + [b"LKP"] * 1000)

    def test_exits_101_with_every_line_that_fitted_and_whole_pictures(self):
        opening = page_opening(self.addCleanup)
        work = work_folder(self.addCleanup, self.SCRIPT)
        for frames in FRAME_SETTINGS:
            done = work.run(frames)
            self.assertEqual(done.returncode, 0, done.stderr)
            results, page, gif = (read_file(p) for p in (work.result, work.page, work.gif))
            reference_frames = assert_whole_page(self, page, opening)
            self.assertGreater(len(results), LIMIT_BLOCKS[-1] * BLOCK)
            for blocks in LIMIT_BLOCKS:
                limit = blocks * BLOCK
                with self.subTest(frames=frames, blocks=blocks):
                    done = work.run(frames, limit)
                    self.assertEqual(done.returncode, 101, done.stderr)
                    self.assertRegex(done.stdout, STOP_101)
                    reason = b"bstbench: cannot write to the result file %s: File too large\r\n"
                    self.assertIn(reason % work.result.encode(), done.stderr)
                    # Every result line up to the limit, as far as the last one fitted.
                    self.assertEqual(read_file(work.result), results[:limit])
                    if len(opening) + len(PAGE_END) > limit:
                        # Not even the page's opening fits: that much is told, and a page that
                        # never held a whole frame is not left (nor is the GIF).
                        self.assertIn(b"bstbench: graphics page %s could not be written\r\n" %
                                      work.page.encode(), done.stderr)
                        self.assertFalse(os.path.exists(work.page))
                        self.assertFalse(os.path.exists(work.gif))
                        continue
                    limited_page = read_file(work.page)
                    self.assertLessEqual(len(limited_page), limit)
                    kept = assert_whole_page(self, limited_page, opening)
                    self.assertEqual(kept, reference_frames[:len(kept)])
                    self.assertTrue(kept)
                    assert_whole_gif(self, read_file(work.gif), gif)


class long_run:
    """The program started on a script with the page and the GIF, standard input a pipe."""

    def __init__(self, test, script, frames, before_start=None):
        self.test = test
        self.work = work_folder(test.addCleanup, script)
        self.process = subprocess.Popen([PROGRAM, self.work.script, self.work.result],
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, env=self.work.env(frames),
                                        preexec_fn=before_start)
        test.addCleanup(self.close)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdin.close()
        self.process.stderr.close()

    def wait_for(self, ready, what):
        deadline = time.monotonic() + PROMPT
        while not ready():
            self.test.assertIsNone(self.process.poll(), f"the program ended before {what}")
            self.test.assertLess(time.monotonic(), deadline, f"{what} never came")
            time.sleep(0.005)

    def frames_written(self):
        if not os.path.exists(self.work.page):
            return 0
        return read_file(self.work.page).count(FRAME_START)

    def end_with(self, number):
        self.process.send_signal(number)
        return self.process.wait(timeout=PROMPT)


class EndingSignals(unittest.TestCase):
    """A signal from outside ends the run at the next safe point, as SIGTERM does."""

    THREE_PAINTS = crlf([b"add 50", b"paint", b"add 30", b"paint", b"add 70", b"paint", b"LKP"])

    @classmethod
    def setUpClass(cls):
        cls.opening = page_opening(cls.addClassCleanup)
        cls.references = {}
        for frames in FRAME_SETTINGS:
            work = work_folder(cls.addClassCleanup, cls.THREE_PAINTS)
            done = work.run(frames, stdin=b"\n\n\n")
            assert done.returncode == 0, done.stderr
            cls.references[frames] = tuple(read_file(p) for p in (work.result, work.page,
                                                                  work.gif))

    def test_in_the_pause_of_a_paint(self):
        for frames in FRAME_SETTINGS:
            results, page, gif = self.references[frames]
            for number in ENDING_SIGNALS:
                with self.subTest(frames=frames, signal=signal_name(number)):
                    run = long_run(self, self.THREE_PAINTS, frames)
                    run.process.stdin.write(b"\n\n")
                    run.process.stdin.flush()
                    # At the third paint, which waits for Enter: every frame but the listing's.
                    opening, every_frame, _ = page_parts(page)
                    shown = every_frame if frames == "paints" else every_frame[:-1]
                    run.wait_for(lambda: run.frames_written() == len(shown), "the third paint")
                    wait_until_sleeping_in(run.process.pid, POLLING + ("read",), "Enter")
                    self.assertEqual(run.end_with(number), 128 + number)
                    # Every result line before the paint's own, which comes after its pause.
                    self.assertEqual(read_file(run.work.result), results[:results.rindex(b"ok")])
                    self.assertEqual(read_file(run.work.page),
                                     opening + b"".join(shown) + PAGE_END)
                    ends, trailer = gif_parts(gif)
                    self.assertEqual(read_file(run.work.gif), gif[:ends[len(shown)]] + b";")
                    run.close()

    def test_during_a_long_script(self):
        total = 300_000 if SANITIZED else 3_000_000
        script = crlf([b"add 50", b"paint", b"add 30", b"paint"] +
                      [b"add %d" % (i * 7919 % 65536 - 32768) for i in range(total)])
        for frames in FRAME_SETTINGS:
            for number in (signal.SIGUSR1, signal.SIGALRM, signal.SIGHUP, signal.SIGTERM,
                           signal.SIGRTMIN + 2):
                with self.subTest(frames=frames, signal=signal_name(number)):
                    run = long_run(self, script, frames)
                    run.process.stdin.write(b"\n\n")
                    run.process.stdin.close()
                    if frames == "paints":
                        # The first block of result lines reached the file: far past the paints.
                        run.wait_for(lambda: os.path.exists(run.work.result) and
                                     os.path.getsize(run.work.result) > 0, "a result line")
                    else:
                        run.wait_for(lambda: run.frames_written() >= 20, "the twentieth frame")
                    self.assertEqual(run.end_with(number), 128 + number)
                    results = read_file(run.work.result)
                    lines = len(results) // 4
                    self.assertEqual(results, b"ok\r\n" * lines, "only whole lines")
                    self.assertLess(lines, total + 4)
                    kept = assert_whole_page(self, read_file(run.work.page), self.opening)
                    # Every command that ran made its result line, and with steps its frame.
                    self.assertEqual(len(kept), lines if frames == "steps" else 2)
                    gif = read_file(run.work.gif)
                    self.assertEqual(gif[-1:], b";")
                    ends, trailer = gif_parts(gif)
                    self.assertEqual(trailer, len(gif) - 1)
                    self.assertEqual(len(ends) - 1, len(kept))  # the header, then the frames

    def test_a_signal_ignored_from_the_start_stays_ignored(self):
        def ignore_user_signal():
            signal.signal(signal.SIGUSR1, signal.SIG_IGN)

        run = long_run(self, self.THREE_PAINTS, "paints", before_start=ignore_user_signal)
        run.wait_for(lambda: run.frames_written() >= 1, "the first paint")
        wait_until_sleeping_in(run.process.pid, POLLING + ("read",), "Enter")
        run.process.send_signal(signal.SIGUSR1)
        run.process.stdin.write(b"\n\n\n")
        run.process.stdin.close()
        self.assertEqual(run.process.wait(timeout=PROMPT), 0)
        results, page, gif = self.references["paints"]
        self.assertEqual(read_file(run.work.result), results)
        self.assertEqual(read_file(run.work.page), page)


if __name__ == "__main__":
    unittest.main()
