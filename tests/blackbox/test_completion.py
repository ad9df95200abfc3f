"""The bash completion of bstbench (packaging/bstbench.bash-completion): options only as the
first argument, the quiz's own options, no guess where a number goes, file names elsewhere.

Each case runs the completion function as bash's Tab would (COMP_WORDS, COMP_CWORD), with and
without the bash-completion library, whose file-name helper it uses when it is there. One test
presses Tab in a real interactive bash.
"""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import bash_pty

TOP = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
COMPLETION = os.path.join(TOP, "packaging", "bstbench.bash-completion")
LIBRARY = "/usr/share/bash-completion/bash_completion"
OPTIONS = ["--help", "-h", "--version", "--check", "--quiz", "--grade", "--grade-class",
           "--workbench"]
FILES = ["walks.script", "walks.expected", "answers.txt"]

# (words after bstbench, the last one being completed; what the completion offers)
CASES = [
    (["--ch"], ["--check"]),
    (["--grade-"], ["--grade-class"]),
    (["--"], sorted(o for o in OPTIONS if o.startswith("--"))),
    (["-"], sorted(OPTIONS)),
    (["--qu"], ["--quiz"]),
    (["wa"], ["walks.expected", "walks.script"]),
    (["walks.script", "a"], ["answers.txt"]),          # the result file
    (["walks.script", "out.txt", ""], []),             # nothing after the result file
    (["--check", "walks.s"], ["walks.script"]),
    (["--check", "walks.script", "an"], ["answers.txt"]),
    (["--grade", "walks.s"], ["walks.script"]),
    (["--grade", "walks.script", "an"], ["answers.txt"]),
    (["--grade", "walks.script", "answers.txt", ""], []),
    (["--wo"], ["--workbench"]),
    (["--workbench", "wa"], ["walks.expected", "walks.script"]),   # the page to write
    (["--workbench", "page.html", ""], []),
    (["--quiz", "--s"], ["--seed", "--sheet"]),
    (["--quiz", ""], ["--answers", "--deletions", "--out", "--rule", "--seed", "--sheet",
                      "--values", "--worksheet"]),
    (["--quiz", "--worksheet", "wa"], ["walks.expected", "walks.script"]),
    (["--grade-class", "an"], ["answers.txt"]),
    (["--grade-class", "answers.txt", "--c"], ["--csv"]),
    (["--grade-class", "--csv", "an"], ["answers.txt"]),
    (["--quiz", "--seed", ""], []),                    # a number: no guess
    (["--quiz", "--values", "1"], []),
    (["--quiz", "--seed", "4", "--"], ["--answers", "--deletions", "--out", "--rule", "--sheet",
                                       "--values", "--worksheet"]),
    (["--quiz", "--answers", "--seed", "4", ""], ["--deletions", "--out", "--rule", "--sheet",
                                                  "--values", "--worksheet"]),
    (["--quiz", "--rule", ""], ["classic", "predecessor", "successor"]),
    (["--quiz", "--rule", "successor", "--seed", "4", "--a"], ["--answers"]),
    (["--version", ""], []),
    (["--help", ""], []),
    (["walks.script", "--ch"], []),                    # options only come first
]


def offered(words, with_library, cwd):
    """What the completion puts in COMPREPLY for `bstbench WORDS`, sorted."""
    script = ""
    if with_library:
        script += 'source "$1"\n'
    script += 'source "$2"\nshift 2\n'
    script += ('COMP_WORDS=(bstbench "$@"); COMP_CWORD=$#\n'
               'COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}\n'
               '_bstbench bstbench "${COMP_WORDS[COMP_CWORD]}" '
               '"${COMP_WORDS[COMP_CWORD-1]}"\n'
               'printf "%s\\n" "${COMPREPLY[@]}"\n')
    done = subprocess.run(["bash", "--norc", "--noprofile", "-c", script, "bash", LIBRARY,
                           COMPLETION] + words, capture_output=True, cwd=cwd, timeout=60)
    if done.returncode != 0 or done.stderr:
        raise AssertionError(done.stderr.decode())
    return sorted(line for line in done.stdout.decode().split("\n") if line)


class Completion(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        for name in FILES:
            open(os.path.join(self.work.name, name), "w").close()

    def tearDown(self):
        self.work.cleanup()

    def check_cases(self, with_library):
        for words, expected in CASES:
            with self.subTest(words=words):
                self.assertEqual(offered(words, with_library, self.work.name), expected)

    def test_offers_options_and_files_in_plain_bash(self):
        self.check_cases(with_library=False)

    @unittest.skipUnless(os.path.isfile(LIBRARY), "bash-completion is not installed")
    def test_offers_options_and_files_with_the_bash_completion_library(self):
        self.check_cases(with_library=True)

    @unittest.skipIf(shutil.which("bash") is None, "bash is not installed")
    def test_tab_completes_check_in_an_interactive_bash(self):
        ran, transcript = bash_pty.line_after_tab("bstbench --ch",
                                                  ['source "%s"' % COMPLETION])
        self.assertEqual(ran, "--check", transcript)


class OffersWhatTheProgramKnows(unittest.TestCase):
    """The completion's options are those of the program's table of options, which --help
    lists: an option added to the program and not to the completion, or left in the
    completion after the program dropped it, fails here."""

    @classmethod
    def setUpClass(cls):
        done = subprocess.run([os.environ["BSTBENCH"], "--help"], capture_output=True,
                              timeout=60)
        cls.help = done.stdout.decode().replace("\r\n", "\n")

    def offered_in(self, words):
        with tempfile.TemporaryDirectory() as work:
            return offered(words, False, work)

    def test_first_arguments_are_the_options_help_lists(self):
        # "       bstbench --check SCRIPT...", "       bstbench --help | -h      show ..."
        listed = [name for names in re.findall(r"(?m)^ +bstbench (-[-a-z]+)(?: \| (-[-a-z]+))?",
                                               self.help)
                  for name in names if name]
        self.assertIn("--check", listed)
        self.assertEqual(self.offered_in(["-"]), sorted(listed))
        self.assertEqual(sorted(OPTIONS), sorted(listed))  # the cases above cover them all

    def test_after_quiz_come_the_options_that_help_and_the_quiz_name(self):
        # The usage and the lines under it that go on with more options in brackets.
        usage = re.search(r"(?m)^ +bstbench --quiz (.*(?:\n +\[.*)*)$", self.help).group(1)
        listed = re.findall(r"\[(--[a-z]+)", usage)
        self.assertIn("--seed", listed)
        refused = subprocess.run([os.environ["BSTBENCH"], "--quiz", "--colour"],
                                 capture_output=True, timeout=60).stderr.decode()
        named = re.findall(r"(--[a-z]+)", refused[refused.index("(options:"):])
        self.assertEqual(sorted(named), sorted(listed))
        self.assertEqual(self.offered_in(["--quiz", ""]), sorted(listed))


if __name__ == "__main__":
    unittest.main()
