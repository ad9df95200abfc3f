"""The window driver on a virtual X display: the picture read back from a screenshot taken
while the program waits for Enter, and the ways the wait ends."""
import os
import subprocess
import tempfile
import time
import unittest

from picture_files import WHITE
from program_runs import GRAPHICS_ERROR
from servers import needs, run_tool, virtual_display
from worked_example import WORKED_NODES, WORKED_SCRIPT, check_worked_example_picture

PROGRAM = os.environ.get("BSTBENCH", "bstbench")


class WindowOnVirtualDisplay(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        needs("Xvfb")
        needs("xwd")
        cls.display = virtual_display()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.script = os.path.join(self.folder.name, "script.txt")
        self.result = os.path.join(self.folder.name, "result.txt")
        with open(self.script, "wb") as f:
            f.write(WORKED_SCRIPT + b"LKP\r\n")

    def tearDown(self):
        self.folder.cleanup()

    def start(self, graphics):
        env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
        env["DISPLAY"] = self.display.name
        if graphics is None:
            env.pop("BSTBENCH_GRAPHICS", None)
        else:
            env["BSTBENCH_GRAPHICS"] = graphics
        process = subprocess.Popen([PROGRAM, self.script, self.result], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        self.addCleanup(self.stop, process)
        return process

    def stop(self, process):
        if process.poll() is None:
            process.kill()
        process.wait()
        for stream in (process.stdin, process.stdout, process.stderr):
            stream.close()

    def wait_for_picture(self, process):
        """The screen once the root's ellipse shows, taken while the program still waits."""
        (_, (cx, cy), (rx, _), _, _) = WORKED_NODES[0]
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if process.poll() is not None:
                self.fail(f"ended before Enter: {process.returncode}, {process.stderr.read()!r}")
            pixels = self.display.screenshot()
            if pixels[cy][cx + rx] == WHITE:
                # The whole picture reaches the window in one update; more looks make sure
                # it is not caught half copied.
                return self.display.settled_screenshot()
            time.sleep(0.1)
        self.fail("the picture never showed on the display")

    def results(self):
        with open(self.result, "rb") as f:
            return f.read()

    def test_picture_shown_until_enter_at_the_console(self):
        process = self.start("window")
        pixels = self.wait_for_picture(process)
        check_worked_example_picture(self, pixels)
        self.assertIsNone(process.poll(), "the program did not wait for Enter")
        process.stdin.write(b"\n")
        process.stdin.close()
        self.assertEqual(process.wait(timeout=20), 0, process.stderr.read())
        self.assertEqual(self.results(), b"ok\r\n" * 5 + b"20 30 50 70 \r\n")
        self.assertEqual(process.stdout.read(), b"")
        # The window is gone: the screen is the server's black background again.
        self.assertEqual({c for row in self.display.screenshot() for c in row}, {(0, 0, 0)})

    def test_enter_in_the_window_ends_the_wait_and_auto_chooses_the_window(self):
        needs("xdotool")
        process = self.start(None)
        self.wait_for_picture(process)
        # The pointer stands in the middle of the screen, inside the window, which so has
        # the keyboard. The console's line stays open and empty.
        run_tool(["xdotool", "key", "Return"], env=dict(os.environ, DISPLAY=self.display.name))
        self.assertEqual(process.wait(timeout=20), 0, process.stderr.read())
        self.assertEqual(self.results(), b"ok\r\n" * 5 + b"20 30 50 70 \r\n")


    def test_a_tidy_drawing_takes_its_size_and_scales_when_the_window_is_resized(self):
        needs("xdotool")
        os.environ["BSTBENCH_LAYOUT"] = "tidy"
        try:
            process = self.start("window")
        finally:
            del os.environ["BSTBENCH_LAYOUT"]
        env = dict(os.environ, DISPLAY=self.display.name)

        def window_size():
            done = subprocess.run(["xdotool", "search", "--name", "^bstbench$",
                                   "getwindowgeometry", "--shell"], capture_output=True,
                                  env=env, timeout=20)
            fields = dict(line.split("=", 1) for line in done.stdout.decode().split())
            return int(fields.get("WIDTH", 0)), int(fields.get("HEIGHT", 0))

        def lit(pixels):
            return sum(1 for row in pixels for colour in row if colour == WHITE)

        # A slow machine (a sanitizer build under load) may take a while to open the window;
        # a program that ended instead says why.
        deadline = time.monotonic() + 60
        while window_size() != (165, 232) and time.monotonic() < deadline:
            if process.poll() is not None:
                self.fail(f"ended before Enter: {process.returncode}, {process.stderr.read()!r}")
            time.sleep(0.1)
        self.assertEqual(window_size(), (165, 232), "the window takes the drawing's size")
        while lit(self.display.screenshot()) == 0 and time.monotonic() < deadline:
            time.sleep(0.1)
        full = lit(self.display.settled_screenshot())
        self.assertGreater(full, 200)
        run_tool(["xdotool", "search", "--name", "^bstbench$", "windowsize", "83", "116"],
                 env=env)
        while window_size() != (83, 116) and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(0.5)
        half = lit(self.display.settled_screenshot())
        self.assertTrue(0 < half < full, (half, full))
        process.stdin.write(b"\n")
        process.stdin.close()
        self.assertEqual(process.wait(timeout=20), 0, process.stderr.read())


class WindowWithoutDisplay(unittest.TestCase):
    def test_no_display_means_no_graphics(self):
        # The library would fall back to a window that is drawn nowhere; that is no window.
        # What the libraries say on the way (a display that does not answer, no run-time
        # folder for a display server) stays with them: the one line on standard error is
        # the driver's own.
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "script.txt")
            with open(script, "wb") as f:
                f.write(b"add 1\r\nLKP\r\npaint\r\n")
            for display, graphics in ((None, "window"), (":987", "window"), (":987", "auto")):
                with self.subTest(display=display, graphics=graphics):
                    env = {k: v for k, v in os.environ.items()
                           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
                    if display is not None:
                        env["DISPLAY"] = display
                    env["BSTBENCH_GRAPHICS"] = graphics
                    done = subprocess.run([PROGRAM, script], input=b"\n", capture_output=True,
                                          env=env, timeout=60)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertEqual(done.stdout, b"ok\r\n1 \r\n" + GRAPHICS_ERROR)
                    lines = done.stderr.split(b"\r\n")
                    self.assertEqual(lines.pop(), b"", done.stderr)
                    self.assertTrue(lines[0].startswith(b"bstbench: graphics window: no display"),
                                    done.stderr)
                    for line in lines:
                        self.assertRegex(line, rb"\Abstbench: [^\r\n]+\Z")


if __name__ == "__main__":
    unittest.main()
