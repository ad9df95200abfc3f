#!/usr/bin/env python3
"""Benchmark of the html: page: a run of 200 paints of a tree of 1,000 nodes, the size of its
page, the time the run takes, and in headless Chromium the time the page takes to open (until
the first frame is on show) and to step from frame to frame (until the next frame is drawn).

    python3 bench/html_page.py [--program build/bstbench] [--paints 200] [--nodes 1000]
                               [--steps 60] [--keep DIR]

Goals: at most 15 MB, open in under a second, a step in under 50 ms.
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
sys.path.insert(0, str(ROOT / "tests" / "blackbox"))
from headless_browser import headless_browser  # noqa: E402

# One step: the next frame drawn and laid out, measured inside the page.
STEP = """new Promise(done => {
  const start = performance.now();
  document.getElementById('forward').click();
  document.querySelector('svg.frame').getBoundingClientRect();
  requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
})"""


def script(paints, nodes, seed=20261224):
    """A tree of `nodes` random values, then `paints` paints, each after one value is taken
    out and another put in, so that every frame differs and the tree keeps its size."""
    rng = random.Random(seed)
    values = [rng.randint(-32768, 32767) for _ in range(nodes)]
    lines = ["add %d" % v for v in values]
    for _ in range(paints):
        gone = values.pop(rng.randrange(len(values)))
        fresh = rng.randint(-32768, 32767)
        values.append(fresh)
        lines += ["del %d" % gone, "add %d" % fresh, "paint"]
    return "".join(line + "\r\n" for line in lines).encode()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=str(ROOT / "build" / "bstbench"))
    parser.add_argument("--paints", type=int, default=200)
    parser.add_argument("--nodes", type=int, default=1000)
    parser.add_argument("--steps", type=int, default=60)
    parser.add_argument("--keep", help="a folder to keep the script and the page in")
    args = parser.parse_args()
    folder = args.keep or tempfile.mkdtemp(prefix="bstbench-html-bench-")
    os.makedirs(folder, exist_ok=True)
    script_path, page = os.path.join(folder, "run.script"), os.path.join(folder, "run.html")
    with open(script_path, "wb") as f:
        f.write(script(args.paints, args.nodes))
    env = dict(os.environ, BSTBENCH_GRAPHICS="html:" + page)
    started = time.monotonic()
    subprocess.run([args.program, script_path, os.path.join(folder, "result.txt")],
                   stdin=subprocess.DEVNULL, env=env, check=True)
    run_seconds = time.monotonic() - started
    size = os.path.getsize(page)

    browser = headless_browser()
    try:
        opens = []
        for _ in range(3):
            started = time.monotonic()
            browser.open("file://" + page)
            shown = browser.evaluate("document.getElementById('counter').textContent")
            opens.append(time.monotonic() - started)
        assert shown == f"frame 1 of {args.paints}", shown
        steps = [browser.evaluate(STEP) / 1000 for _ in range(min(args.steps, args.paints - 1))]
    finally:
        browser.close()

    goals = [("page size", f"{size / 1e6:.2f} MB", size <= 15e6, "at most 15 MB"),
             ("open (median of 3)", f"{statistics.median(opens) * 1000:.0f} ms",
              statistics.median(opens) < 1, "under 1 s"),
             ("step (median)", f"{statistics.median(steps) * 1000:.1f} ms",
              statistics.median(steps) < 0.05, "under 50 ms"),
             ("step (slowest)", f"{max(steps) * 1000:.1f} ms", max(steps) < 0.05, "under 50 ms")]
    print(f"{args.paints} paints of {args.nodes} nodes; the run took {run_seconds:.2f} s\n")
    print("| measure | value | goal | verdict |\n|---|---|---|---|")
    for name, value, met, goal in goals:
        print(f"| {name} | {value} | {goal} | {'met' if met else 'MISSED'} |")
    if not args.keep:
        for name in ("run.script", "run.html", "result.txt"):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    return 0 if all(met for _, _, met, _ in goals) else 1


if __name__ == "__main__":
    sys.exit(main())
