#!/usr/bin/env python3
"""Checks a manual page against its program's --help: the same options, and, when the program has
script commands, every command with its usage as --help gives it and none that --help lacks.

usage: check_manpage.py PROGRAM MANPAGE
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?:^|[\s\[(,|])(--?[A-Za-z][\w-]*)")
# The options that print the help need not name themselves in it.
SELF = {"--help", "-h"}


def options(text):
    return set(OPTION.findall(text))


def help_commands(text):
    """The usage lines of --help's command list: indented by exactly two blanks."""
    return [line.strip() for line in text.splitlines() if re.match(r"^  \S", line)]


def render(manpage):
    out = subprocess.run(
        ["groff", "-t", "-man", "-Tascii", "-rLL=250n", "-P-c", "-P-b", "-P-o", "-P-u", manpage],
        check=True, capture_output=True, text=True)
    if out.stderr.strip():
        sys.exit(f"{manpage}: groff warns:\n{out.stderr}")
    return out.stdout


def man_commands(text):
    """The tags of the Commands section: the lines there indented by seven blanks."""
    tags, inside = [], False
    for line in text.splitlines():
        if re.match(r"^   \S", line):
            inside = line.strip() == "Commands"
        elif re.match(r"^\S", line):
            inside = False
        elif inside and re.match(r"^       \S", line):
            tags.append(line.strip())
    return tags


def main():
    program, manpage = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([program, "--help"], check=True, capture_output=True,
                               text=True).stdout
    page = render(manpage)
    faults = []
    for opt in sorted(options(help_text) - options(page)):
        faults.append(f"option {opt} is in --help but not in the manual page")
    for opt in sorted(options(page) - options(help_text) - SELF):
        faults.append(f"option {opt} is in the manual page but not in --help")
    usages = help_commands(help_text)
    tags = man_commands(page)
    for usage in usages:
        name = usage.split()[0]
        tag = next((t for t in tags if t.split()[0] == name), None)
        if tag is None:
            faults.append(f"command '{name}' is in --help but not in the manual page")
        elif not (tag + " ").startswith(usage + " "):
            faults.append(f"command '{name}': --help has '{usage}', the manual page '{tag}'")
    names = {u.split()[0] for u in usages}
    for tag in tags:
        if tag.split()[0] not in names:
            faults.append(f"command '{tag.split()[0]}' is in the manual page but not in --help")
    for fault in faults:
        print(f"{manpage}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
