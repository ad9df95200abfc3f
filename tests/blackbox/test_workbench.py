"""The workbench page (bstbench --workbench PATH.html) in headless Chromium: the program's own
code compiled to WebAssembly gives script mode's result lines byte for byte, through the
command line and through window.bstbench.run; its steps are the step frames (the same SVG
and the same caption) and Back and Forward bring back the earlier picture; its exercises are
--quiz's and its marks --grade's; a saved session runs in script mode to the same results; the
page works from file:// with the network off, under its policy, asking for nothing outside
itself. Skipped when this build has no page (no emscripten) or no browser is installed."""
import base64
import glob
import json
import os
import random
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from headless_browser import browser_program, headless_browser
from picture_files import read_png

PROGRAM = os.path.abspath(os.environ.get("BSTBENCH", "bstbench"))
SVG = "{http://www.w3.org/2000/svg}"

# The drawing elements of the picture on show, as tag, attributes and text.
SHOWN_ELEMENTS = """Array.from(document.querySelector('svg.frame').querySelectorAll(
    'ellipse, line, path, text')).map(e => [e.tagName,
    Object.fromEntries(Array.from(e.attributes).map(a => [a.name, a.value])), e.textContent])"""

STEPS_SCRIPT = [b"add 50", b"add 30", b"add 70", b"add 20", b"add 40", b"add 35", b"add 45",
                b"add 60", b"add 80", b"add 30", b"find 45", b"find 99", b"LKP", b"KLP", b"deep",
                b"level 2", b"level 9", b"del 30", b"del 20", b"del 99", b"paint", b"nothing",
                b"del 50", b"clear", b"LKP", b"del 5", b"add 5"]


def script_bytes(lines):
    return b"".join(line + b"\r\n" for line in lines)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def script_mode(folder, script, env=None):
    """Script mode's result lines for `script`, pictures going to an SVG file, no pause."""
    path = os.path.join(folder, "script-mode.script")
    results = os.path.join(folder, "script-mode.results")
    write(path, script)
    environment = dict(os.environ, BSTBENCH_GRAPHICS="svg:" + os.path.join(folder, "paint.svg"))
    environment.update(env or {})
    done = subprocess.run([PROGRAM, path, results], env=environment, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(done.stderr)
    return read(results)


def random_script(rng):
    """One script of every command, numbers good and bad, duplicates, empty-tree errors and deep
    chains; it starts with clear, so that its results do not depend on the scripts before."""
    lines = [b"clear"]
    small = lambda: str(rng.randint(-12, 12)).encode()
    for _ in range(rng.randint(3, 30)):
        kind = rng.random()
        if kind < 0.3:
            lines.append(b"add " + small())
        elif kind < 0.4:
            lines.append(rng.choice([b"del ", b"find "]) + small())
        elif kind < 0.55:
            lines.append(rng.choice([b"LKP", b"KLP", b"deep", b"paint", b"clear"]))
        elif kind < 0.62:
            lines.append(b"level " + str(rng.randint(-2, 8)).encode())
        elif kind < 0.7:
            start, step = rng.randint(-32768, 32000), rng.choice([1, -1])
            lines += [b"add %d" % max(-32768, min(32767, start + step * i))
                      for i in range(rng.randint(5, 60))]
        elif kind < 0.85:
            keyword = rng.choice([b"add", b"del", b"find", b"level"])
            lines.append(keyword + rng.choice(
                [b" 32768", b" -32769", b" 1x", b" ", b"", b"  5", b" +5", b" 007", b" -",
                 b" 99999999999", b" 5 ", b" -0", b"\t5", b" x"]))
        elif kind < 0.92:
            lines.append(rng.choice([b"", b"# a comment", b"Add 5", b"lkp", b"bogus 3",
                                     b"LKP extra", b"paint 3", b"deep -1", b"clear 7"]))
        else:
            lines.append(b"add " + str(rng.randint(-32768, 32767)).encode())
    return lines


# The layout the page draws in until another is chosen.
PAGE_LAYOUT = "tidy"


class workbench_page_test(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="bstbench-workbench-")
        cls.page = os.path.join(cls.folder.name, "workbench.html")
        made = subprocess.run([PROGRAM, "--workbench", cls.page], capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=60)
        if made.returncode != 0 and b"has no workbench page" in made.stderr:
            cls.folder.cleanup()
            raise unittest.SkipTest("this build has no workbench page: emscripten was not found "
                                    "when it was built (apt-get install emscripten node-acorn)")
        if made.returncode != 0:
            raise AssertionError(made.stderr)
        try:
            browser_program()
        except unittest.SkipTest:
            cls.folder.cleanup()
            raise
        cls.url = "file://" + cls.page
        cls.browser = headless_browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.folder.cleanup()

    def fresh_page(self, browser=None):
        browser = browser or self.browser
        browser.open(self.url)
        self.assertEqual(browser.evaluate("bstbench.ready.then(() => 'ready')"), "ready")
        return browser

    def run_in_page(self, script, browser=None):
        return (browser or self.browser).evaluate(
            "bstbench.run(%s)" % json.dumps(script.decode("latin-1")))

    def test_random_scripts_give_script_modes_result_lines(self):
        rng = random.Random(34)
        scripts = [random_script(rng) for _ in range(2000)]
        self.fresh_page()
        # Half through window.bstbench.run, a piece of text each, drawing the steps of the last
        # two commands only (the commands before them run without pictures) or, for every
        # twentieth, of every command; half entered on the command line a line at a time, Enter
        # after each (run together, as a page script entering many lines at once runs them).
        by_hook, by_line = scripts[:1000], scripts[1000:]
        got = self.browser.evaluate("""(function (scripts) {
            const out = [];
            scripts.forEach(function (script, i) {
              bstbench.framesWindow(i %% 20 === 0 ? 200 : 2);
              out.push(bstbench.run(script));
            });
            bstbench.framesWindow(200);
            return out; })(%s)""" % json.dumps(
            [script_bytes(s).decode("latin-1") for s in by_hook]))
        expected = script_mode(self.folder.name, b"".join(script_bytes(s) for s in by_hook))
        self.assertEqual("".join(got).encode("latin-1"), expected)

        expected = script_mode(self.folder.name, b"".join(script_bytes(s) for s in by_line))
        expected, shown = expected.split(b"\r\n")[:-1], []
        for first in range(0, len(by_line), 10):
            # Ten scripts at a time: few enough lines to be shown beside their results.
            shown += self.browser.evaluate("""(function (lines) {
                const command = document.getElementById('command');
                const results = document.getElementById('results');
                const before = results.lastElementChild;
                for (const line of lines) {
                  command.value = line;
                  command.form.requestSubmit();
                }
                bstbench.steps();
                const added = [];
                for (let e = before ? before.nextElementSibling : results.firstElementChild; e;
                     e = e.nextElementSibling) added.push([e.dataset.command, e.textContent]);
                return added; })(%s)""" % json.dumps(
                [line.decode("latin-1") for s in by_line[first:first + 10] for line in s]))
        # Every line entered that names a command shows its result line beside it.
        results = [(command, line) for command, line in shown if command is not None]
        self.assertEqual([line.encode("latin-1") for _, line in results], expected)
        self.assertEqual([command.encode("latin-1").split(b" ")[0] for command, _ in results],
                         [line.split(b" ")[0] for s in by_line for line in s
                          if line.split(b" ")[0] in (b"add", b"del", b"find", b"level", b"LKP",
                                                     b"KLP", b"deep", b"paint", b"clear")])

    def test_keys_type_run_and_recall_lines(self):
        self.fresh_page()
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "command")
        for line in ["add 35", "add 30", "del 35", "LKP", "level x"]:
            self.browser.type_text(line)
            self.browser.press("Enter")
        shown = self.browser.evaluate(
            "Array.from(document.querySelectorAll('#results li')).map(e => e.textContent)")
        expected = script_mode(self.folder.name,
                               b"add 35\r\nadd 30\r\ndel 35\r\nLKP\r\nlevel x\r\n")
        self.assertEqual("".join(line + "\r\n" for line in shown).encode(), expected)
        self.browser.press("ArrowUp")
        self.browser.press("ArrowUp")
        self.assertEqual(self.browser.evaluate("document.getElementById('command').value"), "LKP")
        self.browser.press("ArrowDown")
        self.browser.press("ArrowDown")
        self.assertEqual(self.browser.evaluate("document.getElementById('command').value"), "")
        # Tab reaches the step buttons, and the focus shows where it is.
        reached = []
        for _ in range(40):
            self.browser.press("Tab")
            reached.append(self.browser.evaluate("document.activeElement.id"))
            if reached[-1] == "back":
                break
        self.assertEqual(reached[-1], "back", reached)
        self.assertNotEqual(self.browser.evaluate(
            "getComputedStyle(document.activeElement).outlineStyle"), "none")

    def test_steps_are_the_step_frames_and_back_and_forward_bring_them_back(self):
        folder = self.folder.name
        frames = os.path.join(folder, "steps")
        os.makedirs(frames, exist_ok=True)
        for old in glob.glob(os.path.join(frames, "*")):
            os.remove(old)
        script = script_bytes(STEPS_SCRIPT)
        expected_results = script_mode(folder, script, {
            "BSTBENCH_FRAMES": "steps", "BSTBENCH_LAYOUT": PAGE_LAYOUT,
            "BSTBENCH_GRAPHICS": "svg:%s/f-%%03d.svg,html:%s/steps.html" % (frames, frames)})
        svgs = [read(path).decode() for path in sorted(glob.glob(os.path.join(frames, "f-*.svg")))]
        page = read(os.path.join(frames, "steps.html")).decode()
        captions = ["\n".join(json.loads(block)["caption"]) for block in re.findall(
            r'<script type="application/json" class="frame-data">(.*?)</script>', page, re.S)]
        self.assertEqual(len(captions), len(svgs))
        self.assertGreater(len(svgs), len(STEPS_SCRIPT) - 2)

        self.fresh_page()
        self.assertEqual(self.run_in_page(script).encode(), expected_results)
        self.assertEqual(self.browser.evaluate("bstbench.steps()"), len(svgs))

        def shown():
            self.browser.evaluate("bstbench.drawn()")
            return (self.browser.evaluate("bstbench.picture()"),
                    self.browser.evaluate("document.getElementById('caption').textContent"),
                    self.browser.evaluate(SHOWN_ELEMENTS))

        def elements_of(svg):
            return [[e.tag[len(SVG):], dict(e.attrib), e.text or ""]
                    for e in ElementTree.fromstring(svg).iter()
                    if e.tag[len(SVG):] in ("ellipse", "line", "path", "text")]

        self.browser.evaluate("document.activeElement.blur()")
        for index in range(len(svgs) - 1, -1, -1):
            picture, caption, drawn = shown()
            self.assertEqual(picture, svgs[index], "step %d" % (index + 1))
            self.assertEqual(caption, captions[index], "step %d" % (index + 1))
            self.assertEqual(drawn, elements_of(svgs[index]), "step %d" % (index + 1))
            self.browser.evaluate("document.getElementById('back').click()")
        for index in range(len(svgs)):
            picture, caption, _ = shown()
            self.assertEqual(picture, svgs[index], "step %d" % (index + 1))
            self.assertEqual(caption, captions[index])
            self.browser.press("ArrowRight")
        self.browser.press("Home")
        self.assertEqual(shown()[0], svgs[0])
        self.browser.press("End")
        self.assertEqual(shown()[0], svgs[-1])
        # Space plays (from the first step, a step a second) and pauses, as on the replay page.
        self.browser.press(" ")
        self.assertEqual(self.browser.evaluate(
            "document.getElementById('play').getAttribute('aria-pressed')"), "true")
        self.browser.press(" ")
        self.assertEqual(self.browser.evaluate(
            "document.getElementById('play').getAttribute('aria-pressed')"), "false")

    def test_steps_of_random_scripts_are_their_step_frames(self):
        rng = random.Random(3434)
        self.fresh_page()
        for number in range(15):
            script = script_bytes(random_script(rng)[:40])
            frames = os.path.join(self.folder.name, "random-steps")
            os.makedirs(frames, exist_ok=True)
            for old in glob.glob(os.path.join(frames, "*")):
                os.remove(old)
            results = script_mode(self.folder.name, script, {
                "BSTBENCH_FRAMES": "steps", "BSTBENCH_LAYOUT": PAGE_LAYOUT,
                "BSTBENCH_GRAPHICS": "svg:%s/f-%%03d.svg,html:%s/steps.html" % (frames, frames)})
            svgs = [read(path).decode()
                    for path in sorted(glob.glob(os.path.join(frames, "f-*.svg")))]
            page = read(os.path.join(frames, "steps.html")).decode()
            captions = ["\n".join(json.loads(block)["caption"]) for block in re.findall(
                r'<script type="application/json" class="frame-data">(.*?)</script>', page, re.S)]
            self.assertEqual(self.run_in_page(script).encode(), results)
            # The script's steps, the last of the session, from the first of them on.
            shown = self.browser.evaluate("""(function (count) {
                const click = id => document.getElementById(id).click();
                click('last');
                for (let i = 1; i < count; ++i) click('back');
                const shown = [];
                for (let i = 0; i < count; ++i) {
                  shown.push([bstbench.picture(), document.getElementById('caption').textContent]);
                  click('forward');
                }
                return shown; })(%d)""" % len(svgs))
            self.assertGreater(len(svgs), 1)
            self.assertEqual(shown, [list(pair) for pair in zip(svgs, captions)], number)

    def test_a_large_tree_shows_the_screen_the_png_destination_writes(self):
        # So many nodes that the page shows the program's screen instead of the SVG elements.
        if not os.path.exists(os.path.join(os.path.dirname(PROGRAM), "bstbench-png.so")):
            self.skipTest("the PNG driver is not built (libpng-dev)")
        rng = random.Random(7)
        script = script_bytes([b"add %d" % rng.randint(-32768, 32767) for _ in range(3000)] +
                              [b"paint"])
        png = os.path.join(self.folder.name, "large.png")
        script_mode(self.folder.name, script, {"BSTBENCH_GRAPHICS": "png:" + png})
        self.fresh_page()
        self.browser.evaluate("bstbench.setting('BSTBENCH_LAYOUT', 'screen')")
        self.run_in_page(script)
        self.browser.evaluate("bstbench.drawn()")
        shown = self.browser.evaluate("""(function () {
            const canvas = document.querySelector('svg.frame foreignObject canvas');
            const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
            let rgb = '';
            for (let i = 0; i < rgba.length; i += 4) {
              rgb += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
            }
            return btoa(rgb); })()""")
        rows = read_png(png)
        self.assertEqual((len(rows), len(rows[0])), (480, 640))
        self.assertEqual(base64.b64decode(shown),
                         bytes(channel for row in rows for pixel in row for channel in pixel))
        # Its SVG picture is still the one to save.
        self.assertTrue(self.browser.evaluate("bstbench.picture()").startswith("<?xml"))

    def test_exercises_are_quizs_and_marks_are_grades(self):
        self.fresh_page()
        folder = self.folder.name
        for options in ["--seed 42", "--seed 7 --values 40 --deletions 6", "--seed 2026",
                        "--seed 0 --values 1 --deletions 0", "--values 0", "--seed x"]:
            native = subprocess.run([PROGRAM, "--quiz"] + options.split(), capture_output=True,
                                    stdin=subprocess.DEVNULL, timeout=60)
            self.assertEqual(self.browser.evaluate("bstbench.quiz(%s)" % json.dumps(options)),
                             native.stdout.decode(), options)
            if native.returncode != 0:
                continue
            exercise = native.stdout
            key = subprocess.run([PROGRAM, "--quiz", "--answers"] + options.split(),
                                 capture_output=True, stdin=subprocess.DEVNULL,
                                 timeout=60).stdout
            lines = key.split(b"\r\n")[:-1]
            wrong = lines[:]
            wrong[0], wrong[-1] = b"error", b"1 2 3"
            for answers in [key, script_bytes(wrong), script_bytes(lines[:-2]),
                            key + b"more\r\n", b"", b"\xff\tx\r\n"]:
                write(os.path.join(folder, "exercise.script"), exercise)
                write(os.path.join(folder, "answers.txt"), answers)
                graded = subprocess.run(
                    [PROGRAM, "--grade", os.path.join(folder, "exercise.script"),
                     os.path.join(folder, "answers.txt")],
                    capture_output=True, stdin=subprocess.DEVNULL, timeout=60)
                got = self.browser.evaluate("bstbench.grade(%s, %s)" % (
                    json.dumps(exercise.decode("latin-1")), json.dumps(answers.decode("latin-1"))))
                if answers != b"\xff\tx\r\n":  # the page hands text on as UTF-8
                    self.assertEqual(got.encode(), graded.stdout, (options, answers))
        # The page's own form: the exercise of a seed, answered and marked.
        self.browser.evaluate("""document.getElementById('more').open = true;
            document.getElementById('quiz-seed').value = '42';
            document.getElementById('make-quiz').click()""")
        exercise = subprocess.run([PROGRAM, "--quiz", "--seed", "42"], capture_output=True,
                                  stdin=subprocess.DEVNULL, timeout=60).stdout
        key = subprocess.run([PROGRAM, "--quiz", "--seed", "42", "--answers"], capture_output=True,
                             stdin=subprocess.DEVNULL, timeout=60).stdout
        self.assertEqual(self.browser.evaluate(
            "document.getElementById('exercise-text').textContent").encode(), exercise)
        self.browser.evaluate("document.getElementById('answers').value = %s; "
                              "document.getElementById('mark').click()"
                              % json.dumps(key.decode().replace("\r\n", "\n")))
        verdicts = self.browser.evaluate("document.getElementById('verdicts').textContent")
        self.assertRegex(verdicts, r"\r\n(\d+) of \1 right\r\n$")

    def test_saved_session_runs_to_the_same_results(self):
        self.fresh_page()
        pieces = [b"add 50\r\nadd 30\r\nLKP", b"add 70\r\n\r\nadd 20\rKLP\r", b"\nfind 70\r\n",
                  b"add 1\r\nadd 2\x1aadd 3\r\nLKP\r\n", b"deep\r\nadd 35\nadd 36\r\nLKP\r\n"]
        results = "".join(self.run_in_page(piece) for piece in pieces)
        self.browser.type_text("del 50")
        self.browser.press("Enter")
        results += self.browser.evaluate(
            "document.querySelector('#results li:last-child').textContent") + "\r\n"
        saved = self.browser.evaluate("bstbench.sessionScript()").encode("latin-1")
        self.assertEqual(script_mode(self.folder.name, saved), results.encode())

    def test_a_changed_setting_runs_the_session_again(self):
        self.fresh_page()
        first = b"add 50\r\nadd 30\r\nadd 70\r\ndel 50\r\n"
        then = b"LKP\r\nKLP\r\ndeep\r\n"
        results = self.run_in_page(first)
        self.browser.evaluate("bstbench.setting('BSTBENCH_LAYOUT', 'screen')")
        self.assertEqual(self.browser.evaluate("bstbench.steps()"), 2)  # del 50: before, after
        results += self.run_in_page(then)
        self.assertEqual(results.encode(), script_mode(self.folder.name, first + then))
        self.assertEqual(self.browser.evaluate("bstbench.sessionScript()").encode(), first + then)

    def test_each_deletion_rule_deletes_as_script_mode_does(self):
        script = script_bytes([b"add 10", b"add 5", b"add 20", b"add 15", b"add 15", b"add 25",
                               b"del 10", b"KLP", b"LKP", b"level 2", b"del 20", b"KLP"])
        for rule in ["classic", "predecessor", "successor"]:
            with self.subTest(rule=rule):
                self.fresh_page()
                self.browser.evaluate("bstbench.setting('BSTBENCH_DELETE', '%s')" % rule)
                self.assertEqual(self.run_in_page(script).encode(),
                                 script_mode(self.folder.name, script, {"BSTBENCH_DELETE": rule}))
        # The rules give other trees here: the successor rule's is the textbook example's.
        self.assertIn(b"15 5 20 15 25",
                      script_mode(self.folder.name, script, {"BSTBENCH_DELETE": "successor"}))

    def test_a_file_of_line_feeds_is_explained_and_runs_as_cr_lf_lines(self):
        folder = self.folder.name
        path = os.path.join(folder, "feeds.script")
        write(path, b"add 5\nadd 6\nLKP\n")
        checked = subprocess.run([PROGRAM, "--check", "feeds.script"], cwd=folder,
                                 capture_output=True, stdin=subprocess.DEVNULL, timeout=60)
        self.fresh_page()
        self.browser.evaluate("document.getElementById('more').open = true")
        node = self.browser.page_command("DOM.getDocument")["root"]["nodeId"]
        field = self.browser.page_command("DOM.querySelector", nodeId=node,
                                          selector="#open-file")["nodeId"]
        self.browser.page_command("DOM.setFileInputFiles", nodeId=field, files=[path])
        for _ in range(100):
            if not self.browser.evaluate("document.getElementById('line-feeds').hidden"):
                break
            self.browser.evaluate("new Promise(r => setTimeout(r, 20))")
        self.assertEqual(self.browser.evaluate(
            "document.getElementById('check-report').textContent").encode(),
            checked.stdout + checked.stderr)
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "run-as-cr-lf")
        self.browser.press("Enter")
        shown = self.browser.evaluate(
            "Array.from(document.querySelectorAll('#results li')).map(e => e.textContent)")
        self.assertEqual(shown, ["ok", "ok", "5 6 "])

    def test_text_from_the_command_line_is_shown_as_text(self):
        self.fresh_page()
        line = 'add <img src=x onerror="document.title=1">'
        self.browser.type_text(line)
        self.browser.press("Enter")
        self.browser.evaluate("bstbench.drawn()")
        caption = self.browser.evaluate("document.getElementById('caption').textContent")
        self.assertIn(line, caption)
        self.assertEqual(self.browser.evaluate("document.querySelectorAll('img').length"), 0)
        self.assertNotEqual(self.browser.evaluate("document.title"), "1")

    def test_offline_from_file_under_its_policy_asking_for_nothing_else(self):
        browser = headless_browser()
        try:
            browser.page_command("Network.emulateNetworkConditions", offline=True, latency=0,
                                 downloadThroughput=-1, uploadThroughput=-1)
            browser.page_command("Log.enable")
            self.fresh_page(browser)
            self.run_in_page(b"add 50\r\nadd 30\r\npaint\r\ndel 50\r\n", browser)
            browser.evaluate("bstbench.quiz('--seed 1')")
            browser.evaluate("bstbench.drawn()")
            self.assertEqual(browser.evaluate("document.querySelectorAll('svg.frame').length"), 1)
            self.assertEqual(set(browser.requested_urls()) - {"about:blank"}, {self.url})
            policy = browser.evaluate("document.querySelector("
                                      "'meta[http-equiv=\"Content-Security-Policy\"]').content")
            self.assertRegex(policy, r"^default-src 'none'; script-src 'sha256-[^']+' "
                                     r"'sha256-[^']+' 'wasm-unsafe-eval'; style-src 'sha256-")
            self.assertNotIn("unsafe-inline", policy)
            problems = [e for e in browser.events
                        if e["method"] == "Runtime.exceptionThrown" or
                        (e["method"] == "Log.entryAdded" and
                         e["params"]["entry"]["level"] == "error")]
            self.assertEqual(problems, [])
        finally:
            browser.close()

    def test_page_is_small_and_looked_at_on_two_screens(self):
        # BSTBENCH_SCREENSHOTS=docs keeps the screenshots there: the README shows the larger.
        self.assertLess(os.path.getsize(self.page), 2 * 1024 * 1024)
        shots = os.environ.get("BSTBENCH_SCREENSHOTS") or self.folder.name
        for width, height in [(1280, 900), (800, 600)]:
            browser = headless_browser(width, height)
            try:
                self.fresh_page(browser)
                self.run_in_page(b"add 50\r\nadd 30\r\nadd 70\r\nadd 20\r\nadd 40\r\nadd 35\r\n"
                                 b"add 60\r\nadd 80\r\nLKP\r\n", browser)
                browser.type_text("del 30")
                browser.press("Enter")
                browser.type_text("find 35")
                browser.press("Enter")
                browser.type_text("del 50")
                browser.evaluate("bstbench.drawn()")
                for selector in ["#command", "#results li", "svg.frame", "#caption", "#back",
                                 "#forward"]:
                    box = browser.evaluate(
                        "(function (r) { return [r.left, r.top, r.right, r.bottom]; })"
                        "(document.querySelector(%s).getBoundingClientRect())"
                        % json.dumps(selector))
                    self.assertTrue(0 <= box[0] < box[2] <= width and 0 <= box[1] < box[3] <= height,
                                    "%s at %s on %dx%d" % (selector, box, width, height))
                write(os.path.join(shots, "workbench-%dx%d.png" % (width, height)),
                      browser.screenshot(0, 0, width, height))
            finally:
                browser.close()


if __name__ == "__main__":
    unittest.main()
