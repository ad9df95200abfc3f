#!/usr/bin/env python3
"""Benchmark of BSTBENCH_FRAMES=steps: how long a run takes to write its page of step frames.

A random tree of 500 nodes is built by the script's first 500 lines (each an add, so each a
frame too), then 200 commands of every kind but paint run on it (find, del of values present
and absent, add, LKP, KLP, deep, level), each with its frame. The run writes an html: page;
it is timed with steps (every line a frame), and with the default paints (no frame, the same
result lines) for comparison, each the median of several runs.

Then the longest chain, 65,535 adds in ascending order, runs once with steps to a page: the
bound on step frames (2,000 by default) keeps it under 30 s, with a page of 2,000 frames.

    python3 bench/step_frames.py [--program build/bstbench] [--runs N] [--destinations LIST]
"""
import argparse
import os
import random
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def script(seed=20261224, nodes=500, commands=200):
    rng = random.Random(seed)
    values = rng.sample(range(-30000, 30000), nodes)
    lines = [f"add {v}" for v in values]
    kinds = ["find", "find", "del", "del", "add", "LKP", "KLP", "deep", "level"]
    for _ in range(commands):
        kind = rng.choice(kinds)
        if kind in ("find", "del"):
            value = rng.choice(values) if rng.random() < 0.7 else rng.randrange(-30000, 30000)
            lines.append(f"{kind} {value}")
        elif kind == "add":
            lines.append(f"add {rng.randrange(-30000, 30000)}")
        elif kind == "level":
            lines.append(f"level {rng.randrange(0, 12)}")
        else:
            lines.append(kind)
    return ("\r\n".join(lines) + "\r\n").encode()


def timed(program, script_path, folder, env, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([program, script_path, os.path.join(folder, "result.txt")], env=env,
                       stdin=subprocess.DEVNULL, check=True, cwd=folder)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=str(ROOT / "build" / "bstbench"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--destinations", default="html:DIR/steps.html",
                        help="BSTBENCH_GRAPHICS for the run (DIR is the scratch folder)")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        script_path = os.path.join(folder, "steps.script")
        with open(script_path, "wb") as f:
            f.write(script())
        graphics = args.destinations.replace("DIR", folder)
        base = dict(os.environ, BSTBENCH_GRAPHICS=graphics)
        base.pop("BSTBENCH_FRAMES", None)
        paints = timed(args.program, script_path, folder, base, args.runs)
        steps = timed(args.program, script_path, folder, dict(base, BSTBENCH_FRAMES="steps"),
                      args.runs)
        sizes = {name: os.path.getsize(os.path.join(folder, name))
                 for name in os.listdir(folder) if not name.endswith((".script", ".txt"))}
    print(f"700 lines (500 adds, then 200 commands) to BSTBENCH_GRAPHICS={args.destinations}")
    print(f"  paints: {paints:.3f} s (median of {args.runs})")
    print(f"  steps:  {steps:.3f} s (median of {args.runs}); goal under 1 s: "
          f"{'met' if steps < 1.0 else 'NOT met'}")
    for name, size in sorted(sizes.items()):
        print(f"  {name}: {size / 1e6:.1f} MB")
    longest_chain(args.program)


def longest_chain(program):
    """The chain of 65,535 adds with steps to a page, timed once against its goal."""
    with tempfile.TemporaryDirectory() as folder:
        script_path = os.path.join(folder, "chain.script")
        with open(script_path, "wb") as f:
            f.write(b"".join(b"add %d\r\n" % v for v in range(-32767, 32768)))
        page = os.path.join(folder, "chain.html")
        env = dict(os.environ, BSTBENCH_GRAPHICS="html:" + page, BSTBENCH_FRAMES="steps")
        env.pop("BSTBENCH_FRAMES_LIMIT", None)
        start = time.perf_counter()
        subprocess.run([program, script_path, os.path.join(folder, "result.txt")], env=env,
                       stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       cwd=folder)
        took = time.perf_counter() - start
        with open(page, "rb") as f:
            frames = f.read().count(b'class="frame-data"')
        size = os.path.getsize(page)
    print("65,535 adds in a chain, with steps, to html:")
    print(f"  {took:.1f} s, {frames} frames, {size / 1e6:.0f} MB; goal under 30 s: "
          f"{'met' if took < 30 else 'NOT met'}")


if __name__ == "__main__":
    main()
