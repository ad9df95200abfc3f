"""Every stop explains itself: the stop's own line on standard output stays exactly as it is,
its exit code too, and one line on standard error says what failed, on which file or entry,
and the system's reason. A first argument that looks like an option gets a line of its own."""
import os
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.environ["BSTBENCH"]

NO_FILE = "No such file or directory"


def stop_line(code, place=0):
    return b"Runtime error %03d at %04X:%04X.\r\n" % (code, place >> 16, place & 0xFFFF)


def told(*lines):
    return b"".join(b"bstbench: " + line.encode() + b"\r\n" for line in lines)


class StopsSayWhy(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", self.work]))
        with open(os.path.join(self.work, "tree.txt"), "wb") as f:
            f.write(b"add 5\r\nLKP\r\n")
        os.mkdir(os.path.join(self.work, "folder"))
        os.symlink("tree.txt", os.path.join(self.work, "link.txt"))

    def run_program(self, args, entries=b"", stdout=subprocess.PIPE):
        return subprocess.run([PROGRAM, *args], input=entries, stdout=stdout,
                              stderr=subprocess.PIPE, cwd=self.work, timeout=60,
                              env=dict(os.environ, BSTBENCH_GRAPHICS="none"))

    def test_table(self):
        cases = [
            # arguments, menu entries, exit code, standard output (its end), standard error
            (["nosuch.txt"], b"", 2, stop_line(2),
             told("cannot open the script nosuch.txt: " + NO_FILE)),
            (["tree.txt", "out/r.txt"], b"", 3, stop_line(3),
             told("cannot create the result file out/r.txt: " + NO_FILE)),
            (["folder"], b"", 5, stop_line(5),
             told("cannot open the script folder: Is a directory")),
            (["tree.txt", "folder"], b"", 5, stop_line(5),
             told("cannot create the result file folder: Is a directory")),
            (["tree.txt", "link.txt"], b"", 5, stop_line(5),
             told("the result file link.txt is the script tree.txt itself; creating it would "
                  "empty the script")),
            (["tree.txt", "/dev/full"], b"", 101, stop_line(101, 2),
             told("cannot write to the result file /dev/full: No space left on device")),
            (["--chek", "tree.txt"], b"", 2, stop_line(2),
             told("cannot open the script --chek: " + NO_FILE,
                  "--chek is no option (did you mean --check? see --help)")),
            (["-v"], b"", 2, stop_line(2),
             told("cannot open the script -v: " + NO_FILE,
                  "-v is no option (did you mean --version? see --help)")),
            (["--hlep"], b"", 2, stop_line(2),
             told("cannot open the script --hlep: " + NO_FILE,
                  "--hlep is no option (did you mean --help? see --help)")),
            (["-x"], b"", 2, stop_line(2),
             told("cannot open the script -x: " + NO_FILE, "-x is no option (see --help)")),
            ([], b"1\r\nabc\r\n", 106, b"value=" + stop_line(106, 1),
             told('"abc" is no number (a whole number from -32768 to 32767 was expected); with '
                  'BSTBENCH_ASK_AGAIN=1 the menu asks again instead of stopping')),
            ([], b"", 161, b"action code:\r\n" + stop_line(161, 1),
             told("console input ended while a number was expected")),
        ]
        for args, entries, code, stdout, stderr in cases:
            with self.subTest(args=args, entries=entries):
                done = self.run_program(args, entries)
                self.assertEqual(done.returncode, code, done.stderr)
                self.assertTrue(done.stdout.endswith(stdout), done.stdout[-80:])
                self.assertEqual(done.stderr, stderr)
        self.assertEqual(sorted(os.listdir(self.work)), ["folder", "link.txt", "tree.txt"])

    def test_a_broken_pipe(self):
        reader, writer = os.pipe()
        os.close(reader)
        try:
            done = self.run_program(["tree.txt"], stdout=writer)
        finally:
            os.close(writer)
        self.assertEqual(done.returncode, 160)
        self.assertEqual(done.stderr, told("cannot write to standard output: Broken pipe"))

    def test_a_file_named_like_an_option_is_a_script(self):
        with open(os.path.join(self.work, "-v"), "wb") as f:
            f.write(b"add 5\r\nLKP\r\n")
        done = self.run_program(["-v"])
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"ok\r\n5 \r\n", b""))

    def test_ctrl_c_stays_as_it_is(self):
        # Interrupted while paint waits, with a skipped line behind it: the caret alone.
        with open(os.path.join(self.work, "wait.txt"), "wb") as f:
            f.write(b"ADD 1\r\nadd 1\r\npaint\r\n")
        reader, writer = os.pipe()
        process = subprocess.Popen([PROGRAM, "wait.txt"], stdin=reader, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, cwd=self.work,
                                   env=dict(os.environ, BSTBENCH_GRAPHICS="log:paint.log"))
        os.close(reader)
        try:
            log = os.path.join(self.work, "paint.log")
            for _ in range(200):
                if os.path.exists(log) and os.path.getsize(log) > 0:
                    break
                time.sleep(0.05)
            process.send_signal(2)
            out, err = process.communicate(timeout=10)
        finally:
            os.close(writer)
        self.assertEqual((process.returncode, out, err), (255, b"ok\r\n^C\r\n", b""))


if __name__ == "__main__":
    unittest.main()
