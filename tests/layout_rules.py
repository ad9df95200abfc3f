#!/usr/bin/env python3
"""Checks that every source folder includes only the folders its layer may use:

    app -> modes -> picture -> tree -> runtime
                    picture -> graphics -> runtime
    app -> destinations -> graphics
    workbench -> app (the page's build of the program's own code, for WebAssembly)

and, inside those folders, that every room includes only the rooms it may use:

    modes -> modes/check -> modes/operations     modes/exercise -> modes/operations
    modes -> modes/operations
    destinations/choice -> destinations/module -> destinations/screens -> destinations/files
    destinations/choice -> destinations/screens, destinations/files
    destinations/module -> destinations/files

A room may include what its folder may (modes/check, for one, what modes may) besides the
rooms named for it. The tree never prints, so tree/ includes none of the runtime's console,
keyboard and terminal headers, nor the notes on standard error.

Prints each include that breaks a rule and fails when there is one."""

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
    "workbench": {"app", "modes", "picture", "tree", "graphics", "destinations", "runtime"},
}

# The rooms of a folder: a sub-folder, or the folder's own files ("modes" for the files
# directly in modes/). Each may include its own room and those listed; a folder named here
# has every file in a room.
ROOMS = {
    "modes": {
        "modes": {"modes/check", "modes/operations"},
        "modes/check": {"modes/operations"},
        "modes/exercise": {"modes/operations"},
        "modes/operations": set(),
    },
    "destinations": {
        "destinations/choice": {
            "destinations/files", "destinations/screens", "destinations/module"},
        "destinations/module": {"destinations/files", "destinations/screens"},
        "destinations/screens": {"destinations/files"},
        "destinations/files": set(),
    },
}

# Headers that sources of a folder may not include although their folder may: the console,
# the keyboard, the terminal and standard error are the modes' to write to and read from.
FORBIDDEN = {
    "tree": {
        "runtime/console.h",
        "runtime/keyboard_echo.h",
        "runtime/line_editor.h",
        "runtime/messages.h",
        "runtime/standard_streams.h",
        "runtime/terminal_mode.h",
    },
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]*)"')


def room_of(parts):
    """The room of a path inside src/ (its parts), or None when its folder has no rooms."""
    rooms = ROOMS.get(parts[0])
    if rooms is None:
        return None
    inner = "/".join(parts[:2])
    return inner if inner in rooms else parts[0]


def breach(folder, room, included):
    """Why `included` (a path inside src/) may not be included from `room` of `folder`, or
    None when it may."""
    parts = included.split("/")
    target = parts[0]
    if target != folder and target not in ALLOWED[folder]:
        return "%s may not include %s/" % (folder, target)
    if included in FORBIDDEN.get(folder, set()):
        return "%s may not include %s" % (folder, included)
    if target == folder and room is not None:
        target_room = room_of(parts)
        if target_room != room and target_room not in ROOMS[folder][room]:
            return "%s/ may not include %s/" % (room, target_room)
    return None


def main():
    broken = []
    for source in sorted(SRC.rglob("*")):
        if source.suffix not in (".cc", ".h"):
            continue
        parts = source.relative_to(SRC).parts
        folder = parts[0]
        room = room_of(parts)
        if room is not None and room not in ROOMS[folder]:
            broken.append("%s: lies in no room of %s/" % (source.relative_to(SRC), folder))
            continue
        for number, line in enumerate(source.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            why = breach(folder, room, match.group(1) + "/" + match.group(2))
            if why:
                broken.append("%s:%d: %s" % (source.relative_to(SRC), number, why))
    for line in broken:
        print(line)
    if broken:
        return 1
    print("every include keeps to the layout")
    return 0


if __name__ == "__main__":
    sys.exit(main())
