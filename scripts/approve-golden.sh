#!/usr/bin/env bash
# Re-approves the transcript of one golden season after a deliberate change: plays the script on
# the bundled data and shows the difference before replacing the approved transcript.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: scripts/approve-golden.sh NAME   (tests/golden/NAME.script)"; exit 2; }
runner=${RUNNER:-build-test/farmrisk-script}
script=tests/golden/$1.script
approved=tests/golden/$1.transcript
fresh=$(mktemp)
"$runner" --data data/ "$script" > "$fresh"
if [ -f "$approved" ]; then
  diff -u "$approved" "$fresh" || true
  read -r -p "Approve this transcript? [y/N] " ok
  [ "$ok" = y ] || { rm -f "$fresh"; exit 1; }
fi
mv "$fresh" "$approved"
echo "approved $approved"
