#!/usr/bin/env python3
"""Checks the direction of every quoted include in the source tree.

The simulation is layered so that it can run without a window: the floor (core/) knows nothing above it,
the trading, accounts and reports folders sit on the floor, the season and lesson folders sit on all of
them, and nothing in the simulation reaches Qt, the windows or the programs. An include against that
direction is reported with its file and line, and the check fails.

Usage: check_includes.py ROOT
"""
import pathlib
import re
import sys

SIMULATION = {"core", "trading", "accounts", "reports", "season", "lesson"}

# Which folders each folder may include with a quoted include ("folder/name.h").
ALLOWED = {
    "core": {"core"},
    "trading": {"core", "trading"},
    "reports": {"core", "reports"},
    "accounts": {"core", "trading", "accounts"},
    "season": {"core", "trading", "accounts", "reports", "season"},
    "lesson": {"core", "trading", "accounts", "reports", "season", "lesson"},
}

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>')


def problems(root: pathlib.Path):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(root)
        folder = rel.parts[0]
        if folder.startswith("build") or folder == ".git":
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), start=1):
            quoted = QUOTED.match(line)
            angled = ANGLED.match(line)
            where = f"{rel}:{number}"
            if quoted:
                target = quoted.group(1).split("/")[0]
                if "/" not in quoted.group(1):
                    continue  # a file beside the includer (generated headers, moc output)
                if folder in ALLOWED and target not in ALLOWED[folder]:
                    yield f"{where}: {folder}/ may not include {quoted.group(1)}"
                elif folder == "ui" and target == "app":
                    yield f"{where}: ui/ may not include {quoted.group(1)}"
            elif angled and folder in SIMULATION:
                header = angled.group(1)
                if header.startswith("Q") or header.startswith("qt"):
                    yield f"{where}: {folder}/ may not include the Qt header <{header}>"


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1])
    if not root.is_dir():
        print(f"{root}: not a folder", file=sys.stderr)
        return 2
    found = list(problems(root))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) against the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
