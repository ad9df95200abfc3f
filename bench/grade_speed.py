#!/usr/bin/env python3
"""Times `bstbench --grade` against script mode on the same script of 100,000 commands.

Marking runs the script as script mode does and compares each result line with an answer, so
it may cost at most twice what script mode costs on the script. The script mixes adds, finds,
deletions, levels, depths and a few listings; the answers are script mode's own results (all
right), so every comparison runs to the end of its line. Prints the median times and the ratio.

    python3 bench/grade_speed.py [--program build/bstbench] [--runs N] [--commands N]
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GOAL = 2.0


def script_lines(count, rng):
    lines = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.5:
            lines.append("add %d" % rng.randint(-32768, 32767))
        elif roll < 0.85:
            lines.append("find %d" % rng.randint(-32768, 32767))
        elif roll < 0.95:
            lines.append("del %d" % rng.randint(-32768, 32767))
        elif roll < 0.9999:
            lines.append("level %d" % rng.randint(0, 40))
        else:
            lines.append(rng.choice(["LKP", "KLP", "deep"]))
    return lines


def timed(command, stdout):
    start = time.perf_counter()
    subprocess.run(command, stdout=stdout, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                   check=False)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=str(ROOT / "build" / "bstbench"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--commands", type=int, default=100000)
    options = parser.parse_args()
    rng = random.Random(23)
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "exercise.script")
        results = os.path.join(work, "results.txt")
        answers = os.path.join(work, "answers.txt")
        with open(script, "wb") as f:
            f.write(b"".join(line.encode() + b"\r\n" for line in script_lines(options.commands, rng)))
        subprocess.run([options.program, script, results], check=True, stdin=subprocess.DEVNULL)
        with open(results, "rb") as f, open(answers, "wb") as out:
            for line in f.read().split(b"\r\n")[:-1]:
                out.write((line.rstrip(b" ") or b"-") + b"\r\n")
        graded = subprocess.run([options.program, "--grade", script, answers],
                                capture_output=True, check=False)
        last = graded.stdout.split(b"\r\n")[-2].decode()
        if graded.returncode != 0:
            sys.exit("the key does not grade all right: " + last)
        script_times, grade_times = [], []
        with open(os.devnull, "wb") as null:
            # In pairs, so that both see the same load of the machine.
            for _ in range(options.runs):
                script_times.append(timed([options.program, script, results], null))
                grade_times.append(timed([options.program, "--grade", script, answers], null))
    script_mode = statistics.median(script_times)
    grade = statistics.median(grade_times)
    ratio = grade / script_mode
    print("| run | median | per command |")
    print("|---|---|---|")
    print("| script mode, results to a file | %.1f ms | %.0f ns |" %
          (script_mode * 1e3, script_mode * 1e9 / options.commands))
    print("| --grade, verdicts to /dev/null | %.1f ms | %.0f ns |" %
          (grade * 1e3, grade * 1e9 / options.commands))
    print()
    print("%s; --grade / script mode = %.2f (goal: at most %.1f): %s" %
          (last, ratio, GOAL, "met" if ratio <= GOAL else "NOT MET"))
    return 0 if ratio <= GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
