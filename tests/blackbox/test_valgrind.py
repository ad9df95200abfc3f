"""The black-box cases of script mode once more, the program run under valgrind's memory
checker: any invalid read or write, use of an unset value or bad free fails the case.

Only for the optimised build: a program built with the sanitizers cannot run under valgrind."""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAM = os.environ.get("BSTBENCH", "bstbench")
SANITIZED = os.environ.get("BSTBENCH_SANITIZED", "0") == "1"
HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
# An exit code that no case expects: valgrind gives it when it found an error.
VALGRIND_ERROR = 99


def script_cases():
    return sorted(name for name in os.listdir(CASES)
                  if os.path.exists(os.path.join(CASES, name, "script")))


@unittest.skipIf(SANITIZED, "a sanitizer build cannot run under valgrind")
@unittest.skipIf(shutil.which("valgrind") is None, "valgrind is not installed")
class ScriptCasesUnderValgrind(unittest.TestCase):
    def test_no_invalid_access(self):
        with tempfile.TemporaryDirectory() as work:
            # run_case.py runs one program path: this one puts valgrind in front.
            wrapper = os.path.join(work, "bstbench-under-valgrind")
            with open(wrapper, "w") as f:
                f.write("#!/bin/sh\n"
                        f"exec valgrind --quiet --error-exitcode={VALGRIND_ERROR} "
                        "--leak-check=no --track-origins=yes "
                        f"'{os.path.abspath(PROGRAM)}' \"$@\"\n")
            os.chmod(wrapper, 0o755)

            def run(case):
                return case, subprocess.run(
                    [sys.executable, os.path.join(HERE, "run_case.py"), wrapper,
                     os.path.join(CASES, case)], capture_output=True, text=True, timeout=300)

            cases = script_cases()
            self.assertTrue(cases)
            # A few at a time: the other suites run beside this one and some of them wait
            # for a terminal with a timeout.
            with concurrent.futures.ThreadPoolExecutor(min(4, os.cpu_count() or 1)) as pool:
                for case, outcome in pool.map(run, cases):
                    with self.subTest(case):
                        self.assertEqual(outcome.returncode, 0, outcome.stdout + outcome.stderr)


if __name__ == "__main__":
    unittest.main()
