"""bstbench --check SCRIPT...: the script checker.

The checker reads a script by the rules of script mode and runs nothing. Each finding is one
line "PATH:LINE: warning: TEXT" on standard output; the exit status is 0 without findings, 1
with findings and 2 when a script cannot be read. The table pins each finding's line number and
words; the property test compares the checker with what script mode itself does with random
lines: a line that script mode skips or reads other than written must be reported, and a line
that it runs as written must not be.
"""
import concurrent.futures
import os
import random
import re
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["BSTBENCH"]
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
LF_FIX = "(to convert: sed -i 's/\\r*$/\\r/' s.txt)"
LF_TEXT = "holds a line feed without a carriage return, which does not end a line"
LONG_NOTE = b"# " + b"a" * 300


def crlf(*lines):
    return b"".join(line + b"\r\n" for line in lines)


def check(*args, cwd=None):
    return subprocess.run([PROGRAM, "--check"] + list(args), capture_output=True, timeout=60,
                          cwd=cwd, stdin=subprocess.DEVNULL)


def check_bytes(script):
    """Checks `script` saved as s.txt; returns the finished process."""
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "s.txt"), "wb") as f:
            f.write(script)
        return check("s.txt", cwd=work)


def findings_of(stdout):
    """(line number, text) of each finding line; every line must end with CR LF."""
    text = stdout.decode()
    assert text == "" or text.endswith("\r\n"), text
    found = []
    for line in text.split("\r\n")[:-1]:
        match = re.fullmatch(r"s\.txt:(\d+): warning: (.*)", line)
        assert match, line
        found.append((int(match.group(1)), match.group(2)))
    return found


# (what the case shows, script, [(line number, finding text)]). Every script is CR LF unless
# the case is about line ends.
CASES = [
    ("clean lines", crlf(b"add 5", b"add  6", b"add -7", b"add +7", b"add $1F", b"add $ff",
                         b"add -$1", b"add $FFFFFFFF", b"add 0", b"add -0", b"add 00042",
                         b"add 32767", b"add -32768", b"level 3", b"del 2", b"find -1", b"clear",
                         b"LKP", b"KLP ", b"deep", b"paint", b"", b"# a comment", b"   ",
                         b"\t", b"  # an indented comment"), []),
    ("last line without CR", b"add 5\r\nLKP", []),
    ("Ctrl-Z alone at the end", crlf(b"add 5") + b"\x1a", []),
    ("empty script", b"", []),
    # line ends
    ("lone LF: the fix once per file, each glued command named",
     b"add 5\r\nadd 1\nadd 2\r\nLKP\nKLP\r\n", [
        (2, '"add 1<LF>add 2" ' + LF_TEXT + ', so "add 2" does not run: script lines end '
            'with CR LF ' + LF_FIX),
        (3, '"LKP<LF>KLP" ' + LF_TEXT + ', so "KLP" does not run')]),
    ("lone LF behind words that are wrong of their own: both told", b"add 5x\nLKP\n", [
        (1, '"add 5x<LF>LKP<LF>" ' + LF_TEXT + ', so "LKP" does not run: script lines end with '
            'CR LF ' + LF_FIX),
        (1, '"add 5x<LF>LKP<LF>" is read as add 0: the number must end the line ("x<LF>LKP<LF>" '
            'follows it)')]),
    ("lone LF glues commands into comments",
     b"# first\nadd 5\r\nadd 1\r\n# second\nadd 6\r\nLKP\r\n", [
        (1, '"# first<LF>add 5" ' + LF_TEXT + ', so "add 5" does not run: script lines end '
            'with CR LF ' + LF_FIX),
        (3, '"# second<LF>add 6" ' + LF_TEXT + ', so "add 6" does not run')]),
    ("a file of lone LFs alone: one finding", b"# notes\nadd 1\nadd 2\nadd 3\nadd 4\nLKP\n", [
        (1, '"# notes<LF>add 1<LF>add 2<LF>add 3<LF>add 4<LF>LKP<LF>" ' + LF_TEXT +
            ', so "add 1", "add 2", "add 3" and 2 more do not run: script lines end with CR '
            'LF ' + LF_FIX)]),
    ("lone LF in comments that hide no command", crlf(b"# a\n# b", b"add 5", b"#\n\n  # c"),
     []),
    ("editor file: one line, one finding", b"add 5\nLKP\n", [
        (1, '"add 5<LF>LKP<LF>" ' + LF_TEXT + ', so "LKP" does not run: script lines end with '
            'CR LF ' + LF_FIX)]),
    ("bytes after Ctrl-Z on a line of their own", crlf(b"add 5", b"LKP") + b"\x1a\r\nadd 7\r\n", [
        (3, "a Ctrl-Z ends the script here: the 9 bytes behind it are ignored")]),
    ("Ctrl-Z inside a line", crlf(b"add 5") + b"LKP\x1a!", [
        (2, "a Ctrl-Z ends the script here: the 1 byte behind it is ignored")]),
    # bytes
    ("byte order mark", b"\xef\xbb\xbfadd 5\r\nLKP\r\n", [
        (1, '"add 5" is skipped: the script starts with a UTF-8 byte order mark, which is read '
            'as part of the first word (to remove it: sed -i \'1s/^\\xEF\\xBB\\xBF//\' s.txt)')]),
    ("byte order mark before a comment", b"\xef\xbb\xbf# notes\r\nadd 5\r\n", []),
    ("control bytes", crlf(b"LKP", b"# tab\tand NUL\x00", b"add 5\x01\x7f"), [
        (3, '"add 5<0x01><DEL>" holds 2 control bytes, the first <0x01> at column 6, which '
            'script mode reads as part of the line'),
        (3, '"add 5<0x01><DEL>" is read as add 0: the number must end the line ("<0x01><DEL>" '
            'follows it)')]),
    # skipped lines
    ("keyword in other letter case", crlf(b"add 1", b"ADD 7", b"lkp", b"Find 3"), [
        (2, '"ADD 7" is skipped: keywords are case-sensitive (did you mean "add"?)'),
        (3, '"lkp" is skipped: keywords are case-sensitive (did you mean "LKP"?)'),
        (4, '"Find 3" is skipped: keywords are case-sensitive (did you mean "find"?)')]),
    ("one edit from a keyword", crlf(b"ad 5", b"adds 5", b"fnid 3", b"dee", b"levle 2"), [
        (1, '"ad 5" is skipped: "ad" is no keyword (did you mean "add"?)'),
        (2, '"adds 5" is skipped: "adds" is no keyword (did you mean "add"?)'),
        (3, '"fnid 3" is skipped: "fnid" is no keyword (did you mean "find"?)'),
        (4, '"dee" is skipped: it is no keyword (did you mean "deep" or "del"?)'),
        (5, '"levle 2" is skipped: "levle" is no keyword (did you mean "level"?)')]),
    ("unknown word", crlf(b"hello world", b"5", b"add5"), [
        (1, '"hello world" is skipped: "hello" is no keyword'),
        (2, '"5" is skipped: it is no keyword'),
        (3, '"add5" is skipped: it is no keyword (did you mean "add"?)')]),
    ("tab after the keyword", crlf(b"add\t5", b"LKP\t", b"del\t\t-3 "), [
        (1, '"add<TAB>5" is skipped: only a blank may follow the keyword "add", not a tab '
            '(did you mean "add 5"?)'),
        (2, '"LKP<TAB>" is skipped: only a blank may follow the keyword "LKP", not a tab '
            '(did you mean "LKP"?)'),
        (3, '"del<TAB><TAB>-3 " is skipped: only a blank may follow the keyword "del", not a '
            'tab (did you mean "del -3 "?)')]),
    ("line starting with a blank or tab", crlf(b" add 5", b"\tLKP"), [
        (1, '" add 5" is skipped: the line starts with a blank, and the keyword must start it'),
        (2, '"<TAB>LKP" is skipped: the line starts with a tab, and the keyword must start it')]),
    # numbers
    ("no number", crlf(b"add", b"level", b"del ", b"find   "), [
        (1, '"add" is read as add 0: no number follows the keyword'),
        (2, '"level" is read as level 0: no number follows the keyword'),
        (3, '"del " is read as del 0: no number follows the keyword'),
        (4, '"find   " is read as find 0: no number follows the keyword')]),
    ("number followed by more text", crlf(b"add 5 ", b"add 5 6", b"add 5x", b"find 0x1F",
                                          b"add 7  ", b"add -0X10"), [
        (1, '"add 5 " is read as add 0: the number must end the line (a blank follows it)'),
        (2, '"add 5 6" is read as add 0: the number must end the line (" 6" follows it)'),
        (3, '"add 5x" is read as add 0: the number must end the line ("x" follows it)'),
        (4, '"find 0x1F" is read as find 0: the number must end the line ("x1F" follows it) '
            '(did you mean "find $1F"?)'),
        (5, '"add 7  " is read as add 0: the number must end the line (blanks follow it)'),
        (6, '"add -0X10" is read as add 0: the number must end the line ("X10" follows it) '
            '(did you mean "add -$10"?)')]),
    ("text that is no number", crlf(b"add x", b"del -", b"find $", b"add $G", b"level +-5"), [
        (1, '"add x" is read as add 0: "x" is no number'),
        (2, '"del -" is read as del 0: "-" is no number'),
        (3, '"find $" is read as find 0: "$" is no number'),
        (4, '"add $G" is read as add 0: "$G" is no number'),
        (5, '"level +-5" is read as level 0: "+-5" is no number')]),
    ("words behind a keyword read like a note", crlf(b"find the root first", b"add x y"), [
        (1, '"find the root first" is read as find 0: "the root first" is no number (to write '
            'a note, start the line with #)'),
        (2, '"add x y" is read as add 0: "x y" is no number (to write a note, start the line '
            'with #)')]),
    ("low 16 bits differ", crlf(b"add 70000", b"add 65535", b"find $FFFF", b"del -40000"), [
        (1, '"add 70000" is read as add 4464: only the low 16 bits of 70000 count (numbers run '
            'from -32768 to 32767)'),
        (2, '"add 65535" is read as add -1: only the low 16 bits of 65535 count (numbers run '
            'from -32768 to 32767)'),
        (3, '"find $FFFF" is read as find -1: only the low 16 bits of $FFFF count (numbers run '
            'from -32768 to 32767)'),
        (4, '"del -40000" is read as del 25536: only the low 16 bits of -40000 count (numbers '
            'run from -32768 to 32767)')]),
    ("beyond 32 bits", crlf(b"add 99999999999", b"add 2147483648", b"add $100000000"), [
        (1, '"add 99999999999" is read as add 0: the number is beyond the 32-bit range'),
        (2, '"add 2147483648" is read as add 0: the number is beyond the 32-bit range'),
        (3, '"add $100000000" is read as add 0: the number is beyond the 32-bit range')]),
    # text after a keyword that takes no number
    ("text ignored", crlf(b"LKP 5", b"clear the tree? no", b"deep  x"), [
        (1, '"LKP 5" runs LKP: the keyword takes no number, and "5" is ignored'),
        (2, '"clear the tree? no" runs clear: the keyword takes no number, and "the tree? no" '
            'is ignored (to write a note, start the line with #)'),
        (3, '"deep  x" runs deep: the keyword takes no number, and "x" is ignored')]),
    # long lines
    ("line longer than 255 characters", crlf(b"add 5", b"LKP" + b" " * 242 + b"0123456789" * 3,
                                             b"add 6"), [
        (2, 'the line has 275 characters: only the first 255 count, so it is cut after column '
            '255 ("...          0123456789") and the rest is passed over'),
        (2, '"LKP' + " " * 54 + '..." runs LKP: the keyword takes no number, and "0123456789" '
            'is ignored')]),
    # comments are skipped as they seem to be, whatever the line reader does to them
    ("comments are never findings", crlf(LONG_NOTE, b"# tab\tand NUL\x00", b"  # bell \x07",
                                         b"\t# " + b"b" * 260), []),
    ("a Ctrl-Z past the cut of a comment keeps its own finding",
     LONG_NOTE + b"\x1aadd 5\r\n", [
        (1, "a Ctrl-Z ends the script here: the 7 bytes behind it are ignored")]),
]


class Findings(unittest.TestCase):
    def test_each_finding_with_its_line_and_the_exit_status(self):
        for what, script, expected in CASES:
            with self.subTest(what):
                done = check_bytes(script)
                self.assertEqual(findings_of(done.stdout), expected)
                self.assertEqual(done.returncode, 1 if expected else 0)
                self.assertEqual(done.stderr, b"")

    def test_a_quoted_line_is_shortened(self):
        done = check_bytes(crlf(b"add " + b"1" * 70))
        self.assertEqual(findings_of(done.stdout), [
            (1, '"add ' + "1" * 53 + '..." is read as add 0: the number is beyond the 32-bit '
                'range')])

    def test_the_line_feed_fix_names_the_script_for_the_shell(self):
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "my tree's.txt"), "wb") as f:
                f.write(b"LKP\n")
            done = check("my tree's.txt", cwd=work)
        self.assertIn(b"sed -i 's/\\r*$/\\r/' 'my tree'\\''s.txt')\r\n", done.stdout)


class SuggestedFixes(unittest.TestCase):
    """The commands that findings suggest do what they say, run by the shell as written."""

    def fix_of(self, script, marker):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "my tree's.txt")
            with open(path, "wb") as f:
                f.write(script)
            line = check("my tree's.txt", cwd=work).stdout.decode()
            command = re.search(marker + r": (sed .*)\)\r\n", line).group(1)
            done = subprocess.run(["sh", "-c", command], cwd=work, capture_output=True,
                                  timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(path, "rb") as f:
                fixed = f.read()
            return fixed, check("my tree's.txt", cwd=work)

    def test_the_byte_order_mark_is_removed(self):
        fixed, done = self.fix_of(b"\xef\xbb\xbfadd 5\r\nLKP\r\n", "to remove it")
        self.assertEqual((fixed, done.returncode), (b"add 5\r\nLKP\r\n", 0))

    def test_lone_line_feeds_are_converted(self):
        fixed, done = self.fix_of(b"# first\nadd 5\r\nadd 6\nLKP\n", "to convert")
        self.assertEqual((fixed, done.returncode), (b"# first\r\nadd 5\r\nadd 6\r\nLKP\r\n", 0))


class Scripts(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)
        for name, script in (("clean.txt", crlf(b"add 5", b"LKP")),
                             ("bad.txt", crlf(b"LKP", b"ADD 7"))):
            with open(os.path.join(self.work.name, name), "wb") as f:
                f.write(script)

    def run_check(self, *names):
        return check(*names, cwd=self.work.name)

    def test_each_script_is_checked_and_the_worst_status_counts(self):
        cases = [
            (["clean.txt"], 0, b"", b""),
            (["clean.txt", "bad.txt"], 1,
             b'bad.txt:2: warning: "ADD 7" is skipped: keywords are case-sensitive '
             b'(did you mean "add"?)\r\n', b""),
            (["missing.txt", "bad.txt"], 2,
             b'bad.txt:2: warning: "ADD 7" is skipped: keywords are case-sensitive '
             b'(did you mean "add"?)\r\n',
             b"bstbench: cannot read missing.txt: No such file or directory\r\n"),
            (["clean.txt", "."], 2, b"", b"bstbench: cannot read .: Is a directory\r\n"),
            (["", "clean.txt"], 2, b"", b"bstbench: cannot read : No such file or directory\r\n"),
            ([], 2, b"", b"bstbench: --check needs a script to check (bstbench --check "
                         b"SCRIPT...)\r\n"),
        ]
        for names, status, stdout, stderr in cases:
            with self.subTest(names=names):
                done = self.run_check(*names)
                self.assertEqual((done.returncode, done.stdout, done.stderr),
                                 (status, stdout, stderr))

    def test_nothing_is_written_or_run(self):
        # A second name is a script to check, never a result file; "paint" draws nothing.
        with open(os.path.join(self.work.name, "paint.txt"), "wb") as f:
            f.write(crlf(b"add 1", b"paint"))
        done = self.run_check("paint.txt", "result.txt")
        self.assertEqual(done.returncode, 2)
        self.assertEqual(sorted(os.listdir(self.work.name)), ["bad.txt", "clean.txt",
                                                               "paint.txt"])

    def test_help_and_manual_page_name_the_check(self):
        done = subprocess.run([PROGRAM, "--help"], capture_output=True, timeout=60)
        self.assertIn(b"bstbench --check SCRIPT...", done.stdout)
        manual = os.path.join(os.path.dirname(__file__), "..", "..", "bstbench.1")
        with open(manual, encoding="utf-8") as f:
            self.assertIn(".B \\-\\-check", f.read())

    def test_only_the_first_argument_asks_for_the_check(self):
        # Behind a script, "--check" is the name of the result file.
        done = subprocess.run([PROGRAM, "clean.txt", "--check"], capture_output=True,
                              timeout=60, cwd=self.work.name, stdin=subprocess.DEVNULL)
        self.assertEqual((done.returncode, done.stdout), (0, b""))
        with open(os.path.join(self.work.name, "--check"), "rb") as f:
            self.assertEqual(f.read(), b"ok\r\n5 \r\n")


# Random lines for the property test: words near the keywords, separators, number texts and
# what may follow them. No CR, LF or Ctrl-Z: each line stays one line of the script.
NUMBER_KEYWORDS = ["add", "level", "del", "find"]
PLAIN_KEYWORDS = ["clear", "LKP", "KLP", "deep", "paint"]
NUMBER_TEXTS = ["0", "-0", "+0", "00", "$0", "5", "+7", "-7", "42", "007", "$1F", "$1f", "-$10",
                "$7FFF", "$FFFF", "$FFFFFFFF", "$100000000", "32767", "-32768", "32768",
                "65535", "65536", "65537", "70000", "-40000", "2147483647", "-2147483648",
                "2147483648", "99999999999", "x", "-", "+", "$", "$G", "5.5", "0x1F", "+-5", "",
                "1e3", "\x00", "\t5"]
LEVEL_TEXTS = ["0", "1", "+2", "-0", "03", "$1F", "$a", "30", "65536", "65537", "99999999999",
               "x", "", "$", "2 "]
SUFFIXES = [" ", "  ", " 6", "x", "\t", " # note", "\x01"]


def random_line(rng):
    pick = rng.random()
    if pick < 0.06:
        return rng.choice(["", "# note", "#add 5", "   ", "  # indented", "\t"])
    keyword = rng.choice(NUMBER_KEYWORDS + PLAIN_KEYWORDS)
    word = keyword
    if pick < 0.25:
        word = rng.choice([keyword.upper(), keyword.lower(), keyword.capitalize(), keyword[:-1],
                           keyword + "s", " " + keyword, "\t" + keyword, "x" + keyword,
                           keyword[1:], "\ufeff" + keyword])
    separator = rng.choice([" ", " ", " ", " ", "  ", "   ", "\t", ""])
    texts = LEVEL_TEXTS if keyword == "level" else NUMBER_TEXTS
    if keyword in PLAIN_KEYWORDS and rng.random() < 0.5:
        number = ""
    else:
        number = rng.choice(texts)
    suffix = rng.choice(SUFFIXES) if rng.random() < 0.3 else ""
    return word + separator + number + suffix


def written_number(text):
    """The value of a number text as a reader takes it (hexadecimal as a 32-bit pattern), or
    None when `text` is no number text."""
    match = re.fullmatch(r"([+-]?)(?:([0-9]+)|\$([0-9A-Fa-f]+))", text)
    if not match:
        return None
    sign, decimal, hexadecimal = match.groups()
    if decimal is not None:
        return -int(decimal) if sign == "-" else int(decimal)
    value = int(hexadecimal, 16)
    if value > 0xFFFFFFFF:
        return None
    if sign == "-":
        value = -value & 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def as_written(line):
    """The keyword and the number (None for a keyword that takes none) that `line` means to
    a reader, or None when it means no command: a keyword alone or with blanks behind it, or a
    keyword that takes a number, blanks and a number text."""
    for keyword in PLAIN_KEYWORDS:
        if re.fullmatch(re.escape(keyword) + " *", line):
            return keyword, None
    for keyword in NUMBER_KEYWORDS:
        match = re.fullmatch(re.escape(keyword) + " +(.*)", line, re.S)
        if match and written_number(match.group(1)) is not None:
            return keyword, written_number(match.group(1))
    return None


def results(script_lines):
    """The result lines script mode writes for `script_lines`."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "s.txt")
        with open(path, "wb") as f:
            f.write(b"".join(line.encode("utf-8", "surrogateescape") + b"\r\n"
                             for line in script_lines))
        done = subprocess.run([PROGRAM, path], capture_output=True, timeout=60,
                              stdin=subprocess.DEVNULL, env=dict(os.environ,
                                                                 BSTBENCH_GRAPHICS="none"))
    assert done.returncode == 0, (script_lines, done)
    return done.stdout.decode().split("\r\n")[:-1]


def chain(length):
    """Script lines that build a tree with one node on each level 0 .. length - 1."""
    return ["add %d" % value for value in range(1, length + 1)]


def reads_number(line, keyword, number):
    """True when script mode runs `line` as `keyword` with `number`, told by the results of
    small trees on which only that number gives the result seen."""
    if not -32768 <= number <= 32767:
        return False  # script mode's numbers have 16 bits
    if keyword == "add":
        return results([line, "LKP"]) == ["ok", "%d " % number]
    if keyword in ("find", "del"):
        return results(["add %d" % number, line]) == ["ok", "ok"]
    # level: 1 on a chain one node longer than the number, 0 on a chain as long as it
    return (results(chain(number + 1) + [line])[number + 1:] == ["1"] and
            results(chain(number) + [line])[number:] == ["0"])


def script_mode_reading(line):
    """(skipped, run as written), as script mode shows it."""
    ran = len(results([line])) == 1
    meant = as_written(line)
    if not ran or meant is None:
        return not ran, False
    keyword, number = meant
    if number is None:
        return False, True  # a keyword that takes no number runs alike with any
    return False, reads_number(line, keyword, number)


def work_script(lines):
    return b"".join(line.encode("utf-8") + b"\r\n" for line in lines)


def lines_not_run_as_written(script, result="r.txt"):
    """The count in script mode's note at the end of the run (0 without a note), checking that
    the note names the script and the command that shows the lines."""
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "s.txt"), "wb") as f:
            f.write(script)
        done = subprocess.run([PROGRAM, "s.txt", result], capture_output=True, timeout=60,
                              cwd=work, stdin=subprocess.DEVNULL,
                              env=dict(os.environ, BSTBENCH_GRAPHICS="log:/dev/null"))
    last = done.stderr.decode().split("\r\n")[-2:-1]
    match = re.fullmatch(r"bstbench: (\d+) lines? of s\.txt did not run as written; "
                         r"bstbench --check s\.txt shows (them|it)", last[0]) if last else None
    return int(match.group(1)) if match else 0


class NoteAtTheEnd(unittest.TestCase):
    """Script mode's note about the lines that did not run as written counts the lines that
    the checker names, also when the run ends by a stop."""

    SCRIPTS = [crlf(b"add 5", b"LKP"), crlf(b"# note", b"", b"  # indented", b"LKP"),
               crlf(b"ADD 5", b"add x", b"add 5 6", b"LKP 5", b"\tLKP", b"add 70000", b"add"),
               b"\xef\xbb\xbfadd 5\r\n", b"\xef\xbb\xbf# notes\r\nadd 5\r\n",
               b"# first\nadd 5\r\nadd 1\r\n# second\nadd 6\r\nLKP\r\n",
               b"add 5\nadd 6\nLKP\n", crlf(LONG_NOTE, b"LKP" + b" " * 300, b"add 5\x01"),
               crlf(b"add 5", b"LKP") + b"\x1a\r\nadd 7\r\n", crlf(b"add 5") + b"LKP 1\x1a!",
               LONG_NOTE + b"\x1aadd 5\r\n"]

    def test_the_count_is_what_the_check_names(self):
        for script in self.SCRIPTS:
            with self.subTest(script=script):
                named = {number for number, _ in findings_of(check_bytes(script).stdout)}
                self.assertEqual(lines_not_run_as_written(script), len(named))

    def test_one_line_and_a_stop(self):
        self.assertEqual(lines_not_run_as_written(crlf(b"add 5", b"ADD 6"), "/dev/full"), 1)
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "my tree.txt"), "wb") as f:
                f.write(crlf(b"ADD 6"))
            done = subprocess.run([PROGRAM, "my tree.txt"], capture_output=True, timeout=60,
                                  cwd=work, stdin=subprocess.DEVNULL)
        self.assertEqual(done.stderr, b"bstbench: 1 line of my tree.txt did not run as written; "
                                      b"bstbench --check 'my tree.txt' shows it\r\n")


def script_mode_lines(script):
    """The lines script mode reads from `script` (no Ctrl-Z, no line over 255 characters): a
    line ends at a CR, and an LF right behind the CR belongs to that end."""
    lines = script.split(b"\r")
    if lines[-1] == b"":
        lines.pop()
    return [line[1:] if i > 0 and line.startswith(b"\n") else line
            for i, line in enumerate(lines)]


class GluedCommands(unittest.TestCase):
    """Random scripts of commands, comments and empty lines, ended by CR LF or now and then by a
    lone LF: every line that a lone LF glues a command into is named with that command, and
    the fix for the line ends comes once per script."""

    PARTS = [b"add 5", b"add -7", b"LKP", b"find 3", b"deep", b"# note", b"#", b"", b"level 1"]

    def test_random_scripts(self):
        rng = random.Random(20261224)
        scripts = []
        for _ in range(300):
            parts = [rng.choice(self.PARTS) for _ in range(rng.randint(1, 8))]
            scripts.append(b"".join(part + rng.choice([b"\r\n"] * 4 + [b"\n"])
                                    for part in parts))
        with tempfile.TemporaryDirectory() as work:
            names = []
            for number, script in enumerate(scripts):
                names.append("g%d.txt" % number)
                with open(os.path.join(work, names[-1]), "wb") as f:
                    f.write(script)
            out = check(*names, cwd=work).stdout.decode()
        glued_lines = 0
        for name, script in zip(names, scripts):
            findings = re.findall(r"^%s:(\d+): warning: (.*)\r$" % re.escape(name), out, re.M)
            with self.subTest(script=script):
                named = {}
                for number, text in findings:
                    named.setdefault(int(number), []).append(text)
                for number, line in enumerate(script_mode_lines(script), start=1):
                    glued = [part.decode() for part in line.split(b"\n")[1:]
                             if part and not part.startswith(b"#")]
                    if not glued:
                        continue
                    glued_lines += 1
                    shown = " ".join(named.get(number, []))
                    for command in glued[:3]:
                        self.assertIn('"%s"' % command, shown.split("which does not end a line")[-1])
                # The fix comes once, with the first line that a lone LF changes: one that
                # glues a command, or one that is no comment.
                changed = [line for line in script_mode_lines(script) if b"\n" in line and (
                    not line.lstrip(b" \t").startswith(b"#") or
                    any(p and not p.startswith(b"#") for p in line.split(b"\n")[1:]))]
                fixes = sum(text.count("to convert: sed") for _, text in findings)
                self.assertEqual(fixes, 1 if changed else 0)
        self.assertGreater(glued_lines, 100)


class AgreesWithScriptMode(unittest.TestCase):
    def test_random_lines(self):
        rng = random.Random(20261222)
        lines = list(dict.fromkeys(random_line(rng) for _ in range(600 if SANITIZED else 1500)))
        with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
            readings = list(pool.map(script_mode_reading, lines))
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "s.txt"), "wb") as f:
                f.write(b"".join(line.encode("utf-8") + b"\r\n" for line in lines))
            done = check("s.txt", cwd=work)
        reported = {number for number, _ in findings_of(done.stdout)}
        self.assertEqual(lines_not_run_as_written(work_script(lines)), len(reported))
        comment_or_empty = [line.strip(" \t") == "" or line.lstrip(" \t").startswith("#")
                            for line in lines]
        for number, (line, (skipped, written), quiet) in enumerate(
                zip(lines, readings, comment_or_empty), start=1):
            with self.subTest(line=line):
                if written:
                    self.assertNotIn(number, reported, "runs as written, yet reported")
                elif skipped and quiet:
                    pass  # an empty line or a comment: skipped, as it seems to be
                else:
                    self.assertIn(number, reported, "skipped or misread, yet not reported")
        # The sample must hold lines of each sort, or the test proves little.
        self.assertGreater(sum(w for _, w in readings), 50)
        self.assertGreater(sum(s for s, _ in readings), 100)
        self.assertGreater(sum(not s and not w for s, w in readings), 100)


if __name__ == "__main__":
    unittest.main()
