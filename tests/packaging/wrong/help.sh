#!/bin/sh
# The --help of a program the page below has fallen behind.
cat <<'HELP'
usage: tool [--data DIRECTORY] [--fast] SCRIPT
Commands:
  sow CROP
      sows a field
  reap FIELD
      reaps a field
HELP
