#!/usr/bin/env python3
"""Writes a manual page whose list of script commands is the program's own --help, so the page
cannot fall behind the command table.

usage: commands2roff.py PROGRAM TEMPLATE OUTPUT
The line %SCRIPT_COMMANDS% of TEMPLATE becomes one tagged paragraph per command: its usage, then
its help text as a sentence.
"""
import re
import subprocess
import sys


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def commands(help_text):
    """(usage, help) for each command of --help's list: usage lines indented by two blanks, their
    help on the lines below indented further."""
    found = []
    for line in help_text.splitlines():
        if re.match(r"^  \S", line):
            found.append([line.strip(), []])
        elif found and re.match(r"^   +\S", line):
            found[-1][1].append(line.strip())
        elif line.strip():
            if found:
                break
    return [(usage, " ".join(words)) for usage, words in found]


def paragraph(usage, text):
    # A long list of choices may break after any bar on a narrow terminal.
    tag = roff(usage).replace("|", "|\\:")
    sentence = text[:1].upper() + text[1:]
    if sentence and not sentence.endswith("."):
        sentence += "."
    return f".TP\n\\fB{tag}\\fR\n{roff(sentence)}\n"


def main():
    program, template, output = sys.argv[1:4]
    help_text = subprocess.run([program, "--help"], check=True, capture_output=True,
                               text=True).stdout
    listed = commands(help_text)
    if not listed:
        sys.exit(f"{program} --help lists no script commands")
    with open(template, encoding="utf-8") as f:
        page = f.read()
    if "%SCRIPT_COMMANDS%\n" not in page:
        sys.exit(f"{template} has no %SCRIPT_COMMANDS% line")
    page = page.replace("%SCRIPT_COMMANDS%\n", "".join(paragraph(u, t) for u, t in listed))
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
