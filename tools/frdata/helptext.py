"""The student guide shown by Help, Contents: frhelp5.txt next to this file, checked and copied."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def help_text():
    with open(os.path.join(HERE, "frhelp5.txt"), encoding="ascii") as f:
        text = f.read()
    for n, line in enumerate(text.splitlines(), 1):
        if len(line) > 76:
            raise ValueError("frhelp5.txt line %d is %d characters long" % (n, len(line)))
    return text
