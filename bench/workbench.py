#!/usr/bin/env python3
"""Benchmark of the workbench page (bstbench --workbench): its size, the time until it is ready
after it is opened, 10,000 commands entered on its command line and 10,000 given to
window.bstbench.run (each until the picture of the last step is drawn), and a chain of 65,535
values added and drawn, in headless Chromium.

    python3 bench/workbench.py [--program build/bstbench] [--commands 10000]

Goals: at most 2 MB, ready in under a second, 10,000 commands in under a second each way, the
chain added and drawn without the page stopping for more than a second.
"""
import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "blackbox"))
from headless_browser import headless_browser  # noqa: E402

# The lines entered on the command line, Enter after each, until the last step is drawn.
ENTERED = """(async function (lines) {
  const start = performance.now();
  const command = document.getElementById('command');
  for (const line of lines) {
    command.value = line;
    command.form.requestSubmit();
  }
  await bstbench.drawn();
  return [performance.now() - start, document.querySelectorAll('#results li').length];
})(%s)"""

# One text given to the hook, until its last step is drawn.
RUN = """(async function (text) {
  const start = performance.now();
  const lines = bstbench.run(text);
  await bstbench.drawn();
  return [performance.now() - start, lines.length];
})(%s)"""


def commands(count, seed):
    """A student's session: mostly adds, finds and deletions of values of three digits, with the
    questions now and then; the tree grows to a few thousand nodes."""
    rng = random.Random(seed)
    lines = []
    for _ in range(count):
        kind = rng.random()
        value = rng.randint(-999, 999)
        if kind < 0.5:
            lines.append("add %d" % value)
        elif kind < 0.75:
            lines.append("find %d" % value)
        elif kind < 0.9:
            lines.append("del %d" % value)
        else:
            lines.append(rng.choice(["LKP", "KLP", "deep", "level 3", "paint"]))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=str(ROOT / "build" / "bstbench"))
    parser.add_argument("--commands", type=int, default=10000)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="bstbench-workbench-bench-")
    page = os.path.join(folder, "workbench.html")
    subprocess.run([args.program, "--workbench", page], check=True, stdin=subprocess.DEVNULL)
    size = os.path.getsize(page)

    browser = headless_browser()
    try:
        readies = []
        for _ in range(3):
            browser.open("file://" + page)
            browser.evaluate("bstbench.ready")
            readies.append(browser.evaluate("bstbench.readyAfter") / 1000)
        entered, shown = browser.evaluate(ENTERED % json.dumps(commands(args.commands, 1)))
        assert shown == args.commands, shown
        browser.open("file://" + page)
        browser.evaluate("bstbench.ready")
        text = "".join(line + "\r\n" for line in commands(args.commands, 2))
        ran, _ = browser.evaluate(RUN % json.dumps(text))
        browser.open("file://" + page)
        browser.evaluate("bstbench.ready")
        chain = "".join("add %d\r\n" % v for v in range(-32768, 32767)) + "paint\r\n"
        chained, _ = browser.evaluate(RUN % json.dumps(chain))
    finally:
        browser.close()
    os.remove(page)
    os.rmdir(folder)

    goals = [("page size", f"{size / 1e6:.2f} MB", size <= 2 * 1024 * 1024, "at most 2 MB"),
             ("ready (median of 3)", f"{statistics.median(readies) * 1000:.0f} ms",
              statistics.median(readies) < 1, "under 1 s"),
             (f"{args.commands} commands on the command line", f"{entered:.0f} ms",
              entered < 1000, "under 1 s"),
             (f"{args.commands} commands through bstbench.run", f"{ran:.0f} ms", ran < 1000,
              "under 1 s"),
             ("a chain of 65,535 values added and drawn", f"{chained:.0f} ms", chained < 1000,
              "under 1 s")]
    print("| measure | value | goal | verdict |\n|---|---|---|---|")
    for name, value, met, goal in goals:
        print(f"| {name} | {value} | {goal} | {'met' if met else 'MISSED'} |")
    return 0 if all(met for _, _, met, _ in goals) else 1


if __name__ == "__main__":
    sys.exit(main())
