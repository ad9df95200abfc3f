#!/usr/bin/env python3
"""Times `bstbench --grade-class` on a folder of 1,000 answer sheets.

The sheets are the keys' sheets of 1,000 different seeds (so every exercise is made again once),
of mixed sizes, a tenth of them with a few answers changed, and their lines shuffled; marking
writes a line per sheet, the summary and a CSV table. The goal is under 2 s for the whole run.
Prints the median and the best time.

    python3 bench/grade_class_speed.py [--program build/bstbench] [--runs N] [--sheets N]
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


def make_sheets(program, folder, count, rng):
    for seed in range(1, count + 1):
        values = rng.choice([10, 10, 10, 5, 30])
        sheet = subprocess.run([program, "--quiz", "--seed", str(seed), "--values", str(values),
                                "--sheet", "--answers"], capture_output=True,
                               check=True).stdout.split(b"\r\n")[:-1]
        body = sheet[1:]
        if seed % 10 == 0:
            for _ in range(3):
                i = rng.randrange(4, len(body))
                body[i] = body[i].split(b": ")[0] + b": 12345"
        rng.shuffle(body)
        with open(os.path.join(folder, "sheet-%d.txt" % seed), "wb") as f:
            f.write(b"".join(line + b"\r\n" for line in [sheet[0]] + body))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=str(ROOT / "build" / "bstbench"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--sheets", type=int, default=1000)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "sheets")
        os.mkdir(folder)
        make_sheets(options.program, folder, options.sheets, random.Random(31))
        table = os.path.join(work, "marks.csv")
        command = [options.program, "--grade-class", folder, "--csv", table]
        done = subprocess.run(command, capture_output=True, check=False)
        summary = done.stdout.split(b"\r\n")[options.sheets].decode()
        if done.returncode != 1 or summary != "%d of %d sheets marked" % ((options.sheets,) * 2):
            sys.exit("the class was not marked as made: " + summary)
        times = []
        for _ in range(options.runs):
            start = time.perf_counter()
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           check=False)
            times.append(time.perf_counter() - start)
    median = statistics.median(times)
    print("--grade-class on %d sheets (%d seeds), with --csv: median %.3f s, best %.3f s "
          "(goal: under %.1f s): %s" % (options.sheets, options.sheets, median, min(times), GOAL,
                                        "met" if median < GOAL else "NOT MET"))
    return 0 if median < GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
