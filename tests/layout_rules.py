#!/usr/bin/env python3
"""Checks that every source folder includes only the folders its layer may use:

    app -> modes -> picture -> tree -> runtime
                    picture -> graphics -> runtime
    app -> destinations -> graphics

Prints each include that breaks the rule and fails when there is one."""

import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"

# The folders that sources of each folder may include, besides their own.
ALLOWED = {
    "runtime": set(),
    "tree": {"runtime"},
    "graphics": {"runtime"},
    "picture": {"tree", "graphics", "runtime"},
    "destinations": {"graphics", "runtime"},
    "modes": {"picture", "tree", "graphics", "runtime"},
    "app": {"modes", "picture", "tree", "graphics", "destinations", "runtime"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def main():
    broken = []
    for source in sorted(SRC.rglob("*")):
        if source.suffix not in (".cc", ".h"):
            continue
        folder = source.relative_to(SRC).parts[0]
        allowed = ALLOWED[folder] | {folder}
        for number, line in enumerate(source.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) not in allowed:
                broken.append("%s:%d: %s may not include %s/" % (
                    source.relative_to(SRC), number, folder, match.group(1)))
    for line in broken:
        print(line)
    if broken:
        return 1
    print("every include keeps to the layout")
    return 0


if __name__ == "__main__":
    sys.exit(main())
