"""Menu mode at a real terminal: the line editor, the screen, Ctrl-C and the terminal settings."""
import os
import signal
import subprocess
import tempfile
import time
import unittest

from program_pty import terminal_session

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
CLEAR = b"\x1b[H\x1b[2J"


class MenuAtATerminal(unittest.TestCase):
    def test_line_editor_and_listing(self):
        term = terminal_session()
        term.read_until(b"action code:\r\n")
        self.assertTrue(term.screen.startswith(CLEAR), "the menu starts on a cleared screen")
        term.type(b"1\r")
        term.read_until(b"value=")
        # Backspace, Esc, Ctrl-Z and a cursor key, then 13.
        term.type(b"9\x7f" b"77\x1b" b"1\x1a\x1b[D2\b3\r")
        term.type(b"3\r")
        term.read_until(b"13 ")
        term.type(b"\r")
        term.read_until(CLEAR + b"1-dobavit", timeout=10)
        term.type(b"10\r")
        code, settings_after = term.finish()
        self.assertEqual(code, 0)
        self.assertEqual(settings_after, term.settings_before)

    def add_and_list(self, keys, listed):
        """Types the bursts of `keys` at "value=", then lists the tree, which must show
        `listed`; the screen from the first key on."""
        term = terminal_session()
        term.read_until(b"action code:\r\n")
        term.type(b"1\r")
        term.read_until(b"value=")
        start = len(term.screen)
        for burst in keys:
            # Each burst is read on its own: an Esc at the end of one stands alone.
            term.type(burst)
            term.wait_until_read()
        term.type(b"3\r")
        term.read_until(b"3\r\n" + listed)
        term.type(b"\r10\r")
        code, _ = term.finish()
        self.assertEqual(code, 0)
        return term.screen[start:]

    def test_key_code_cut_short_by_enter(self):
        # Esc and "[" read together open a key code; Enter cannot belong to it and ends the
        # line as always.
        for keys in (b"9\x1b[7\r", b"9\x1b[\r", b"9\x1bO\r"):
            with self.subTest(keys=keys):
                screen = self.add_and_list([keys], b"9 ")
                self.assertTrue(screen.startswith(b"9\r\n"), screen)

    def test_a_utf8_character_is_one_key(self):
        cases = [
            # Backspace takes the whole character back: the line holds 5 alone.
            ([b"5\xc3\xa9\x7f\r"], b"5\xc3\xa9\b \b\r\n", b"5 "),
            # Esc erases the two characters shown, not the three bytes.
            ([b"5\xc3\xa9\x1b", b"7\r"], b"5\xc3\xa9\b \b\b \b7\r\n", b"7 "),
            # A wide character takes two columns.
            ([b"\xe4\xb8\x808\b\b4\r"], b"\xe4\xb8\x808\b \b\b\b  \b\b4\r\n", b"4 "),
        ]
        for keys, echo, listed in cases:
            with self.subTest(keys=keys):
                screen = self.add_and_list(keys, listed)
                self.assertTrue(screen.startswith(echo), screen)

    def test_long_lines_are_cut_at_126_keys(self):
        term = terminal_session()
        term.read_until(b"action code:\r\n")
        term.type(b"1\r")
        term.read_until(b"value=")
        term.type(b" " * 125 + b"42\r")  # the 127th key is ignored, leaving 4
        term.type(b"3\r")
        term.read_until(b"4 ")
        term.type(b"\r10\r")
        code, _ = term.finish()
        self.assertEqual(code, 0)
        self.assertNotIn(b"42 ", term.screen)

    def test_ctrl_c_typed_breaks(self):
        term = terminal_session()
        term.read_until(b"action code:\r\n")
        term.type(b"12\x03")
        code, settings_after = term.finish()
        self.assertEqual(code, 255)
        self.assertTrue(term.screen.endswith(b"^C\r\n"), term.screen[-40:])
        self.assertEqual(settings_after, term.settings_before)

    def test_interrupt_signal_while_waiting(self):
        term = terminal_session()
        term.read_until(b"action code:\r\n")
        term.type(b"3\r")
        term.read_until(b"Derevo pustoe. Press enter\r\n")
        time.sleep(0.2)
        term.process.send_signal(signal.SIGINT)
        code, settings_after = term.finish()
        self.assertEqual(code, 255)
        self.assertIn(b"^C\r\n", term.screen)
        self.assertEqual(settings_after, term.settings_before)

    def test_stop_restores_the_terminal(self):
        term = terminal_session()
        term.read_until(b"action code:\r\n")
        term.type(b"x\r")
        code, settings_after = term.finish()
        self.assertEqual(code, 106)
        self.assertIn(b"Runtime error 106 at 0000:0001.\r\n", term.screen)
        self.assertEqual(settings_after, term.settings_before)


class KeysThatComeApart(unittest.TestCase):
    """A cursor key whose bytes come in two reads (the Esc, then the rest a little later, as
    over a network) does nothing, as a cursor key always does."""

    def test_a_split_cursor_key_does_nothing(self):
        for pause in (0.002, 0.010):
            with self.subTest(pause=pause):
                term = terminal_session()
                at = term.read_until_after(0, b"action code:\r\n")
                for _ in range(20):
                    term.type(b"1\r")
                    at = term.read_until_after(at, b"value=")
                    term.type(b"5\x1b")
                    time.sleep(pause)
                    term.type(b"[A\r")
                    at = term.read_until_after(at, b"action code:\r\n")
                term.type(b"3\r")
                term.read_until_after(at, b"3\r\n" + b"5 " * 20)
                term.type(b"\r10\r")
                code, _ = term.finish()
                self.assertEqual(code, 0, term.screen[-300:])

    def test_an_esc_alone_still_clears_the_line(self):
        term = terminal_session()
        at = term.read_until_after(0, b"action code:\r\n")
        term.type(b"1\r")
        at = term.read_until_after(at, b"value=")
        term.type(b"99\x1b")
        term.read_until_after(at, b"\b \b\b \b")  # the Esc, alone once the wait is over
        term.type(b"4\r3\r")
        term.read_until_after(at, b"3\r\n4 ")
        term.type(b"\r10\r")
        code, _ = term.finish()
        self.assertEqual(code, 0)


class AskAgain(unittest.TestCase):
    """BSTBENCH_ASK_AGAIN=1: a typing slip at the menu is refused and asked again, and the tree
    stays; without it the same keys stop the run with 106 as ever."""

    def test_slips_are_asked_again(self):
        term = terminal_session(extra_env={"BSTBENCH_ASK_AGAIN": "1"})
        at = term.read_until_after(0, b"action code:\r\n")
        term.type(b"1\r")
        at = term.read_until_after(at, b"value=")
        term.type(b"7\r")
        at = term.read_until_after(at, b"action code:\r\n")
        term.type(b"abc\r")
        refused = (b'bstbench: "abc" is no number (a whole number from -32768 to 32767 was '
                   b'expected); type it again\r\naction code:\r\n')
        at = term.read_until_after(at, b"abc\r\n" + refused)
        term.type(b"1 2\r")
        at = term.read_until_after(at, b"value=")
        term.type(b"99999\r")
        at = term.read_until_after(at, b"99999\r\nbstbench: 99999 is beyond the range (a whole "
                                       b"number from -32768 to 32767 was expected); type it "
                                       b"again\r\nvalue=")
        term.type(b"-3\r")
        at = term.read_until_after(at, b"action code:\r\n")
        term.type(b"3\r")
        term.read_until_after(at, b"3\r\n-3 7 ")
        term.type(b"\r10\r")
        code, _ = term.finish()
        self.assertEqual(code, 0)

    def test_without_the_setting_a_slip_stops_the_run(self):
        term = terminal_session()
        at = term.read_until_after(0, b"action code:\r\n")
        term.type(b"1\r")
        at = term.read_until_after(at, b"value=")
        term.type(b"abc\r")
        code, _ = term.finish()
        self.assertEqual(code, 106)
        self.assertIn(b"Runtime error 106 at 0000:0001.\r\nbstbench: \"abc\" is no number (a "
                      b"whole number from -32768 to 32767 was expected); with "
                      b"BSTBENCH_ASK_AGAIN=1 the menu asks again instead of stopping\r\n",
                      term.screen)


class EchoWithOutputRedirected(unittest.TestCase):
    """Keys typed at the terminal are echoed there, never into standard output's file."""

    def run_both_ways(self, args, keys, lines, graphics="none", read_only_input=False):
        """Standard output of a run with `keys` typed at a terminal, the terminal's screen,
        and standard output of the same run with the edited `lines` piped in."""
        with tempfile.TemporaryFile() as out:
            term = terminal_session(args, stdout=out, graphics=graphics,
                                    read_only_input=read_only_input)
            for line in keys:
                term.type(line)
            code, _ = term.finish()
            self.assertEqual(code, 0, term.screen)
            out.seek(0)
            typed = out.read()
        env = dict(os.environ, BSTBENCH_GRAPHICS=graphics)
        piped = subprocess.run([PROGRAM, *args], input=lines, capture_output=True,
                               env=env, timeout=60)
        self.assertEqual(piped.returncode, 0, piped.stderr)
        return typed, term.screen, piped.stdout

    def test_menu_mode(self):
        typed, screen, piped = self.run_both_ways(
            [], [b"1\r", b"57\b\r", b"3\r", b"\r", b"10\r"], b"1\r5\r3\r\r10\r")
        self.assertEqual(typed, piped)
        self.assertIn(b"57\b \b\r\n", screen)

    def test_script_mode_pause(self):
        # Standard input opened for reading only: the echo goes to the terminal by its name.
        for read_only_input in (False, True):
            with self.subTest(read_only_input=read_only_input), \
                    tempfile.TemporaryDirectory() as work:
                script = os.path.join(work, "script.txt")
                with open(script, "wb") as f:
                    f.write(b"add 1\r\nLKP\r\npaint\r\nadd 2\r\nLKP\r\n")
                log = os.path.join(work, "graphics.log")
                typed, screen, piped = self.run_both_ways(
                    [script], [b"12\r"], b"12\r", graphics="log:" + log,
                    read_only_input=read_only_input)
                self.assertEqual(typed, piped)
                self.assertEqual(typed.count(b"\r\n"), 5)
                self.assertIn(b"12\r\n", screen)


class ScriptModeSignals(unittest.TestCase):
    def test_interrupt_keeps_the_results_so_far(self):
        with tempfile.TemporaryDirectory() as work:
            script = os.path.join(work, "script.txt")
            result = os.path.join(work, "result.txt")
            # A paint in the middle waits for Enter: the signal arrives while it waits.
            with open(script, "wb") as f:
                f.write(b"add 1\r\nLKP\r\npaint\r\nadd 2\r\n")
            log = os.path.join(work, "graphics.log")
            env = dict(os.environ, BSTBENCH_GRAPHICS="log:" + log)
            reader, writer = os.pipe()
            process = subprocess.Popen([PROGRAM, script, result], stdin=reader,
                                       stdout=subprocess.PIPE, env=env)
            os.close(reader)
            deadline = time.monotonic() + 10
            while not os.path.exists(log) and time.monotonic() < deadline:
                time.sleep(0.05)
            time.sleep(0.2)
            process.send_signal(signal.SIGINT)
            out, _ = process.communicate(timeout=10)
            os.close(writer)
            self.assertEqual(process.returncode, 255)
            self.assertEqual(out, b"^C\r\n")
            with open(result, "rb") as f:
                self.assertEqual(f.read(), b"ok\r\n1 \r\n")


if __name__ == "__main__":
    unittest.main()
