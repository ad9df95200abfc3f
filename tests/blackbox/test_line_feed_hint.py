"""The hint on standard error for scripts whose lines end with a line feed alone.

The hint is advice only: what the program writes to standard output and to the result file,
and its exit code, must be exactly what the same script gives without any hint.
"""
import os
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["BSTBENCH"]


def hint_and_note(lines):
    """The hint, naming the script as the shell takes it, and the note at the end of the run
    about `lines` lines that did not run as written."""
    return (b"bstbench: hint: script lines end with CR LF; a line feed alone does not end a "
            b"line (to convert: sed -i 's/\\r*$/\\r/' 'my script.txt')\r\n"
            b"bstbench: %d line%s of my script.txt did not run as written; bstbench --check "
            b"'my script.txt' shows %s\r\n" % (lines, b"" if lines == 1 else b"s",
                                                b"it" if lines == 1 else b"them"))


def run(script, with_result_file):
    with tempfile.TemporaryDirectory() as work:
        script_path = "my script.txt"
        result_path = os.path.join(work, "result.txt")
        with open(os.path.join(work, script_path), "wb") as f:
            f.write(script)
        args = [PROGRAM, script_path] + ([result_path] if with_result_file else [])
        env = dict(os.environ, BSTBENCH_GRAPHICS="none")
        done = subprocess.run(args, capture_output=True, env=env, timeout=60, cwd=work)
        result = None
        if with_result_file:
            with open(result_path, "rb") as f:
                result = f.read()
        return done, result


class LineFeedHint(unittest.TestCase):
    def test_hint_appears_once_and_changes_nothing_else(self):
        cases = [
            # script, result lines as the program must write them, lines not run as written
            (b"add 5\nadd 3\nLKP\n", b"ok\r\n", 1),  # one line; "5\nadd..." is no number: adds 0
            (b"add 5\r\n\nLKP\r\n", b"ok\r\n", 1),  # "\nLKP" names no keyword
            (b"add 1\nx\r\nadd 2\nLKP\r\nLKP\r\n", b"ok\r\nok\r\n0 0 \r\n", 2),  # "add" on 0
            (b"add 7\r\nfind 7\n\x1a\nLKP\n", b"ok\r\nno\r\n", 1),  # looks for 0; Ctrl-Z ends
        ]
        for script, result, not_as_written in cases:
            for with_result_file in (True, False):
                with self.subTest(script=script, with_result_file=with_result_file):
                    done, written = run(script, with_result_file)
                    self.assertEqual(done.returncode, 0)
                    self.assertEqual(done.stderr, hint_and_note(not_as_written))
                    if with_result_file:
                        self.assertEqual(written, result)
                        self.assertEqual(done.stdout, b"")
                    else:
                        self.assertEqual(done.stdout, result)

    def test_no_hint_when_every_line_feed_follows_a_carriage_return(self):
        for script in (b"", b"add 5\r\nLKP\r\n", b"add 5\rLKP\r", b"add 5\r\nLKP\r\n\x1a\n\n"):
            with self.subTest(script=script):
                done, _ = run(script, False)
                self.assertEqual(done.returncode, 0)
                # Behind the Ctrl-Z, the two line feeds are bytes that do not run: only the
                # note at the end tells of them.
                self.assertNotIn(b"hint", done.stderr)


if __name__ == "__main__":
    unittest.main()
