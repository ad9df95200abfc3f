"""The window driver on a virtual X display: the picture read back from a screenshot taken
while the program waits for Enter, and the ways the wait ends."""
import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

from test_graphics import (GRAPHICS_ERROR, WORKED_NODES, WORKED_SCRIPT, WHITE,
                           check_worked_example_picture)

PROGRAM = os.environ.get("BSTBENCH", "bstbench")


def read_xwd(data):
    """The pixels of an X window dump in true colour, as rows of (r, g, b) tuples."""
    fields = struct.unpack(">25I", data[:100])
    header_size, version, image_format = fields[0:3]
    width, height, byte_order = fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    masks, colour_entries = fields[14:17], fields[19]
    assert version == 7 and image_format == 2, "not a Z-format window dump"
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    scales = [255 // (mask >> shift) for mask, shift in zip(masks, shifts)]
    start = header_size + 12 * colour_entries
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + (y + 1) * bytes_per_line]
        if order == "little" and masks == (0xFF0000, 0xFF00, 0xFF) and step in (3, 4):
            # The usual layout, blue, green, red in that order: read by slices.
            end = width * step
            rows.append(list(zip(line[2:end:step], line[1:end:step], line[0:end:step])))
            continue
        row = []
        for x in range(width):
            value = int.from_bytes(line[x * step:(x + 1) * step], order)
            row.append(tuple(((value & m) >> s) * k for m, s, k in zip(masks, shifts, scales)))
        rows.append(row)
    return rows


class virtual_display:
    """An X server of 640 by 480 pixels with a black background, on a display number of its
    own choosing. A window centred on it covers it exactly, so a screenshot of the whole
    screen is the window."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x480x24", "-br",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as chosen:
            while not number.endswith(b"\n"):
                more = chosen.read(1)
                if not more:
                    break
                number += more
        if not number.strip():
            self.close()
            raise unittest.SkipTest("Xvfb did not start")
        self.name = ":" + number.decode().strip()

    def screenshot(self):
        dump = subprocess.run(["xwd", "-root", "-silent", "-display", self.name],
                              capture_output=True, check=True, timeout=30).stdout
        return read_xwd(dump)

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)


def needs(tool):
    if shutil.which(tool) is None:
        raise unittest.SkipTest(f"{tool} is not installed (scripts/install-deps installs it)")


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
                # The whole picture reaches the window in one update; one more look makes
                # sure it is not caught half copied.
                time.sleep(0.2)
                return self.display.screenshot()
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
        subprocess.run(["xdotool", "key", "Return"], check=True, timeout=30,
                       env=dict(os.environ, DISPLAY=self.display.name))
        self.assertEqual(process.wait(timeout=20), 0, process.stderr.read())
        self.assertEqual(self.results(), b"ok\r\n" * 5 + b"20 30 50 70 \r\n")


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
