#!/usr/bin/env python3
"""Writes the FarmRisk market data set into data/.

    python3 tools/build_data.py [--sources DIR] [--out DIR] [--quiet]

Reads the public source files in ../shared/market-sources (relative to the repository root;
see PROVENANCE.md there) and writes one file per futures contract month, one per market report
issue, the historical summaries, the help text frhelp5.ans and README.md. The same sources
always give byte-identical files. Only the Python standard library is used.

When writing into the repository's own data/ directory the builder also writes the number of files
it made into core/installed_count.h, the count the program's installation check expects.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from frdata import output  # noqa: E402


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", default=os.path.join(ROOT, "..", "shared", "market-sources"),
                        help="public source files (default: ../shared/market-sources)")
    parser.add_argument("--out", default=os.path.join(ROOT, "data"),
                        help="folder to write the data set into (default: data/ of the repository)")
    parser.add_argument("--quiet", action="store_true", help="print only the file count")
    args = parser.parse_args(argv)

    sources = os.path.normpath(args.sources)
    out = os.path.normpath(args.out)
    if not os.path.isfile(os.path.join(sources, "PROVENANCE.md")):
        sys.stderr.write("market sources not found in %s\n" % sources)
        return 2
    log = (lambda *a: None) if args.quiet else print
    count = output.build(sources, out, log)
    if os.path.realpath(out) == os.path.realpath(os.path.join(ROOT, "data")):
        output.write_count_header(os.path.join(ROOT, "core", "installed_count.h"), count)
    print("%d files in %s" % (count, out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
