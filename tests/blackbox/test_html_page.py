"""The html: page in a real browser (headless Chromium through its DevTools protocol): one
frame per paint, the player's navigation and address, the SVG of each frame against the svg:
file of the same paint, the captions, no network, the picture against the PNG, every end of
the run, and text from the script kept as text."""
import os
import re
import signal
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from headless_browser import browser_program, headless_browser
from picture_files import WHITE, read_png, read_png_bytes, unlit_pixels
from servers import needs, tmux_pane, virtual_display
from worked_example import WORKED_NODES, WORKED_SCRIPT, check_worked_example_picture

PROGRAM = os.path.abspath(os.environ.get("BSTBENCH", "bstbench"))
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
MODULE = os.path.join(os.path.dirname(PROGRAM), "bstbench-png.so")
SVG = "{http://www.w3.org/2000/svg}"
KEYWORDS = (b"add", b"clear", b"LKP", b"KLP", b"deep", b"level", b"paint", b"del", b"find")

# Five paints, with lines between them that show results of every kind, and lines that run
# nothing (a word that is no keyword, an empty line).
FIVE_PAINTS = [b"add 50", b"add 30", b"paint",
               b"add 70", b"LKP", b"nothing 3", b"paint",
               b"add 20", b"find 20", b"find 99", b"", b"paint",
               b"del 30", b"deep", b"level 1", b"paint",
               b"add 35", b"KLP", b"del 99", b"paint"]

# The drawing elements of the frame on show, as tag, attributes and text.
SHOWN_ELEMENTS = """Array.from(document.querySelector('svg.frame').querySelectorAll(
    'ellipse, line, path, text')).map(e => [e.tagName,
    Object.fromEntries(Array.from(e.attributes).map(a => [a.name, a.value])), e.textContent])"""
# Every element of the page with its attributes, the frame on show's drawing left out.
PAGE_ELEMENTS = """Array.from(document.querySelectorAll('*')).filter(
    e => !e.closest('svg.frame g')).map(e => [e.tagName,
    Array.from(e.attributes).map(a => a.name + '=' + a.value)])"""


def only_the_skipped_line_noted(test, done):
    """The run ended well and said nothing but that "nothing 3" did not run."""
    test.assertEqual(done.returncode, 0, done.stderr)
    test.assertRegex(done.stderr, rb"\Abstbench: 1 line of \S+ did not run as written; [^\r\n]*\r\n\Z")


def script_bytes(lines):
    return b"".join(line + b"\r\n" for line in lines)


def expected_captions(lines, results):
    """Each paint's caption: the lines that ran since the paint before, each with its result
    line; skipped lines and the paints themselves are left out."""
    results = iter(results)
    captions, caption = [], []
    for line in lines:
        if line.split(b" ")[0] not in KEYWORDS:
            continue
        result = next(results)
        if line == b"paint":
            captions.append(caption)
            caption = []
        else:
            caption.append((line + b" -> " + result).decode())
    return captions


def svg_file_elements(path):
    """The drawing elements of an svg: file as SHOWN_ELEMENTS gives them."""
    root = ElementTree.parse(path).getroot()
    return [[e.tag[len(SVG):], dict(e.attrib), e.text or ""] for e in root.iter()
            if e.tag[len(SVG):] in ("ellipse", "line", "path", "text")]


def frame_blocks(path):
    """How many frames the page holds so far."""
    with open(path, "rb") as f:
        return f.read().count(b'class="frame-data"')


class page_run:
    """The program run on a script in a fresh folder with a BSTBENCH_GRAPHICS setting, in
    which DIR stands for the folder."""

    def __init__(self, test, script, graphics, results=True):
        self.folder = tempfile.TemporaryDirectory()
        test.addCleanup(self.folder.cleanup)
        self.dir = self.folder.name
        self.script = self.path("script.txt")
        with open(self.script, "wb") as f:
            f.write(script)
        self.graphics = graphics.replace("DIR", self.dir)
        self.arguments = [PROGRAM, self.script] + ([self.path("result.txt")] if results else [])

    def path(self, name):
        return os.path.join(self.dir, name)

    def env(self):
        return dict(os.environ, BSTBENCH_GRAPHICS=self.graphics)

    def run(self, before=(), stdin=b""):
        return subprocess.run(list(before) + self.arguments, input=stdin, capture_output=True,
                              env=self.env(), timeout=120)

    def results(self):
        with open(self.path("result.txt"), "rb") as f:
            return f.read().split(b"\r\n")[:-1]

    def url(self, fragment=""):
        return "file://" + self.path("run.html") + fragment


class PageFile(unittest.TestCase):
    """When the page is written, without looking at it in a browser."""

    def test_a_page_that_cannot_be_created_means_no_graphics(self):
        run = page_run(self, WORKED_SCRIPT, "html:DIR/missing/run.html")
        done = run.run()
        self.assertEqual((done.returncode, done.stdout),
                         (1, b"BGI Error: Graphics not initialized (use InitGraph)\r\n"))
        self.assertIn(b"bstbench: graphics page " + run.path("missing/run.html").encode(),
                      done.stderr)
        self.assertEqual(run.results(), [b"ok"] * 4)

    def test_a_run_without_a_paint_writes_no_page(self):
        run = page_run(self, b"add 5\r\nLKP\r\n", "html:DIR/run.html")
        self.assertEqual(run.run().returncode, 0)
        self.assertFalse(os.path.exists(run.path("run.html")))

    def test_two_pages_in_a_list_each_hold_every_frame(self):
        run = page_run(self, script_bytes(FIVE_PAINTS), "html:DIR/run.html,html:DIR/b,c.html")
        done = run.run()
        only_the_skipped_line_noted(self, done)
        self.assertEqual([frame_blocks(run.path(name)) for name in ("run.html", "b,c.html")],
                         [5, 5])


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        browser_program()
        cls.browser = headless_browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def shown(self, expression):
        return self.browser.evaluate(expression)

    def counter(self):
        return self.shown("document.getElementById('counter').textContent")

    def caption(self):
        return self.shown("document.getElementById('caption').textContent")

    def open_page(self, run, fragment=""):
        self.browser.events.clear()
        self.browser.open(run.url(fragment))


class Replay(BrowserTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.pngs = os.path.isfile(MODULE)

    def five_paints(self):
        graphics = "html:DIR/run.html,svg:DIR/paint-%d.svg"
        if self.pngs:
            graphics += ",png:DIR/paint-%d.png"
        run = page_run(self, script_bytes(FIVE_PAINTS), graphics)
        done = run.run()
        only_the_skipped_line_noted(self, done)
        return run

    def assert_frame_shown(self, run, number, captions):
        self.assertEqual(self.counter(), f"frame {number} of 5")
        self.assertEqual(self.shown("location.hash"), f"#frame={number}")
        self.assertEqual(self.shown("""Array.from(document.querySelectorAll('svg.frame'))
            .filter(e => e.getBoundingClientRect().width > 0).length"""), 1)
        self.assertEqual(self.shown(SHOWN_ELEMENTS),
                         svg_file_elements(run.path(f"paint-{number}.svg")))
        self.assertEqual(self.caption(), "\n".join(captions[number - 1]))

    def set_speed(self, frames_per_second):
        self.shown(f"""{{ const speed = document.getElementById('speed');
                      speed.value = '{frames_per_second}';
                      speed.dispatchEvent(new Event('input')); }}""")

    def test_five_paints_make_five_frames_that_the_player_steps_through(self):
        run = self.five_paints()
        captions = expected_captions(FIVE_PAINTS, run.results())
        self.assertEqual(captions[1], ["add 70 -> ok", "LKP -> 30 50 70 "])
        self.open_page(run, "#frame=3")
        self.assert_frame_shown(run, 3, captions)
        for key, number in (("ArrowRight", 4), ("ArrowLeft", 3), ("End", 5), ("ArrowRight", 5),
                            ("Home", 1), ("ArrowLeft", 1)):
            with self.subTest(key=key):
                self.browser.press(key)
                self.assert_frame_shown(run, number, captions)
        # Space plays and pauses: at a quarter frame a second nothing moves in between.
        self.set_speed("0.25")
        pressed = "document.getElementById('play').getAttribute('aria-pressed')"
        self.browser.press(" ")
        self.assertEqual(self.shown(pressed), "true")
        self.browser.press(" ")
        self.assertEqual(self.shown(pressed), "false")
        self.assert_frame_shown(run, 1, captions)
        # At ten frames a second it plays to the last frame and stops there.
        self.set_speed("10")
        self.browser.press(" ")
        deadline = time.monotonic() + 20
        while self.shown(pressed) == "true":
            self.assertLess(time.monotonic(), deadline, "the page never played to the end")
            time.sleep(0.05)
        self.assert_frame_shown(run, 5, captions)
        # A fragment typed in the address goes to its frame.
        self.shown("location.hash = '#frame=2'")
        deadline = time.monotonic() + 10
        while self.counter() != "frame 2 of 5":
            self.assertLess(time.monotonic(), deadline, "the fragment was not followed")
            time.sleep(0.05)
        self.assert_frame_shown(run, 2, captions)
        self.assertEqual(self.browser.requested_urls(), [run.url()],
                         "the page asked for something besides itself")

    def test_every_file_of_the_page_stays_inside_it(self):
        run = self.five_paints()
        with open(run.path("run.html"), "rb") as f:
            page = f.read()
        # The one address is the name of SVG's namespace, which is never fetched.
        addresses = set(re.findall(rb"[a-z]+://[^\s\"'<>]*", page, re.IGNORECASE))
        self.assertEqual(addresses, {b"http://www.w3.org/2000/svg"})
        for outside in (b"<link", b"<script src", b"<img", b"url(", b"@import"):
            self.assertNotIn(outside, page.lower())
        self.assertTrue(page.endswith(b"</html>\n"))

    @unittest.skipUnless(os.path.isfile(MODULE), "the build has no PNG driver to compare with")
    def test_screenshot_of_a_frame_is_the_paints_png(self):
        run = self.five_paints()
        self.open_page(run, "#frame=3")
        # The picture at its own size, so that one pixel of the screen is one of the shot.
        box = self.shown("""const picture = document.querySelector('svg.frame');
            document.getElementById('viewer').style.maxWidth = 'none';
            picture.style.width = '640px';
            picture.style.height = '480px';
            const r = picture.getBoundingClientRect(); [r.x, r.y, r.width, r.height]""")
        self.assertEqual(box[2:], [640, 480])
        shot = read_png_bytes(self.browser.screenshot(*box))
        self.assertEqual((len(shot[0]), len(shot)), (640, 480))
        texts = [(int(e[1]["x"]), int(e[1]["y"]) - 7, len(e[2]))
                 for e in svg_file_elements(run.path("paint-3.svg")) if e[0] == "text"]
        drawn, missed = unlit_pixels(read_png(run.path("paint-3.png")), shot, texts)
        self.assertGreater(drawn, 500)
        self.assertEqual(missed[:10], [], f"{len(missed)} of {drawn} pixels not in the shot")

    def test_menu_mode_writes_its_choices_as_script_lines(self):
        # Each message and result waits for Enter.
        entries = b"1\n50\n1\n30\n9\n30\n\n8\n7\n\n7\n\n3\n\n7\n\n10\n"
        run = page_run(self, b"", "html:DIR/run.html")
        done = subprocess.run([PROGRAM], input=entries, capture_output=True, env=run.env(),
                              timeout=60, cwd=run.dir)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.open_page(run, "#frame=1")
        self.assertEqual(self.counter(), "frame 1 of 2")
        self.assertEqual(self.caption(), "add 50 -> ok\nadd 30 -> ok\nfind 30 -> ok\n"
                                         "del 7 -> error")
        self.browser.press("ArrowRight")
        self.assertEqual(self.caption(), "LKP -> 30 50 ")


class EveryEnd(BrowserTest):
    """The page of a run that ends early opens with every frame finished before the end."""

    THREE = script_bytes([b"add 50", b"paint", b"add 30", b"paint", b"add 70", b"paint"])

    def assert_three_frames(self, run):
        with open(run.path("run.html"), "rb") as f:
            self.assertTrue(f.read().endswith(b"</html>\n"), "the page was not ended")
        self.open_page(run, "#frame=3")
        self.assertEqual(self.counter(), "frame 3 of 3")
        self.assertEqual(self.caption(), "add 70 -> ok")
        self.assertEqual(len(self.shown(SHOWN_ELEMENTS)), 3 * 2 + 2)

    def signal_at_third_pause(self, signal_number):
        run = page_run(self, self.THREE + b"LKP\r\n", "html:DIR/run.html")
        process = subprocess.Popen(run.arguments, stdin=subprocess.PIPE,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   env=run.env())
        try:
            process.stdin.write(b"\n\n")
            process.stdin.flush()
            deadline = time.monotonic() + 20
            while not (os.path.exists(run.path("run.html")) and
                       frame_blocks(run.path("run.html")) == 3):
                self.assertLess(time.monotonic(), deadline, "the third frame never came")
                time.sleep(0.02)
            self.assertIsNone(process.poll(), "the program did not wait at the third paint")
            process.send_signal(signal_number)
            code = process.wait(timeout=20)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stdin.close()
            process.stderr.close()
        return run, code

    def test_a_signal_in_the_pause_of_the_third_paint(self):
        for name, signal_number, code in (("Ctrl-C", signal.SIGINT, 255),
                                          ("SIGTERM", signal.SIGTERM, 128 + signal.SIGTERM)):
            with self.subTest(end=name):
                run, ended = self.signal_at_third_pause(signal_number)
                self.assertEqual(ended, code)
                self.assert_three_frames(run)

    def test_stops_after_the_third_paint(self):
        later_adds = b"".join(b"add %d\r\n" % v for v in range(100_000))
        run = page_run(self, self.THREE + later_adds, "html:DIR/run.html", results=False)
        run.arguments.append("/dev/full")
        self.assertEqual(run.run().returncode, 101)
        self.assert_three_frames(run)
        menu = page_run(self, b"", "html:DIR/run.html")
        entries = b"".join(b"1\n%d\n7\n\n" % v for v in (50, 30, 70))
        for end, code in ((b"x\n", 106), (b"1\n", 161)):
            done = subprocess.run([PROGRAM], input=entries + end, capture_output=True,
                                  env=menu.env(), timeout=60)
            self.assertEqual(done.returncode, code)
            self.assert_three_frames(menu)

    @unittest.skipIf(SANITIZED, "the sanitizers reserve more address space than any limit allows")
    def test_exhausted_memory_after_the_third_paint(self):
        many_adds = b"".join(b"add %d\r\n" % (i * 7919 % 65536 - 32768) for i in range(3_000_000))
        run = page_run(self, self.THREE + many_adds, "html:DIR/run.html")
        for megabytes in range(16, 512, 4):
            done = run.run(["prlimit", f"--as={megabytes << 20}"])
            if done.returncode == 1:
                continue  # too little to start: graphics did not start
            self.assertEqual(done.returncode, 203, megabytes)
            self.assert_three_frames(run)
            return
        self.fail("the program never painted under a limit")

    def test_a_page_cut_short_opens_with_the_frames_before_the_cut(self):
        run = page_run(self, self.THREE, "html:DIR/run.html")
        self.assertEqual(run.run().returncode, 0)
        with open(run.path("run.html"), "rb") as f:
            page = f.read()
        third = page.rindex(b'class="frame-data"')
        with open(run.path("run.html"), "wb") as f:
            f.write(page[:third + 40])
        self.open_page(run)
        self.assertEqual(self.counter(), "frame 1 of 2")
        self.browser.press("End")
        self.assertEqual(self.caption(), "add 30 -> ok")


class TextStaysText(BrowserTest):
    # Each runs as add 0: its argument is no number; the caption quotes the line beside it.
    HOSTILE = [b'add <img src=x onerror="window.injected=1">',
               b"add \"double\" 'single' &amp; &lt;b&gt;",
               b"add </script><script>window.injected=2</script>",
               b"add <!-- <svg onload=window.injected=3>",
               b"add ]]> \\u003c/script\\u003e",
               b"add \xff\xfe bad \xc3( utf-8 \xe2\x82 \xf0\x9f\x8c\xb3 \xed\xa0\x80"]

    def test_script_text_is_shown_as_text_and_adds_nothing_to_the_page(self):
        hostile = page_run(self, script_bytes(self.HOSTILE + [b"paint"]), "html:DIR/run.html")
        plain = page_run(self, script_bytes([b"add 0"] * len(self.HOSTILE) + [b"paint"]),
                         "html:DIR/run.html")
        for run in (hostile, plain):
            self.assertEqual(run.run().returncode, 0)
        self.open_page(plain)
        plain_elements = self.shown(PAGE_ELEMENTS)
        self.open_page(hostile)
        self.assertEqual(self.shown(PAGE_ELEMENTS), plain_elements)
        self.assertIsNone(self.shown("window.injected === undefined ? null : window.injected"))
        self.assertEqual(self.caption(), "\n".join(
            'add 0 -> ok (written "%s")' % line.decode(errors="replace")
            for line in self.HOSTILE))
        self.assertIn("\ufffd bad \ufffd( utf-8 \ufffd \U0001f333 \ufffd\ufffd\ufffd",
                      self.caption())


class WithAScreen(BrowserTest):
    """A list of a screen and the page: the screen shows the picture during the pause, and
    the page holds it."""

    WORKED_CAPTION = "add 50 -> ok\nadd 30 -> ok\nadd 70 -> ok\nadd 20 -> ok"

    def assert_worked_page(self, url):
        self.browser.events.clear()
        self.browser.open(url)
        self.assertEqual(self.counter(), "frame 1 of 1")
        self.assertEqual(self.caption(), self.WORKED_CAPTION)
        ellipses = [e[1] for e in self.shown(SHOWN_ELEMENTS) if e[0] == "ellipse"]
        self.assertEqual([(float(e["cx"]) - 0.5, float(e["cy"]) - 0.5) for e in ellipses],
                         [centre for _, centre, _, _, _ in WORKED_NODES])

    @unittest.skipUnless(os.path.isfile(os.path.join(os.path.dirname(PROGRAM),
                                                      "bstbench-window.so")),
                         "the build has no window driver")
    def test_window_and_page_under_a_virtual_display(self):
        needs("Xvfb")
        needs("xwd")
        display = virtual_display()
        self.addCleanup(display.close)
        run = page_run(self, WORKED_SCRIPT + b"LKP\r\n", "window,html:DIR/run.html")
        env = {k: v for k, v in run.env().items() if k != "WAYLAND_DISPLAY"}
        env["DISPLAY"] = display.name
        process = subprocess.Popen(run.arguments, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        try:
            (_, (cx, cy), (rx, _), _, _) = WORKED_NODES[0]
            deadline = time.monotonic() + 20
            while display.screenshot()[cy][cx + rx] != WHITE:
                self.assertIsNone(process.poll(), process.stderr.read() if process.poll() else "")
                self.assertLess(time.monotonic(), deadline, "the window never showed the tree")
                time.sleep(0.1)
            # The whole picture, not one caught half copied.
            check_worked_example_picture(self, display.settled_screenshot())
            self.assertEqual(frame_blocks(run.path("run.html")), 1, "the page before the pause")
            self.assertIsNone(process.poll(), "the program did not wait for Enter")
            process.stdin.write(b"\n")
            process.stdin.close()
            self.assertEqual(process.wait(timeout=20), 0, process.stderr.read())
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stdout.close()
            process.stderr.close()
        self.assertEqual(run.results()[-1], b"20 30 50 70 ")
        self.assert_worked_page(run.url())

    def test_character_picture_and_page_in_tmux(self):
        needs("tmux")
        pane = tmux_pane(self, [PROGRAM, "script.txt", "result.txt"],
                         {"BSTBENCH_GRAPHICS": "text,html:run.html"},
                         {"script.txt": WORKED_SCRIPT + b"LKP\r\n"}, (80, 24))
        pane.wait(pane.picture_shown, "the whole picture on the alternate screen")
        pane.wait(lambda: sum(len(line.strip()) for line in pane.lines()) > 100, "the picture")
        self.assertTrue(any("50" in line for line in pane.lines()), pane.lines())
        self.assertEqual(frame_blocks(os.path.join(pane.dir, "run.html")), 1)
        pane.keys("Enter")
        self.assertEqual(pane.wait_for_exit(), 0)
        self.assertEqual(pane.state("alternate_on"), "0")
        self.assert_worked_page("file://" + os.path.join(pane.dir, "run.html"))

    def test_a_second_screen_is_refused(self):
        needs("tmux")
        pane = tmux_pane(self, [PROGRAM, "script.txt", "result.txt"],
                         {"BSTBENCH_GRAPHICS": "text,html:run.html,terminal"},
                         {"script.txt": WORKED_SCRIPT}, (80, 24))
        self.assertEqual(pane.wait_for_exit(), 1)
        shown = " ".join(line.strip() for line in pane.lines())
        self.assertIn("bstbench: BSTBENCH_GRAPHICS=text,html:run.html,terminal: text and "
                      "terminal both show the picture on a screen, and a list may hold only "
                      "one; graphics is off", shown)
        self.assertIn("BGI Error: Graphics not initialized (use InitGraph)", shown)
        self.assertEqual(pane.state("alternate_on"), "0")
        self.assertEqual(pane.file("after"), pane.file("before"), "terminal settings changed")


if __name__ == "__main__":
    unittest.main()
