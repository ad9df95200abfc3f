"""The program run on a script in a folder of its own, with a chosen graphics destination:
what the suites that paint share."""
import os
import random
import select
import subprocess
import tempfile
import time

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
# The modules of the PNG and GIF drivers, beside the program when it is built.
MODULE = os.path.join(os.path.dirname(os.path.abspath(PROGRAM)), "bstbench-png.so")
GIF_MODULE = os.path.join(os.path.dirname(os.path.abspath(PROGRAM)), "bstbench-gif.so")
GRAPHICS_ERROR = b"BGI Error: Graphics not initialized (use InitGraph)\r\n"
# What standard error says once per run when a file destination pauses at a terminal.
PAUSE_NOTE = b"bstbench: the picture is in %s; press Enter to go on\r\n"


def random_tree(count, seed):
    generator = random.Random(seed)
    return generator.sample(range(-999, 1000), count)


def adds(values):
    return b"".join(b"add %d\r\n" % v for v in values)


class graphics_run:
    """A script run in a fresh folder with a chosen driver."""

    def __init__(self, script, graphics, stdin=b"\n"):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name
        self.script = os.path.join(self.dir, "script.txt")
        self.result = os.path.join(self.dir, "result.txt")
        with open(self.script, "wb") as f:
            f.write(script)
        self.graphics = graphics.replace("DIR", self.dir)
        self.stdin = stdin

    def __del__(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def run(self, more_env=None):
        env = dict(os.environ, BSTBENCH_GRAPHICS=self.graphics, **(more_env or {}))
        done = subprocess.run([PROGRAM, self.script, self.result], input=self.stdin,
                              capture_output=True, env=env, timeout=60, cwd=self.dir)
        return done

    def results(self):
        with open(self.result, "rb") as f:
            return f.read()


def paint_twice_at_a_terminal(test, graphics, name):
    """Paints twice with the keys at a terminal and `graphics` writing the file `name`; checks
    the note and the results. The file's bytes at the first pause, and the run."""
    picture = graphics_run(b"add 1\r\npaint\r\nadd 2\r\npaint\r\n", graphics)
    master, slave = os.openpty()
    env = dict(os.environ, BSTBENCH_GRAPHICS=picture.graphics)
    process = subprocess.Popen([PROGRAM, picture.script, picture.result], stdin=slave,
                               stderr=subprocess.PIPE, env=env, process_group=0)
    os.close(slave)
    target = picture.path(name)
    try:
        note = b""
        deadline = time.monotonic() + 60
        while not note.endswith(b"\r\n") and time.monotonic() < deadline:
            if select.select([process.stderr], [], [], 0.1)[0]:
                note += os.read(process.stderr.fileno(), 4096)
        test.assertEqual(note, PAUSE_NOTE % target.encode())
        test.assertIsNone(process.poll(), "the program did not wait for Enter")
        with open(target, "rb") as f:
            first = f.read()
        for _ in range(2):
            time.sleep(0.2)
            os.write(master, b"\r")
        test.assertEqual(process.wait(timeout=60), 0)
        rest = process.stderr.read()
    finally:
        if process.poll() is None:
            process.kill()
        process.stderr.close()
        os.close(master)
    test.assertEqual(rest, b"", "the note is given once per run")
    test.assertEqual(picture.results(), b"ok\r\n" * 4)
    return first, picture
