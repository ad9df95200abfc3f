"""Faults of the machine and the files: exhausted memory, a full disk, result files that cannot
be created, closed or broken output, signals. Each ends the program with its code, promptly,
and keeps every result line already written."""
import fcntl
import os
import shutil
import signal
import stat
import struct
import subprocess
import tempfile
import termios
import time
import unittest

from process_state import POLLING, wait_until_sleeping_in
from program_pty import terminal_session

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
NOBODY = 65534
# Long enough for a slow machine, short enough that a hang fails the test instead of CI.
PROMPT = 20


def environment(**extra):
    return {**os.environ, "BSTBENCH_GRAPHICS": "none", **extra}


def stop_message(code, place):
    return b"Runtime error %03d at %04X:%04X.\r\n" % (code, place >> 16, place & 0xFFFF)


def write_file(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def drop_root():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


def many_adds(count):
    """A script of `count` additions of spread values."""
    return b"".join(b"add %d\r\n" % (i * 7919 % 65536 - 32768) for i in range(count))


class work_folder:
    """A fresh folder with a script in it, removed afterwards."""

    def __init__(self, test, script):
        self.folder = tempfile.TemporaryDirectory()
        test.addCleanup(self.folder.cleanup)
        self.path = self.folder.name
        self.script = os.path.join(self.path, "script.txt")
        self.result = os.path.join(self.path, "result.txt")
        write_file(self.script, script)

    def join(self, *names):
        return os.path.join(self.path, *names)


@unittest.skipIf(SANITIZED, "the sanitizers reserve more address space than any limit allows")
class ExhaustedMemory(unittest.TestCase):
    def run_under_limit(self, work, kilobytes):
        return subprocess.run(["prlimit", f"--as={kilobytes << 10}", PROGRAM, work.script,
                               work.result], capture_output=True, env=environment(), timeout=120)

    def assert_stop_keeps_every_line(self, run, work, kilobytes):
        self.assertEqual(run.returncode, 203, (kilobytes, run.stderr))
        result = read_file(work.result)
        kept = len(result) // 4
        self.assertGreater(kept, 0)
        self.assertEqual(result, b"ok\r\n" * kept)
        # The stop comes at the line after the last one written: no line was lost.
        self.assertEqual(run.stdout, stop_message(203, kept + 1), kilobytes)
        # Told also when memory is gone: the words need none of their own.
        self.assertTrue(run.stderr.startswith(b"bstbench: out of memory"), run.stderr)

    def test_stops_with_203_and_keeps_every_line(self):
        work = work_folder(self, many_adds(3_000_000))
        # The smallest address-space limit that lets the program start leaves it far less room
        # than the script's nodes need.
        for megabytes in range(16, 512, 8):
            run = self.run_under_limit(work, megabytes << 10)
            if os.path.exists(work.result) and os.path.getsize(work.result) > 0:
                break
        else:
            self.fail("the program never started under an address-space limit")
        self.assert_stop_keeps_every_line(run, work, megabytes << 10)
        # How much room is left when a chunk of nodes cannot be had depends on the limit.
        # Limits a megabyte apart, over more than the period of the store's growth, include
        # ones that leave less room than any buffer the stop might still want.
        for step in range(1, 13):
            kilobytes = (megabytes << 10) + step * 1000
            run = self.run_under_limit(work, kilobytes)
            self.assert_stop_keeps_every_line(run, work, kilobytes)

    def test_in_menu_mode(self):
        entries = b"1\n5\n" * 3_000_000 + b"10\n"
        for megabytes in range(16, 512, 8):
            run = subprocess.run(["prlimit", f"--as={megabytes << 20}", PROGRAM], input=entries,
                                 capture_output=True, env=environment(), timeout=120)
            if run.stdout:
                break
        self.assertEqual(run.returncode, 203)
        # The stop comes at the menu pass of the addition that found no memory.
        passes = run.stdout.count(b"value=")
        self.assertTrue(run.stdout.endswith(b"value=" + stop_message(203, passes)),
                        run.stdout[-80:])
        self.assertTrue(run.stderr.startswith(b"bstbench: out of memory"), run.stderr)


class FullDisk(unittest.TestCase):
    """A write that finds no room stops with 101, wherever the lines go."""

    def test_table(self):
        small = b"add 5\r\nLKP\r\n"
        large = many_adds(100_000)  # more than one buffer of result lines
        cases = [
            ("result file, lines held until the end", small, ["SCRIPT", "/dev/full"], b""),
            ("result file, many lines", large, ["SCRIPT", "/dev/full"], b""),
            ("standard output", large, ["SCRIPT"], b""),
            ("menu on standard output", None, [], b"3\n\n10\n"),
        ]
        for name, script, args, stdin in cases:
            with self.subTest(name):
                work = work_folder(self, script or b"")
                args = [work.script if a == "SCRIPT" else a for a in args]
                with open("/dev/full", "wb") as full:
                    run = subprocess.run([PROGRAM] + args, input=stdin, stdout=full,
                                         stderr=subprocess.PIPE, env=environment(),
                                         timeout=PROMPT)
                self.assertEqual(run.returncode, 101, run.stderr)


class ResultFileNotCreated(unittest.TestCase):
    """The stop comes after the script is opened and before any of its lines is read: the
    place is 0000:0000, and the "paint" on the first line never starts the graphics."""

    def run_case(self, result, expected_code, as_nobody=False, limit=None):
        work = work_folder(self, b"paint\r\nadd 1\r\n")
        log = work.join("graphics.log")
        program = PROGRAM
        if as_nobody:
            # A copy in the open work folder: the build folder may be closed to other users.
            program = work.join("bstbench")
            shutil.copy(PROGRAM, program)
            os.chmod(work.path, 0o755)
            os.chmod(work.script, 0o644)
        command = [program, work.script, result(work)]
        if limit:
            command = ["prlimit", limit] + command

        run = subprocess.run(command, capture_output=True, timeout=PROMPT,
                             env=environment(BSTBENCH_GRAPHICS="log:" + log),
                             preexec_fn=drop_root if as_nobody else None)
        self.assertEqual(run.returncode, expected_code, run.stderr)
        self.assertEqual(run.stdout, stop_message(expected_code, 0))
        self.assertFalse(os.path.exists(log), "a script line was run")
        return work

    def test_missing_folder(self):
        self.run_case(lambda w: w.join("missing", "result.txt"), 3)

    def test_path_through_a_file(self):
        self.run_case(lambda w: w.join("script.txt", "result.txt"), 3)

    def test_folder(self):
        self.run_case(lambda w: w.path, 5)

    def test_folder_without_write_permission(self):
        def locked(work):
            folder = work.join("locked")
            os.mkdir(folder, 0o555)
            return os.path.join(folder, "result.txt")

        # Root may write anywhere: the program then runs as an ordinary user.
        self.run_case(locked, 5, as_nobody=os.geteuid() == 0)

    def test_read_only_file(self):
        def read_only(work):
            path = work.join("result.txt")
            write_file(path, b"kept")
            os.chmod(path, stat.S_IRUSR)
            return path

        work = self.run_case(read_only, 5, as_nobody=os.geteuid() == 0)
        self.assertEqual(read_file(work.result), b"kept")

    def test_the_script_itself(self):
        # Emptying it would lose the script and leave an empty result that looks like success.
        def hard_link(work):
            os.link(work.script, work.join("other name"))
            return work.join("other name")

        def symbolic_link(work):
            os.symlink("script.txt", work.join("link"))
            return work.join("link")

        for name, result in (("same name", lambda w: w.script), ("hard link", hard_link),
                             ("symbolic link", symbolic_link)):
            with self.subTest(name):
                work = self.run_case(result, 5)
                self.assertEqual(read_file(work.script), b"paint\r\nadd 1\r\n")

    def test_too_many_open_files(self):
        # Standard input, output, error and the script use up four descriptors.
        self.run_case(lambda w: w.result, 4, limit="--nofile=4")


class ClosedOrBrokenOutput(unittest.TestCase):
    """Output that nobody can read ends the program at once with a device failure: no hang,
    no busy loop, whatever standard input still holds."""

    def assert_device_failure(self, code):
        self.assertGreaterEqual(code, 150)
        self.assertLessEqual(code, 162)

    def run_with_output_closed(self, args):
        # Standard input stays open and empty: a program that went on waiting would hang.
        reader, writer = os.pipe()
        process = subprocess.Popen([PROGRAM] + args, stdin=reader, stderr=subprocess.PIPE,
                                   env=environment(), preexec_fn=lambda: os.close(1))
        os.close(reader)
        try:
            process.communicate(timeout=PROMPT)
        finally:
            os.close(writer)
        return process.returncode

    def test_standard_output_closed(self):
        work = work_folder(self, many_adds(200_000))
        for name, args in (("script mode", [work.script]), ("menu mode", [])):
            with self.subTest(name):
                self.assert_device_failure(self.run_with_output_closed(args))

    def test_reader_stops_after_one_line(self):
        work = work_folder(self, many_adds(1_000_000))
        endless = subprocess.Popen(["yes", "3"], stdout=subprocess.PIPE)
        self.addCleanup(endless.stdout.close)
        self.addCleanup(endless.wait)
        self.addCleanup(endless.kill)
        cases = (("script mode", [work.script], subprocess.DEVNULL),
                 ("menu mode, endless input", [], endless.stdout))
        for name, args, stdin in cases:
            with self.subTest(name):
                process = subprocess.Popen([PROGRAM] + args, stdin=stdin, stdout=subprocess.PIPE,
                                           env=environment())
                first = process.stdout.readline()
                process.stdout.close()  # as `| head -1` does
                code = process.wait(timeout=PROMPT)
                self.assertTrue(first)
                self.assert_device_failure(code)

    def test_standard_error_closed(self):
        # Only a hint goes to standard error: its loss changes nothing.
        work = work_folder(self, b"add 1\nadd 2\r\nLKP\r\n")
        run = subprocess.run([PROGRAM, work.script, work.result], capture_output=False,
                             stdout=subprocess.PIPE, env=environment(), timeout=PROMPT,
                             preexec_fn=lambda: os.close(2))
        self.assertEqual(run.returncode, 0)
        self.assertEqual(read_file(work.result), b"ok\r\n0 \r\n")


class NonBlockingPipes(unittest.TestCase):
    """Another program may make a shared pipe non-blocking: reads and writes that would wait
    then fail with EAGAIN, which must mean waiting, not a device failure."""

    @staticmethod
    def non_blocking_pipe():
        reader, writer = os.pipe()
        for end in (reader, writer):
            os.set_blocking(end, False)
        return reader, writer

    def read_slowly(self, reader):
        """All bytes from `reader`, taken in small bites after a pause, so that it fills up."""
        time.sleep(0.3)
        os.set_blocking(reader, True)
        data = b""
        while chunk := os.read(reader, 4096):
            data += chunk
        os.close(reader)
        return data

    def test_output(self):
        work = work_folder(self, b"add 1\r\n" * 100_000)
        for name, args in (("script mode", [work.script]), ("menu mode", [])):
            with self.subTest(name):
                reader, writer = self.non_blocking_pipe()
                stdin = subprocess.DEVNULL if args else subprocess.PIPE
                process = subprocess.Popen([PROGRAM] + args, stdin=stdin, stdout=writer,
                                           env=environment())
                os.close(writer)
                if not args:
                    # Enough listings of the empty tree to fill the pipe many times.
                    process.stdin.write(b"3\n\n" * 20_000 + b"10\n")
                    process.stdin.close()
                data = self.read_slowly(reader)
                self.assertEqual(process.wait(timeout=PROMPT), 0)
                if args:
                    self.assertEqual(data, b"ok\r\n" * 100_000)
                else:
                    self.assertEqual(data.count(b"Derevo pustoe"), 20_000)

    def test_input(self):
        work = work_folder(self, b"")
        cases = (("script from a pipe", ["/dev/stdin", work.result], b"add 7\r\nLKP\r\n"),
                 ("menu entries", [], b"1\n7\n3\n\n10\n"))
        for name, args, data in cases:
            with self.subTest(name):
                reader, writer = self.non_blocking_pipe()
                process = subprocess.Popen([PROGRAM] + args, stdin=reader,
                                           stdout=subprocess.PIPE, env=environment())
                os.close(reader)
                # The program finds the pipe empty and waits for it.
                wait_until_sleeping_in(process.pid, POLLING + ("read",), "the empty pipe")
                os.set_blocking(writer, True)
                os.write(writer, data)
                os.close(writer)
                out, _ = process.communicate(timeout=PROMPT)
                self.assertEqual(process.returncode, 0, out[-80:])
                if args:
                    self.assertEqual(read_file(work.result), b"ok\r\n7 \r\n")
                else:
                    self.assertIn(b"7 ", out)


class InterruptedScript(unittest.TestCase):
    """SIGINT ends script mode with "^C" and exit code 255, every result line so far kept."""

    def test_while_working_through_a_long_script(self):
        total = 1_000_000 if SANITIZED else 5_000_000
        work = work_folder(self, many_adds(total))
        process = subprocess.Popen([PROGRAM, work.script, work.result], stdout=subprocess.PIPE,
                                   env=environment())
        # The first block of result lines has reached the file: the program is in the middle.
        deadline = time.monotonic() + PROMPT
        while not os.path.exists(work.result) or os.path.getsize(work.result) == 0:
            self.assertLess(time.monotonic(), deadline, "no result line came")
            time.sleep(0.002)
        process.send_signal(signal.SIGINT)
        out, _ = process.communicate(timeout=PROMPT)
        self.assertEqual(process.returncode, 255)
        self.assertEqual(out, b"^C\r\n")
        result = read_file(work.result)
        lines = len(result) // 4
        self.assertEqual(result, b"ok\r\n" * lines, "only whole lines")
        self.assertLess(lines, total)

    def test_while_the_script_waits_in_a_pipe(self):
        work = work_folder(self, b"")
        fifo = work.join("script.fifo")
        os.mkfifo(fifo)
        process = subprocess.Popen([PROGRAM, fifo, work.result], stdout=subprocess.PIPE,
                                   env=environment())
        with open(fifo, "wb", buffering=0) as script:
            script.write(b"add 2\r\nadd 1\r\n" * 500 + b"deep\r\n")
            # The program has read all of it and waits for more.
            while struct.unpack("i", fcntl.ioctl(script, termios.FIONREAD, b"\0" * 4))[0]:
                time.sleep(0.01)
            wait_until_sleeping_in(process.pid, POLLING + ("read",), "more of the script")
            process.send_signal(signal.SIGINT)
            out, _ = process.communicate(timeout=PROMPT)
        self.assertEqual(process.returncode, 255)
        self.assertEqual(out, b"^C\r\n")
        self.assertEqual(read_file(work.result), b"ok\r\n" * 1000 + b"501\r\n")

    def test_while_a_named_pipe_waits_for_its_other_end(self):
        # Opening a named pipe waits until someone opens its other end, which never happens.
        for name in ("script", "result"):
            with self.subTest(name):
                work = work_folder(self, b"add 1\r\n")
                fifo = work.join("pipe")
                os.mkfifo(fifo)
                args = [fifo, work.result] if name == "script" else [work.script, fifo]
                process = subprocess.Popen([PROGRAM] + args, stdout=subprocess.PIPE,
                                           env=environment())
                wait_until_sleeping_in(process.pid, ("open", "openat"), "the pipe's other end")
                process.send_signal(signal.SIGINT)
                out, _ = process.communicate(timeout=PROMPT)
                self.assertEqual(process.returncode, 255)
                self.assertEqual(out, b"^C\r\n")

    def test_while_output_is_not_read(self):
        # The results go to a pipe that nobody reads: the write waits, the signal ends it.
        work = work_folder(self, many_adds(1_000_000))
        process = subprocess.Popen([PROGRAM, work.script], stdout=subprocess.PIPE,
                                   env=environment())
        wait_until_sleeping_in(process.pid, POLLING + ("write",), "room in the pipe")
        process.send_signal(signal.SIGINT)
        code = process.wait(timeout=PROMPT)
        process.stdout.close()
        self.assertEqual(code, 255)


class TerminalAfterSignals(unittest.TestCase):
    """Menu mode at a terminal: the settings come back after a signal that ends the program
    while it waits in raw mode for a key (Ctrl-C and the stop 106 have tests of their own)."""

    def test_signals_while_waiting_for_a_key(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1,
                       signal.SIGALRM):
            with self.subTest(signal.Signals(number).name):
                term = terminal_session()
                term.read_until(b"action code:\r\n")
                term.type(b"1\r")
                term.read_until(b"value=")
                term.wait_for_raw_mode()
                wait_until_sleeping_in(term.process.pid, POLLING + ("read",), "a key")
                term.process.send_signal(number)
                code, settings_after = term.finish()
                self.assertEqual(code, 128 + number)
                self.assertEqual(settings_after, term.settings_before)

    def test_stop_and_continue(self):
        # Stopped from outside, the program gives the terminal back in its own settings; when
        # it goes on, it takes raw mode again and keeps the keys typed so far.
        term = terminal_session()
        term.read_until(b"action code:\r\n")
        term.type(b"1")
        term.read_until(b"action code:\r\n1")
        term.process.send_signal(signal.SIGTSTP)
        _, status = os.waitpid(term.process.pid, os.WUNTRACED)
        self.assertTrue(os.WIFSTOPPED(status))
        self.assertEqual(termios.tcgetattr(term.slave), term.settings_before)
        term.process.send_signal(signal.SIGCONT)
        deadline = time.monotonic() + PROMPT
        while termios.tcgetattr(term.slave) == term.settings_before:
            self.assertLess(time.monotonic(), deadline, "raw mode never came back")
            time.sleep(0.01)
        term.type(b"\r7\r3\r")
        term.read_until(b"7 ")
        term.type(b"\r10\r")
        code, settings_after = term.finish()
        self.assertEqual(code, 0)
        self.assertEqual(settings_after, term.settings_before)
        # The terminal's own echo of Enter would be a line feed alone.
        self.assertNotRegex(term.screen, rb"[^\r]\n", "the terminal echoed keys itself")

    def test_terminal_goes_away(self):
        # The read fails: the program ends with a device failure instead of waiting for ever.
        term = terminal_session()
        term.read_until(b"action code:\r\n")
        os.close(term.master)
        code = term.process.wait(timeout=PROMPT)
        os.close(term.slave)
        self.assertEqual(code, 161)


if __name__ == "__main__":
    unittest.main()
