#!/usr/bin/env python3
"""Whole-process benchmark of script mode.

Builds the program, the plain reference and the format floor in their own folder, writes the
workloads (CR LF line ends), checks the program's result files against the reference, times the
program, the format floor and the script checker (`--check`) in the same rounds (each runs
once per round) and the plain
reference in rounds of its own, and prints for each workload the median time, lines per second, the ratios to the
format floor and to the plain program, peak memory and bytes per node as a Markdown table, then
the goals with their verdicts.

    python3 bench/run.py [--build BUILD_DIR] [--runs N] [--plain-runs N] [--baseline PROGRAM]
                         [--only TEXT] [--keep DIR] [--without-graphics] [--rules]

The format floor (bench/format_floor.cc) reads the script by the same line rules, splits each
line, finds the keyword, converts the number and writes a result line of the same kind, with no
tree: what the I/O contract alone costs. The plain reference (bench/reference_bst.cc) is script
mode written plainly on a tree that descends for every operation.

--baseline times another build of the program (an earlier version) in the same rounds as
the program and adds its time and the ratio to it.

--without-graphics times a build without the window, terminal and PNG drivers (in a folder
inside the build folder), which shows what loading their libraries costs every run.

--rules times the deletion-heavy workloads (mixed, churn and drain) instead, under each
deletion rule: the program with BSTBENCH_DELETE unset, classic, predecessor and successor run in
the same rounds, each result file checked first against the plain reference under the same
rule; the goal is that each textbook rule costs at most 1.10 x the classic rule.
"""

import argparse
import collections
import datetime
import json
import os
import platform
import random
import subprocess
import statistics
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# The plain descent is quadratic on a few values repeated a million times; it checks a prefix
# of that script (with the query tail) instead, and the whole script is then checked for its
# add lines and for what can be told without a tree (see check_repeated).
REPEATED_PREFIX = 40000


class workload:
    """A script: its lines, the most nodes its tree holds at once, the workload whose cost per
    line it is compared with, and whether the plain reference is timed on it (it is not where
    its descent is quadratic in the lines)."""

    def __init__(self, name, lines, peak_nodes, compare_with=None, plain_timed=True):
        self.name = name
        self.lines = lines
        self.peak_nodes = peak_nodes
        self.compare_with = compare_with
        self.plain_timed = plain_timed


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
    """add, del, find and level over -1000..1000, 40/40/19/1, with the most nodes held at once.
    The levels asked for lie within the depth such a tree reaches."""
    lines = []
    held = collections.Counter()
    live = peak = 0
    for _ in range(count):
        v = rng.randint(-1000, 1000)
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
        elif pick < 99:
            lines.append("find %d" % v)
        else:
            lines.append("level %d" % rng.randint(0, 40))
    return lines, peak


def churn(rng, chain, rounds):
    """An ascending chain of `chain` values from 0, then rounds of: del of a present value,
    add of a value not present (from 0..32767), level k (k below the chain's length), deep."""
    lines = ["add %d" % v for v in range(chain)]
    present = list(range(chain))
    absent = list(range(chain, 32768))
    for _ in range(rounds):
        i, j = rng.randrange(len(present)), rng.randrange(len(absent))
        lines += ["del %d" % present[i], "add %d" % absent[j],
                  "level %d" % rng.randrange(chain), "deep"]
        present[i], absent[j] = absent[j], present[i]
    return lines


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


RANDOM_300K = "random 300,000 + tail"
RANDOM_1M_ALONE = "random 1,000,000 adds alone"
RANDOM_1M = "random 1,000,000 + tail"
RANDOM_65K = "random 65,535 + tail"
ASCENDING = "ascending 65,535 + tail"
REPEATED = "repeated 1,000,000 + tail"
MIXED = "mixed 1,000,000 over -1000..1000"
CHURN = "churn: 20,000 chain + 10,000 rounds"
QUERY_HEAVY = "query-heavy 10,000 + 1,000,000"


def workloads():
    """The workloads one at a time, so that only one is held in memory while the others run."""
    rng = random.Random(20261222)
    yield workload(RANDOM_300K, adds(random_values(rng, 300000), rng), 300000)
    yield workload(RANDOM_1M_ALONE, ["add %d" % v for v in random_values(rng, 1000000)],
                   1000000)
    yield workload(RANDOM_1M, adds(random_values(rng, 1000000), rng), 1000000)
    yield workload(RANDOM_65K, adds(random_values(rng, 65535), rng), 65535)
    yield workload(ASCENDING, adds(range(-32768, 32767), rng), 65535, RANDOM_65K)
    yield workload(REPEATED, adds([rng.choice((-7, 3, 5, 100)) for _ in range(1000000)], rng),
                   1000000, RANDOM_1M, plain_timed=False)
    lines, peak = mixed(rng, 1000000)
    yield workload(MIXED, lines, peak)
    yield workload(CHURN, churn(rng, 20000, 10000), 20000)
    yield workload(QUERY_HEAVY, query_heavy(rng, 10000, 1000000), 10000)


DRAIN = "drain: random 100,000, then each deleted"


def drain(rng, count):
    """`count` random values, then a del of each in a random order, with deep and a level after
    every 50 deletions: deletions of every kind, most of nodes with two children, and of values
    held more than once."""
    values = random_values(rng, count)
    lines = ["add %d" % v for v in values]
    rng.shuffle(values)
    for i, v in enumerate(values):
        lines.append("del %d" % v)
        if i % 50 == 0:
            lines += ["deep", "level %d" % rng.randrange(30)]
    return lines


def rule_workloads():
    """The deletion-heavy workloads: mixed and churn as the main table makes them, and drain."""
    for w in workloads():
        if w.name in (MIXED, CHURN):
            yield w
    yield workload(DRAIN, drain(random.Random(20270102), 100000), 100000)


# The rules, as BSTBENCH_DELETE names them; None leaves it unset.
RULES = (None, "classic", "predecessor", "successor")


def environment_with_rule(rule):
    env = {k: v for k, v in os.environ.items() if k != "BSTBENCH_DELETE"}
    if rule is not None:
        env["BSTBENCH_DELETE"] = rule
    return env


def time_rules(program, reference, folder, scripts, runs, only):
    """The table of the deletion-heavy workloads under each rule, and the goals."""
    out = str(folder / "timed.out")
    envs = [environment_with_rule(rule) for rule in RULES]
    print("%s UTC; %s" % (datetime.datetime.now(datetime.timezone.utc)
                          .strftime("%Y-%m-%d %H:%M"), machine()))
    print("Medians (best) of %d rounds, after 2 untimed ones, in which the program runs once under "
          "each rule, one after the other.\n" % runs)
    print("| workload | lines | unset | classic | predecessor | x classic | successor | x classic |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|", flush=True)
    goals = []
    for w in rule_workloads():
        if only not in w.name:
            continue
        script = scripts / file_name(w)
        write_script(script, w.lines)
        lines = len(w.lines)
        w.lines = None
        for rule, env in zip(RULES, envs):
            expected, got = folder / "expected.txt", folder / "got.txt"
            subprocess.run([str(reference), str(script), str(expected)], check=True, env=env)
            subprocess.run([str(program), str(script), str(got)], check=True, env=env)
            if expected.read_bytes() != got.read_bytes():
                sys.exit("result file of %s under %s differs from the reference" % (w.name, rule))
        timed = timed_rounds([[str(program), str(script), out]] * len(RULES), runs, envs=envs)
        cells = ["%.1f ms (%.1f)" % (median * 1000, best * 1000) for median, best in timed]
        classic = timed[1][0]  # the classic rule, named
        print("| %s | %s | %s | %s | %s | %.2f | %s | %.2f |"
              % (w.name, format(lines, ","), cells[0], cells[1], cells[2], timed[2][0] / classic,
                 cells[3], timed[3][0] / classic), flush=True)
        for index, rule in ((2, "predecessor"), (3, "successor")):
            x = timed[index][0] / classic
            goals.append(("%s: %s at most 1.10 x the classic rule" % (w.name, rule), "%.2f" % x, x <= 1.10))
        x = timed[0][0] / classic
        goals.append(("%s: unset at most 1.03 x the classic rule" % w.name, "%.2f" % x, x <= 1.03))
    print("\n| goal | figure | met |\n|---|---:|---|")
    for goal, figure, met in goals:
        print("| %s | %s | %s |" % (goal, figure, "met" if met else "not met"))


def file_name(w):
    return w.name.split()[0].rstrip(":") + "_%d.txt" % len(w.lines)


def write_script(path, lines):
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode())


def peak_rss_kib(command, folder):
    """Runs `command` once under /usr/bin/time and returns its peak resident set in KiB."""
    report = folder / "time.txt"
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", str(report)] + command, check=True,
                   stdout=subprocess.DEVNULL)
    return int(report.read_text().split()[-1])


def wall_seconds(command, env=None):
    """The wall time of one run of `command` (a list), its output thrown away; `env` is its
    environment (this one when None)."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        pid = os.posix_spawn(command[0], command, os.environ if env is None else env,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
        seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % " ".join(command))
    return seconds


def timed_rounds(commands, runs, warmup=2, rounds=None, envs=None):
    """The median and the best wall time of each command over `runs` rounds, after `warmup`
    rounds that are not counted. In each round every command runs once, one after the other,
    so that a change of the machine's speed touches them all alike. `rounds`, when given, is
    filled with each command's times, round by round; `envs`, when given, holds the
    environment of each command."""
    times = [[] for _ in commands]
    envs = envs or [None] * len(commands)
    for round_number in range(warmup + runs):
        for command, env, kept in zip(commands, envs, times):
            seconds = wall_seconds(command, env)
            if round_number >= warmup:
                kept.append(seconds)
    if rounds is not None:
        rounds.extend(times)
    return [(statistics.median(kept), min(kept)) for kept in times]


def paired_ratio(times, others):
    """The median of the ratios of two commands' times in the same rounds: on a shared machine
    it moves less than the ratio of their medians."""
    return statistics.median(t / o for t, o in zip(times, others))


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
    return ("first %s adds + tail; whole file: adds, finds, LKP"
            % format(REPEATED_PREFIX, ","))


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


# The speed-up over the plain program that the build before the level profile was kept current
# reached on random 300,000 + tail (2026-12-22, this kit, a quiet run): the kept profile must not
# slow it. With --baseline that build itself is timed instead.
RANDOM_300K_BEFORE = 4.6


def print_goals(figures, per_line, empty_time):
    """The goals the figures are held against, each with its verdict."""
    goals = []

    def versus_plain(name, at_least):
        if name in figures and figures[name]["x plain"] is not None:
            x = figures[name]["x plain"]
            goals.append(("%s: at least %g x the plain program" % (name, at_least),
                          "%.1f" % x, x >= at_least))

    versus_plain(MIXED, 6)
    if MIXED in figures:
        x = figures[MIXED]["x floor"]
        goals.append(("%s: at most 2.5 x the format floor" % MIXED, "%.2f" % x, x <= 2.5))
    versus_plain(CHURN, 4)
    if RANDOM_300K in figures and figures[RANDOM_300K]["x baseline"] is not None:
        x = figures[RANDOM_300K]["x baseline"]
        goals.append(("%s: no slower than the baseline (at most 1.00 x, paired)"
                      % RANDOM_300K, "%.2f" % x, x <= 1.0))
    else:
        versus_plain(RANDOM_300K, RANDOM_300K_BEFORE)
    if RANDOM_300K in figures:
        per_node = figures[RANDOM_300K]["bytes/node"]
        goals.append(("%s: at most 24 bytes/node" % RANDOM_300K, "%.1f" % per_node,
                      per_node <= 24))
    versus_plain(RANDOM_1M_ALONE, 15)
    # The random trees, whose adds and walks wait for memory: near the format floor, or much
    # faster than the baseline; every other workload as fast as the baseline.
    for name in (RANDOM_1M_ALONE, RANDOM_300K, RANDOM_1M):
        if name not in figures:
            continue
        x_floor, x_baseline = figures[name]["x floor"], figures[name]["x baseline"]
        figure = "%.2f x floor" % x_floor
        met = x_floor <= 2.5
        if x_baseline is not None:
            figure += ", %.2f x faster" % (1 / x_baseline)
            met = met or 1 / x_baseline >= 1.8
        goals.append(("%s: at most 2.5 x the format floor, or at least 1.8 x as fast as the "
                      "baseline" % name, figure, met))
    for name in figures:
        x_baseline = figures[name]["x baseline"]
        if name in (RANDOM_1M_ALONE, RANDOM_300K, RANDOM_1M) or x_baseline is None:
            continue
        goals.append(("%s: at most 1.03 x the baseline" % name, "%.2f" % x_baseline,
                      x_baseline <= 1.03))
    for shape in (ASCENDING, REPEATED):
        for w in [w for w in figures if w == shape]:
            random_one = figures[w]["compare with"]
            if random_one in per_line:
                ratio = per_line[w] / per_line[random_one]
                goals.append(("%s: per line at most 2 x %s" % (w, random_one), "%.2f" % ratio,
                              ratio <= 2))
    for name in [name for name in figures if "1,000,000" in name]:
        x = figures[name]["x check"]
        goals.append(("%s: `--check` at most 1.25 x the program" % name, "%.2f" % x, x <= 1.25))
    goals.append(("start-up: an empty script in at most 2.5 ms", "%.1f ms" % (empty_time * 1000),
                  empty_time <= 0.0025))
    print("\n| goal | figure | met |\n|---|---:|---|")
    for goal, figure, met in goals:
        print("| %s | %s | %s |" % (goal, figure, "met" if met else "not met"))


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
                    "bstbench_reference", "bstbench_format_floor"], check=True,
                   stdout=subprocess.DEVNULL)
    return (folder / "bstbench", folder / "bench" / "bstbench_reference",
            folder / "bench" / "bstbench_format_floor")


def check_floor(program_out, floor, script, folder):
    """The format floor must write as many result lines as the program."""
    floor_out = folder / "floor.out"
    subprocess.run([str(floor), str(script), str(floor_out)], check=True)
    if floor_out.read_bytes().count(b"\r\n") != program_out.read_bytes().count(b"\r\n"):
        sys.exit("the format floor and the program write different numbers of lines")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build-bench"),
                        help="CMake build folder (default: build-bench)")
    parser.add_argument("--runs", type=int, default=10,
                        help="timed rounds of the program and the format floor (default 10)")
    parser.add_argument("--plain-runs", type=int, default=3,
                        help="timed rounds of the plain program (default 3)")
    parser.add_argument("--baseline", help="another build's program, timed in the same rounds "
                        "as the program (an earlier version, to compare with)")
    parser.add_argument("--only", default="", help="run only workloads whose name has this")
    parser.add_argument("--keep", help="write the scripts into this folder and keep them")
    parser.add_argument("--rules", action="store_true",
                        help="time the deletion-heavy workloads under each deletion rule")
    parser.add_argument("--without-graphics", action="store_true",
                        help="time a build without the graphics drivers' libraries")
    args = parser.parse_args()
    program, reference, floor = build(Path(args.build).resolve(), args.without_graphics)
    baseline = str(Path(args.baseline).resolve()) if args.baseline else None

    with tempfile.TemporaryDirectory(prefix="bstbench_bench_") as temporary:
        folder = Path(temporary)
        scripts = Path(args.keep).resolve() if args.keep else folder
        scripts.mkdir(parents=True, exist_ok=True)
        if args.rules:
            time_rules(program, reference, folder, scripts, args.runs, args.only)
            return
        empty = folder / "empty.txt"
        empty.write_bytes(b"")
        out = str(folder / "timed.out")
        empty_rss = peak_rss_kib([str(program), str(empty), out], folder)
        (empty_time, _), (floor_empty_time, _) = timed_rounds(
            [[str(program), str(empty), out], [str(floor), str(empty), out]], args.runs)
        print("%s UTC; %s" % (datetime.datetime.now(datetime.timezone.utc)
                              .strftime("%Y-%m-%d %H:%M"), machine()))
        print("%s; medians of %d rounds, after 2 untimed ones, in which the program%s, the "
              "format floor and `--check` each run once, one after the other; the plain program in %d rounds "
              "of its own. An empty script: %.1f ms (format floor %.1f ms), %.1f MiB peak RSS.\n"
              % ("Without the graphics drivers" if args.without_graphics else "Full build",
                 args.runs, ", the baseline (%s)" % baseline if baseline else "",
                 args.plain_runs, empty_time * 1000, floor_empty_time * 1000, empty_rss / 1024))
        print("| workload | lines | checked against the plain program | time (best) | lines/s "
              "| format floor | x floor | plain program | x plain | peak RSS | bytes/node "
              "| per line vs random |" + (" baseline | x baseline |" if baseline else ""))
        print("|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
              + ("---:|---:|" if baseline else ""), flush=True)
        per_line = {}
        figures = {}
        for w in workloads():
            if args.only not in w.name:
                continue
            script = scripts / file_name(w)
            write_script(script, w.lines)
            checked = check(program, reference, w, script, folder)
            check_floor(folder / "got.txt", floor, script, folder)
            lines = len(w.lines)
            w.lines = None  # only the file is needed from here on
            commands = [[str(program), str(script), out], [str(floor), str(script), out]]
            if baseline:
                commands.append([baseline, str(script), out])
            # The script checker reads by the same rules; it is meant to cost no more than
            # script mode's own reading.
            commands.append([str(program), "--check", str(script)])
            rounds = []
            timed = timed_rounds(commands, args.runs, rounds=rounds)
            x_baseline = paired_ratio(rounds[0], rounds[2]) if baseline else None
            check_time = timed[-1][0]
            (program_time, best_time), (floor_time, _) = timed[:2]
            plain_time = None
            if w.plain_timed:
                (plain_time, _), = timed_rounds([[str(reference), str(script), out]],
                                                args.plain_runs, warmup=0)
            rss = peak_rss_kib([str(program), str(script), out], folder)
            per_node = (rss - empty_rss) * 1024 / w.peak_nodes
            per_line[w.name] = program_time / lines
            versus = ""
            if w.compare_with in per_line:
                versus = "%.2f" % (per_line[w.name] / per_line[w.compare_with])
            figures[w.name] = {"x floor": program_time / floor_time,
                               "x plain": plain_time / program_time if plain_time else None,
                               "x baseline": x_baseline,
                               "bytes/node": per_node, "compare with": w.compare_with,
                               "x check": check_time / program_time}
            plain = ("%.1f ms" % (plain_time * 1000), "%.1f" % (plain_time / program_time)) \
                if plain_time else ("not timed", "–")
            row = ("| %s | %s | %s | %.1f ms (%.1f) | %.2f M | %.1f ms | %.2f | %s | %s "
                   "| %.1f MiB | %.1f | %s |"
                   % (w.name, format(lines, ","), checked, program_time * 1000, best_time * 1000,
                      lines / program_time / 1e6, floor_time * 1000, program_time / floor_time,
                      plain[0], plain[1], rss / 1024, per_node, versus))
            if baseline:
                row += " %.1f ms | %.2f |" % (timed[2][0] * 1000, x_baseline)
            print(row, flush=True)
        print("\ntime: median (best) wall time of the program; x floor = the program's median / "
              "the format floor's; x plain = the plain program's median / the program's; "
              "bytes/node = (peak RSS - peak RSS of the empty script) / most nodes held at once; "
              "per line vs random = time per line / that of the random workload of the same "
              "count%s. The plain program is not timed on %s: its descent is quadratic there "
              "(hours)." % ("; x baseline = the median of the rounds' ratios of the program's time to "
                            "the baseline's"
                            if baseline else "", REPEATED))
        print_goals(figures, per_line, empty_time)


if __name__ == "__main__":
    main()
