"""What step frames may write: no byte of the script that a terminal or a viewer would act on
reaches a picture file raw, captions tell the command as it ran beside the line as written, and
a long run writes frames up to its bound (BSTBENCH_FRAMES_LIMIT), then one note, with the page
still complete."""
import json
import os
import re
import subprocess
import unittest

from program_runs import GIF_MODULE, MODULE, PROGRAM, graphics_run

CONTROL = set(range(0x20)) | {0x7F}
CTRL_Z = 0x1A  # ends the script where it stands, so it goes on the last line
PAGE_END = b"</body>\n</html>\n"
FRAME_DATA = re.compile(rb'<script type="application/json" class="frame-data">(.*?)</script>',
                        re.DOTALL)
NOTE = re.compile(rb"bstbench: (\d+) step frames? (?:was|were) left out after the first (\d+)")


def steps_run(script, graphics, limit=None, frames="steps"):
    run = graphics_run(script, graphics, stdin=b"")
    env = dict(os.environ, BSTBENCH_FRAMES=frames)
    # The text frames are 80 by 24 unless the environment gives a size.
    for name in ("BSTBENCH_FRAMES_LIMIT", "COLUMNS", "LINES"):
        env.pop(name, None)
    if limit is not None:
        env["BSTBENCH_FRAMES_LIMIT"] = limit
    done = subprocess.run([PROGRAM, run.script, run.result], input=b"", capture_output=True,
                          env=dict(env, BSTBENCH_GRAPHICS=run.graphics), timeout=120, cwd=run.dir)
    return run, done


def page_captions(path):
    with open(path, "rb") as f:
        page = f.read()
    return [json.loads(block)["caption"] for block in FRAME_DATA.findall(page)]


def chain(count):
    return b"".join(b"add %d\r\n" % v for v in range(count))


class ScriptBytesInPictures(unittest.TestCase):
    """Every control byte in script lines, with steps, to every file destination at once."""

    # Lines ending in CR LF; the rest end in LF. PNG and GIF are binary: their bytes are data.
    CR_LF = ("t-", "o-", "k-", "d-")
    LF = ("s-", "run.html", "run.log")

    @classmethod
    def setUpClass(cls):
        lines = []
        for byte in sorted(CONTROL - {CTRL_Z}):
            lines.append(b"add 1" + bytes([byte]) + b"2")
            lines.append(b"find " + bytes([byte]) + b"1")
        lines += [b"del 1\x1b]0;PWNED\x07\x1b[2J", b"add 5\nadd 3", b"LKP", b"paint",
                  b"add 3\x1a9"]
        cls.script = b"\r\n".join(lines) + b"\r\n"
        files = "text:DIR/t-%d.txt,outline:DIR/o-%d.txt,tikz:DIR/k-%d.tex,dot:DIR/d-%d.dot," \
                "svg:DIR/s-%d.svg,html:DIR/run.html,log:DIR/run.log"
        if os.path.isfile(MODULE) and os.path.isfile(GIF_MODULE):
            files += ",png:DIR/p-%d.png,gif:DIR/run.gif"
        cls.picture, cls.done = steps_run(cls.script, files)
        plain, cls.plain_done = steps_run(cls.script, files, frames="")
        cls.plain_results = plain.results()
        cls.plain_stderr = cls.plain_done.stderr.replace(plain.dir.encode(), b"DIR")

    def names(self, prefixes):
        return sorted(n for n in os.listdir(self.picture.dir) if n.startswith(prefixes))

    def read(self, name):
        with open(self.picture.path(name), "rb") as f:
            return f.read()

    def test_results_and_exit_are_those_of_a_run_without_steps(self):
        self.assertEqual(self.done.returncode, self.plain_done.returncode)
        self.assertEqual(self.picture.results(), self.plain_results)
        self.assertEqual(self.done.stderr.replace(self.picture.dir.encode(), b"DIR"),
                         self.plain_stderr)

    def test_no_control_byte_reaches_a_file_but_its_own_line_ends(self):
        cr_lf = self.names(self.CR_LF)
        lf = self.names(self.LF)
        self.assertGreater(len(cr_lf), 4 * 60)
        for name, line_end in [(n, b"\r\n") for n in cr_lf] + [(n, b"\n") for n in lf]:
            with self.subTest(file=name):
                data = self.read(name)
                if data:
                    self.assertTrue(data.endswith(line_end))
                for number, row in enumerate(data.split(line_end), start=1):
                    raw = sorted(CONTROL & set(row))
                    self.assertEqual(raw, [], f"row {number}: {row!r}")

    def test_every_row_of_a_text_frame_ends_with_cr_lf(self):
        for name in self.names(("t-",)):
            with self.subTest(file=name):
                rows = self.read(name).split(b"\r\n")
                self.assertEqual(rows[-1], b"")
                self.assertEqual(len(rows) - 1, 24)  # the 80 by 24 picture, caption included

    def test_captions_name_the_bytes_as_check_does(self):
        captions = [line for caption in page_captions(self.picture.path("run.html"))
                    for line in caption]
        # What follows the blank is no number: each line runs with 0.
        self.assertIn('del 0 -> ok (written "del 1<ESC>]0;PWNED<0x07><ESC>[2J")', captions)
        self.assertIn('add 0 -> ok (written "add 1<TAB>2")', captions)
        self.assertIn('find 0 -> ok (written "find <NUL>1")', captions)
        self.assertIn('add 0 -> ok (written "add 1<DEL>2")', captions)
        text = b"".join(self.read(n) for n in self.names(("t-",)))
        self.assertIn(b'find 0 -> ok (written "find <0x1F>1")', text)


class CaptionsTellWhatRan(unittest.TestCase):
    """A lone line feed does not end a line: "add 5<LF>add 3" is one line that adds 0."""

    SCRIPT = b"add 5\nadd 3\r\nadd 7\r\npaint\r\n"
    LINE = 'add 0 -> ok (written "add 5<LF>add 3")'

    def test_without_steps_the_paint_caption_has_the_command_as_it_ran(self):
        run, done = steps_run(self.SCRIPT, "html:DIR/run.html", frames="")
        self.assertEqual(done.returncode, 0)
        self.assertEqual(run.results(), b"ok\r\nok\r\nok\r\n")
        self.assertEqual(page_captions(run.path("run.html")), [[self.LINE, "add 7 -> ok"]])

    def test_with_steps_the_line_and_its_sentence_agree(self):
        run, done = steps_run(self.SCRIPT, "html:DIR/run.html,text:DIR/t-%d.txt")
        self.assertEqual(done.returncode, 0)
        first = page_captions(run.path("run.html"))[0]
        self.assertEqual(first, [self.LINE, "add 0: the tree is empty, so 0 becomes the root"])
        with open(run.path("t-1.txt"), "rb") as f:
            rows = f.read().split(b"\r\n")
        self.assertEqual(rows[-3:-1], [line.encode() for line in first])


class StepFrameBound(unittest.TestCase):
    """A run writes step frames up to its bound, then says once how many it left out."""

    def assert_bounded(self, done, run, drawn, left_out):
        self.assertEqual(done.returncode, 0)
        notes = NOTE.findall(done.stderr)
        self.assertEqual(notes, [(b"%d" % left_out, b"%d" % drawn)], done.stderr)
        self.assertEqual(done.stderr.count(b"\r\n"), 1, done.stderr)
        with open(run.path("run.html"), "rb") as f:
            page = f.read()
        self.assertTrue(page.endswith(PAGE_END))
        self.assertEqual(len(FRAME_DATA.findall(page)), drawn)

    def test_a_long_chain_stops_at_the_limit_and_a_raised_limit_goes_on(self):
        for limit, drawn in (("40", 40), ("0120", 120)):
            with self.subTest(limit=limit):
                run, done = steps_run(chain(300), "html:DIR/run.html", limit=limit)
                self.assert_bounded(done, run, drawn, 300 - drawn)
                self.assertEqual(run.results(), b"ok\r\n" * 300)
                self.assertIn(b"the most that BSTBENCH_FRAMES_LIMIT=%d draws" % drawn,
                              done.stderr)
        run, done = steps_run(chain(300), "html:DIR/run.html", limit="0")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(len(page_captions(run.path("run.html"))), 300)

    def test_frames_past_the_bound_are_counted_as_a_run_would_have_drawn_them(self):
        # Each deletion that removes a node draws two frames, one that removes none one; a
        # paint draws its frame whatever the bound.
        script = chain(5) + b"del 1\r\ndel 9\r\ndel 2\r\nLKP\r\npaint\r\nfind 3\r\n"
        run, done = steps_run(script, "html:DIR/run.html", limit="5")
        self.assertEqual(done.returncode, 0)
        self.assertEqual(NOTE.findall(done.stderr), [(b"7", b"5")])
        captions = page_captions(run.path("run.html"))
        self.assertEqual(len(captions), 6)
        self.assertEqual(captions[-1], ["del 1 -> ok", "del 9 -> error", "del 2 -> ok",
                                        "LKP -> 0 3 4 "])
        self.assertTrue(run.results().endswith(b"ok\r\nerror\r\nok\r\n0 3 4 \r\nok\r\nok\r\n"))

    def test_the_default_bound_is_two_thousand_frames(self):
        # Frames of a one-node tree are cheap: 2,100 of them pass the bound in a moment.
        run, done = steps_run(b"add 1\r\n" + b"find 1\r\n" * 2099, "html:DIR/run.html")
        self.assert_bounded(done, run, 2000, 100)
        self.assertIn(b"the most a run draws by default (2000 frames or about 500 MB); "
                      b"BSTBENCH_FRAMES_LIMIT=N draws up to N frames, 0 all of them\r\n",
                      done.stderr)

    def test_a_value_that_is_no_number_is_noted_once_and_the_default_holds(self):
        for value in (b"many", b"-5", b"1e3"):
            with self.subTest(value=value):
                run, done = steps_run(chain(3), "html:DIR/run.html", limit=value.decode())
                self.assertEqual(done.returncode, 0)
                self.assertEqual(done.stderr,
                                 b"bstbench: BSTBENCH_FRAMES_LIMIT=" + value +
                                 b" is not a whole number of frames (0 for no bound); step "
                                 b"frames stop at 2000 frames or about 500 MB\r\n")
                self.assertEqual(len(page_captions(run.path("run.html"))), 3)

    def test_paints_are_not_bounded(self):
        run, done = steps_run(b"add 1\r\n" + b"paint\r\n" * 30, "html:DIR/run.html", limit="1",
                              frames="")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(len(page_captions(run.path("run.html"))), 30)


class FailedDestinations(unittest.TestCase):
    """A destination whose write failed takes no more frames; its failure is told once."""

    def test_a_failed_file_is_told_once_and_the_other_entries_go_on(self):
        for graphics in ("svg:/dev/full", "svg:/dev/full,svg:DIR/s-%d.svg",
                         "html:/dev/full,dot:DIR/d-%d.dot", "text:/dev/full,tikz:DIR/k-%d.tex"):
            with self.subTest(graphics=graphics):
                run, done = steps_run(chain(50), graphics)
                self.assertEqual(done.returncode, 0)
                self.assertEqual(run.results(), b"ok\r\n" * 50)
                self.assertEqual(done.stderr.count(b"could not be written"), 1, done.stderr)
                self.assertEqual(done.stderr.count(b"\r\n"), 1, done.stderr)
                written = [n for n in os.listdir(run.dir) if n[:2] in ("s-", "d-", "k-")]
                self.assertEqual(len(written), 0 if "," not in graphics else 50)


if __name__ == "__main__":
    unittest.main()
