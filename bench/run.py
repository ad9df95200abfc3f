#!/usr/bin/env python3
"""Whole-process benchmark of script mode.

Builds the program and the plain reference in their own folder, writes the workloads (CR LF
line ends), checks every result file against the reference, times the program, `wc -l` and the
script checker (`--check`) on the same files with hyperfine, and prints lines per second, the
ratio to `wc -l`, peak memory and bytes per node as a Markdown table, and the checker's time
against script mode's in a second one.

    python3 bench/run.py [--build BUILD_DIR] [--runs N] [--only TEXT] [--keep DIR]
                         [--without-graphics]

--without-graphics times a build without the window, terminal and PNG drivers (in a folder
inside the build folder), which shows what loading their libraries costs every run.
"""

import argparse
import datetime
import json
import os
import platform
import random
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# The plain descent is quadratic on a few values repeated a million times; it checks a prefix
# of that script (with the query tail) instead, and the whole script is then checked for its
# add lines and for what can be told without a tree (see check_repeated).
REPEATED_PREFIX = 40000


class workload:
    """A script: its lines, the most nodes its tree holds at once, and the workload whose cost
    per line it is compared with (the same count of random adds)."""

    def __init__(self, name, lines, peak_nodes, compare_with=None):
        self.name = name
        self.lines = lines
        self.peak_nodes = peak_nodes
        self.compare_with = compare_with


def query_tail(rng):
    """The queries that end an add workload: finds, levels, depths and both listings."""
    tail = ["find %d" % rng.randint(-32768, 32767) for _ in range(2000)]
    tail += ["level %d" % rng.randint(0, 60) for _ in range(200)]
    tail += ["deep"] * 20 + ["LKP", "KLP"]
    return tail


def adds(values, rng):
    return ["add %d" % v for v in values] + query_tail(rng)


def random_values(rng, count):
    return [rng.randint(-32768, 32767) for _ in range(count)]


def mixed(rng, count):
    """add, del and find over 0..999, 40/40/20, with the most nodes held at once."""
    lines = []
    held = [0] * 1000
    live = peak = 0
    for _ in range(count):
        v = rng.randrange(1000)
        pick = rng.randrange(100)
        if pick < 40:
            lines.append("add %d" % v)
            held[v] += 1
            live += 1
            peak = max(peak, live)
        elif pick < 80:
            lines.append("del %d" % v)
            if held[v] > 0:
                held[v] -= 1
                live -= 1
        else:
            lines.append("find %d" % v)
    return lines, peak


def query_heavy(rng, nodes, queries):
    """A tree of `nodes` random values, then `queries` of find, level and deep."""
    lines = ["add %d" % v for v in random_values(rng, nodes)]
    for _ in range(queries):
        kind = rng.randrange(3)
        if kind == 0:
            lines.append("find %d" % rng.randint(-32768, 32767))
        elif kind == 1:
            lines.append("level %d" % rng.randint(-1, 40))
        else:
            lines.append("deep")
    return lines


def workloads():
    """The workloads one at a time, so that only one is held in memory while the others run."""
    rng = random.Random(20261222)
    yield workload("random 300,000", adds(random_values(rng, 300000), rng), 300000)
    yield workload("random 1,000,000", adds(random_values(rng, 1000000), rng), 1000000)
    yield workload("random 65,535", adds(random_values(rng, 65535), rng), 65535)
    yield workload("ascending 65,535", adds(range(-32768, 32767), rng), 65535, "random 65,535")
    yield workload("repeated 1,000,000",
                   adds([rng.choice((-7, 3, 5, 100)) for _ in range(1000000)], rng), 1000000,
                   "random 1,000,000")
    lines, peak = mixed(rng, 1000000)
    yield workload("mixed 1,000,000 over 0..999", lines, peak)
    yield workload("query-heavy 10,000 + 1,000,000", query_heavy(rng, 10000, 1000000), 10000)


def file_name(w):
    return w.name.split()[0] + "_%d.txt" % len(w.lines)


def write_script(path, lines):
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode())


def peak_rss_kib(command, folder):
    """Runs `command` once under /usr/bin/time and returns its peak resident set in KiB."""
    report = folder / "time.txt"
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", str(report)] + command, check=True,
                   stdout=subprocess.DEVNULL)
    return int(report.read_text().split()[-1])


def median_seconds(commands, runs, folder, best=False):
    """The median (or the best) wall time of each command under hyperfine."""
    export = folder / "hyperfine.json"
    subprocess.run(["hyperfine", "--style", "none", "-N", "--warmup", "2", "--runs", str(runs),
                    "--export-json", str(export)] + commands,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    results = json.loads(export.read_text())["results"]
    return [(r["median"], r["min"]) if best else r["median"] for r in results]


def run_pair(program, reference, script, folder):
    """The result files of the program and the reference for `script`."""
    expected, got = folder / "expected.txt", folder / "got.txt"
    subprocess.run([str(reference), str(script), str(expected)], check=True)
    subprocess.run([str(program), str(script), str(got)], check=True)
    return expected.read_bytes(), got.read_bytes()


def check_repeated(program, reference, w, script, folder):
    """The prefix against the reference; the whole script for its adds, finds and listing."""
    adds_in = len(w.lines) - len(query_tail(random.Random(0)))
    prefix = folder / "prefix.txt"
    write_script(prefix, w.lines[:REPEATED_PREFIX] + w.lines[adds_in:])
    expected, got = run_pair(program, reference, prefix, folder)
    if expected != got:
        sys.exit("result file of the prefix of %s differs from the reference" % w.name)
    subprocess.run([str(program), str(script), str(folder / "got.txt")], check=True)
    answers = (folder / "got.txt").read_bytes().split(b"\r\n")
    values = [int(line.split()[1]) for line in w.lines[:adds_in]]
    held = sorted(set(values))
    if answers[:adds_in] != [b"ok"] * adds_in:
        sys.exit("result file of %s: an add did not answer ok" % w.name)
    for line, answer in zip(w.lines[adds_in:], answers[adds_in:]):
        if line.startswith("find "):
            if answer != (b"ok" if int(line.split()[1]) in held else b"no"):
                sys.exit("result file of %s: %s answered %r" % (w.name, line, answer))
    listing = "".join(("%d " % v) * values.count(v) for v in held).encode()
    if answers[len(w.lines) - 2] != listing:
        sys.exit("result file of %s: the in-order listing is wrong" % w.name)
    return "first %s adds + tail; adds, finds, LKP" % format(REPEATED_PREFIX, ",")


def check(program, reference, w, script, folder):
    """Compares the program's result file with the reference's; returns what was checked."""
    if w.name.startswith("repeated"):
        return check_repeated(program, reference, w, script, folder)
    expected, got = run_pair(program, reference, script, folder)
    if expected != got:
        sys.exit("result file of %s differs from the reference" % w.name)
    return "whole file"


def machine():
    model = "unknown processor"
    for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
        if line.startswith("Model name:"):
            model = line.split(":", 1)[1].strip()
    return "%s, %d CPUs (nproc), Linux %s" % (model, os.cpu_count(), platform.release())


def print_check_times(check_times):
    """The script checker on each workload (all of them check clean) against script mode."""
    print("\n| workload | script mode | `--check` | x script mode |\n|---|---:|---:|---:|")
    for name, (lines, program_time, check_time) in check_times.items():
        print("| %s | %.1f ms | %.1f ms | %.2f |" % (name, program_time * 1000, check_time * 1000,
                                                   check_time / program_time))


def print_goals(figures, per_line, check_times):
    """The goals the figures are held against, each with its verdict."""
    goals = []
    if "random 300,000" in figures:
        speed, _, per_node = figures["random 300,000"]
        goals.append(("random adds with queries: at least 4.80 M lines/s (20 x 0.24 M)",
                      "%.2f M" % (speed / 1e6), speed >= 4.8e6))
        goals.append(("random adds with queries: at most 24 bytes/node", "%.1f" % per_node,
                      per_node <= 24))
    for shape, random_one in (("ascending 65,535", "random 65,535"),
                              ("repeated 1,000,000", "random 1,000,000")):
        if shape in per_line and random_one in per_line:
            ratio = per_line[shape] / per_line[random_one]
            goals.append(("%s: per line at most 2 x random" % shape, "%.2f" % ratio, ratio <= 2))
    for name, (_, versus_wc, _) in figures.items():
        if "1,000,000" in name:
            goals.append(("%s: at most 5 x `wc -l`" % name, "%.1f" % versus_wc, versus_wc <= 5))
    for name, (_, program_time, check_time) in check_times.items():
        if "1,000,000" in name:
            ratio = check_time / program_time
            goals.append(("%s: `--check` at most 1.25 x script mode" % name, "%.2f" % ratio,
                          ratio <= 1.25))
    if goals:
        print("\n| goal | figure | met |\n|---|---:|---|")
        for goal, figure, met in goals:
            print("| %s | %s | %s |" % (goal, figure, "yes" if met else "no"))


def build(folder, without_graphics):
    options = []
    if without_graphics:
        folder = folder / "without-graphics"
        options = ["-DCMAKE_DISABLE_FIND_PACKAGE_%s=ON" % name for name in ("SDL2", "PkgConfig",
                                                                           "PNG")]
    if not (folder / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(folder), "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release", "-DBSTBENCH_TESTS=OFF"] + options,
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(folder), "--target", "bstbench",
                    "bstbench_reference"], check=True, stdout=subprocess.DEVNULL)
    return folder / "bstbench", folder / "bench" / "bstbench_reference"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build-bench"),
                        help="CMake build folder (default: build-bench)")
    parser.add_argument("--runs", type=int, default=10, help="timed runs per command")
    parser.add_argument("--only", default="", help="run only workloads whose name has this")
    parser.add_argument("--keep", help="write the scripts into this folder and keep them")
    parser.add_argument("--without-graphics", action="store_true",
                        help="time a build without the graphics drivers' libraries")
    args = parser.parse_args()
    program, reference = build(Path(args.build).resolve(), args.without_graphics)

    with tempfile.TemporaryDirectory(prefix="bstbench_bench_") as temporary:
        folder = Path(temporary)
        scripts = Path(args.keep).resolve() if args.keep else folder
        scripts.mkdir(parents=True, exist_ok=True)
        empty = folder / "empty.txt"
        empty.write_bytes(b"")
        empty_rss = peak_rss_kib([str(program), str(empty), str(folder / "empty.out")], folder)
        empty_time, = median_seconds(["%s %s %s" % (program, empty, folder / "empty.out")],
                                     args.runs, folder)
        print("%s UTC; %s" % (datetime.datetime.now(datetime.timezone.utc)
                              .strftime("%Y-%m-%d %H:%M"), machine()))
        print("%s; median of %d runs each. An empty script: %.1f ms, %.1f MiB peak RSS.\n"
              % ("Without the graphics drivers" if args.without_graphics else "Full build",
                 args.runs, empty_time * 1000, empty_rss / 1024))
        print("| workload | lines | checked | time (best) | lines/s | `wc -l` | x `wc -l` | "
              "peak RSS | bytes/node | per line vs random |")
        print("|---|---:|---|---:|---:|---:|---:|---:|---:|---:|", flush=True)
        per_line = {}
        figures = {}
        check_times = {}
        for w in workloads():
            if args.only not in w.name:
                continue
            script = scripts / file_name(w)
            write_script(script, w.lines)
            checked = check(program, reference, w, script, folder)
            lines = len(w.lines)
            w.lines = None  # only the file is needed from here on
            out = folder / "timed.out"
            (program_time, best_time), (wc_time, _), (check_time, _) = median_seconds(
                ["%s %s %s" % (program, script, out), "wc -l %s" % script,
                 "%s --check %s" % (program, script)], args.runs, folder, best=True)
            check_times[w.name] = (lines, program_time, check_time)
            rss = peak_rss_kib([str(program), str(script), str(out)], folder)
            per_node = (rss - empty_rss) * 1024 / w.peak_nodes
            per_line[w.name] = program_time / lines
            versus = ""
            if w.compare_with in per_line:
                versus = "%.2f" % (per_line[w.name] / per_line[w.compare_with])
            figures[w.name] = (lines / program_time, program_time / wc_time, per_node)
            print("| %s | %s | %s | %.1f ms (%.1f) | %.2f M | %.1f ms | %.1f | %.1f MiB | %.1f | %s |"
                  % (w.name, format(lines, ","), checked, program_time * 1000,
                     best_time * 1000,
                     lines / program_time / 1e6, wc_time * 1000, program_time / wc_time,
                     rss / 1024, per_node, versus), flush=True)
        print("\ntime: median (best) wall time; bytes/node = (peak RSS - peak RSS of the empty"
              " script) / most nodes held at once; per line vs random = time per line / that of"
              " the random workload of the same count.")
        print_check_times(check_times)
        print_goals(figures, per_line, check_times)


if __name__ == "__main__":
    main()
