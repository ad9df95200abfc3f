"""The replay page explains itself, in headless Chromium: each frame's heading fits what it
shows, every caption is filled, the colours' legend stands beside step frames, the script's
file name is the title, and picture, caption and buttons all show without scrolling in small
and large windows, tidy frames scaled to the room."""
import os
import random
import subprocess
import tempfile
import unittest

from headless_browser import browser_program, headless_browser

PROGRAM = os.path.abspath(os.environ.get("BSTBENCH", "bstbench"))
FORTY = random.Random(20261224).sample(range(-32768, 32768), 40)

# Everything a user needs at once, as bounding boxes (x, y, width, height), and the window.
BOXES = """(() => {
  const box = e => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; };
  return { picture: box(document.querySelector('svg.frame')),
           caption: box(document.getElementById('caption')),
           heading: box(document.getElementById('heading')),
           buttons: Array.from(document.querySelectorAll('#controls button, #slider'))
                        .map(box),
           window: [window.innerWidth, window.innerHeight],
           scrolls: document.documentElement.scrollHeight > window.innerHeight };
})()"""


def write_page(folder, name, lines, layout="screen", frames="paints"):
    script = os.path.join(folder, name)
    with open(script, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in lines))
    env = dict(os.environ, BSTBENCH_GRAPHICS="html:" + os.path.join(folder, "run.html"),
               BSTBENCH_LAYOUT=layout, BSTBENCH_FRAMES=frames)
    done = subprocess.run([PROGRAM, script, os.path.join(folder, "result.txt")],
                          stdin=subprocess.DEVNULL, capture_output=True, env=env, timeout=120)
    assert done.returncode == 0, done.stderr
    return "file://" + os.path.join(folder, "run.html")


class PageExplains(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        browser_program()
        cls.folder = tempfile.TemporaryDirectory()
        cls.browser = headless_browser(800, 600)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.folder.cleanup()

    def shown(self, expression):
        return self.browser.evaluate(expression)

    def frame(self, number):
        self.shown(f"location.hash = '#frame={number}'")
        return self.shown("""[document.getElementById('counter').textContent,
            document.getElementById('heading').textContent,
            document.getElementById('caption').textContent]""")

    def test_headings_captions_legend_and_title_of_a_run_with_steps(self):
        url = write_page(self.folder.name, "lesson-3.script",
                         [b"add 50", b"add 30", b"add 70", b"del 50", b"paint", b"paint"],
                         frames="steps")
        self.browser.open(url + "#frame=1")
        self.assertEqual(self.shown("document.title"), "lesson-3.script: bstbench")
        self.assertEqual(self.shown("document.getElementById('title').textContent"),
                         "lesson-3.script: bstbench")
        count = int(self.frame(1)[0].split()[-1])
        seen = [self.frame(n) for n in range(1, count + 1)]
        headings = [h for _, h, _ in seen]
        # add, add, add, the deletion before and after, and the two paints.
        self.assertEqual(count, 7)
        self.assertEqual(headings[3], "What this step does")
        self.assertEqual(set(headings[:3] + headings[4:]),
                         {"What happened since the frame before"})
        for _, _, caption in seen:
            self.assertNotEqual(caption.strip(), "")
        self.assertEqual(seen[-1][2], "paint: the tree as it stands; nothing has changed since "
                                      "the frame before")
        self.assertFalse(self.shown("document.getElementById('legend').hidden"))

    def test_no_legend_and_the_pages_own_title_without_steps_in_menu_mode(self):
        url = write_page(self.folder.name, "plain.script", [b"add 5", b"paint"])
        self.browser.open(url)
        self.assertTrue(self.shown("document.getElementById('legend').hidden"))
        self.assertEqual(self.shown("document.title"), "plain.script: bstbench")

    def assert_everything_in_view(self):
        boxes = self.shown(BOXES)
        width, height = boxes["window"]
        self.assertFalse(boxes["scrolls"], boxes)
        for name in ("picture", "caption", "heading"):
            x, y, w, h = boxes[name]
            self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
                            (name, boxes[name], width, height))
            self.assertGreater(w * h, 0, name)
        for x, y, w, h in boxes["buttons"]:
            self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height, boxes)
        return boxes

    def test_everything_in_view_at_800_by_600_screen_and_tidy(self):
        for layout in ("screen", "tidy"):
            with self.subTest(layout=layout):
                url = write_page(self.folder.name, "forty.script",
                                 [b"add %d" % v for v in FORTY] + [b"paint", b"del %d" % FORTY[0],
                                                                   b"find 1", b"paint"],
                                 layout=layout, frames="steps")
                self.browser.open(url + "#frame=40")
                boxes = self.assert_everything_in_view()
                if layout == "tidy":
                    view = self.shown("document.querySelector('svg.frame')"
                                      ".getAttribute('viewBox')").split()
                    self.assertNotEqual(view[2:], ["640", "480"])
                    # Scaled to the room: the whole drawing shows inside the picture's box.
                    self.assertLessEqual(boxes["picture"][2], boxes["window"][0])
                if os.environ.get("BSTBENCH_SCREENSHOTS"):
                    with open(os.path.join(os.environ["BSTBENCH_SCREENSHOTS"],
                                           f"page-800x600-{layout}.png"), "wb") as f:
                        f.write(self.browser.screenshot(0, 0, 800, 600))


class PageInALargeWindow(unittest.TestCase):
    def test_everything_in_view_at_1920_by_1080(self):
        browser_program()
        with tempfile.TemporaryDirectory() as folder:
            browser = headless_browser(1920, 1080)
            try:
                url = write_page(folder, "forty.script",
                                 [b"add %d" % v for v in FORTY] + [b"paint"], layout="tidy")
                browser.open(url)
                boxes = browser.evaluate(BOXES)
                width, height = boxes["window"]
                self.assertFalse(boxes["scrolls"])
                for box in [boxes["picture"], boxes["caption"]] + boxes["buttons"]:
                    x, y, w, h = box
                    self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height)
                # The picture uses the room: more than half the window's width.
                self.assertGreater(boxes["picture"][2], width / 2)
            finally:
                browser.close()


if __name__ == "__main__":
    unittest.main()
