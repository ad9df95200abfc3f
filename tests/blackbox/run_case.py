#!/usr/bin/env python3
"""Runs the built program on one fixture folder and compares what it wrote, byte for byte.

A case folder holds some of these files:
  script           the script file handed to the program
  args             the command line after the program name, one argument per line; SCRIPT
                   stands for the script's path and RESULT for a result path in a fresh folder
                   (default: SCRIPT and RESULT when expected_result exists, else SCRIPT alone)
  stdin            what standard input holds (default: nothing)
  env              extra environment, one NAME=VALUE per line (BSTBENCH_GRAPHICS is none
                   unless set here)
  expected_result  the result file's bytes
  expected_stdout  standard output's bytes
  exit_code        the exit code (default 0)
  no_result_file   present when no result file may be created
"""
import os
import subprocess
import sys
import tempfile


def read(path, default=None):
    if not os.path.exists(path):
        return default
    with open(path, "rb") as f:
        return f.read()


def main():
    program, case = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        script_path = os.path.join(work, "script.txt")
        result_path = os.path.join(work, "result.txt")
        script = read(os.path.join(case, "script"))
        if script is not None:
            with open(script_path, "wb") as f:
                f.write(script)
        expected_result = read(os.path.join(case, "expected_result"))
        args_text = read(os.path.join(case, "args"))
        if args_text is None:
            args = ["SCRIPT", "RESULT"] if expected_result is not None else ["SCRIPT"]
        else:
            args = args_text.decode().split("\n")
            if args and args[-1] == "":
                args.pop()
        args = [script_path if a == "SCRIPT" else result_path if a == "RESULT" else a
                for a in args]
        env = dict(os.environ)
        env["BSTBENCH_GRAPHICS"] = "none"
        for line in (read(os.path.join(case, "env"), b"").decode().splitlines()):
            if line.strip():
                name, _, value = line.partition("=")
                env[name] = value
        stdin = read(os.path.join(case, "stdin"), b"")
        run = subprocess.run([program] + args, input=stdin, capture_output=True, env=env,
                             timeout=120, cwd=work)
        failures = []
        want_code = int(read(os.path.join(case, "exit_code"), b"0").decode().strip())
        if run.returncode != want_code:
            failures.append(f"exit code {run.returncode}, wanted {want_code}")
        want_stdout = read(os.path.join(case, "expected_stdout"))
        if want_stdout is not None and run.stdout != want_stdout:
            failures.append(f"standard output {run.stdout!r}\n  wanted {want_stdout!r}")
        if expected_result is not None:
            got = read(result_path)
            if got != expected_result:
                failures.append(f"result file {got!r}\n  wanted {expected_result!r}")
        if os.path.exists(os.path.join(case, "no_result_file")) and os.path.exists(result_path):
            failures.append("a result file was created")
        if failures:
            print(f"case {os.path.basename(case)}:")
            for failure in failures:
                print("  " + failure)
            print("  stderr: " + run.stderr.decode(errors="replace"))
            sys.exit(1)


if __name__ == "__main__":
    main()
