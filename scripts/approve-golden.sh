#!/usr/bin/env bash
# Re-approves the transcript of one golden case after a deliberate change: plays the script on the
# bundled data and shows the difference before replacing the approved transcript. A whole season
# is tests/golden/NAME.script with NAME.transcript beside it; a short case is tests/golden/NAME.golden,
# the script, a line "=== transcript ===" and the transcript in one file (a new one may hold only
# its script: the approval adds the rest).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: scripts/approve-golden.sh NAME   (tests/golden/NAME.golden or NAME.script)"; exit 2; }
runner=${RUNNER:-build-test/farmrisk-script}
separator='=== transcript ==='
golden=tests/golden/$1.golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -f "$golden" ]; then
  # The script is every line before the separator, the approved transcript every line after it.
  awk -v sep="$separator" '$0 == sep { exit } { print }' "$golden" > "$work/script"
  if grep -qxF -- "$separator" "$golden"; then
    awk -v sep="$separator" 'found { print } $0 == sep { found = 1 }' "$golden" > "$work/approved"
  fi
  script=$work/script
  approved=$work/approved
  target=$golden
elif [ -f "tests/golden/$1.script" ]; then
  script=tests/golden/$1.script
  approved=tests/golden/$1.transcript
  target=$approved
else
  echo "no tests/golden/$1.golden or tests/golden/$1.script" >&2
  exit 2
fi

"$runner" --data data/ "$script" > "$work/fresh"
if [ -f "$approved" ]; then
  if diff -u --label "approved $1" --label "played $1" "$approved" "$work/fresh"; then
    echo "the transcript of $1 has not changed"
    exit 0
  fi
  read -r -p "Approve this transcript? [y/N] " ok
  [ "$ok" = y ] || exit 1
fi
if [ "$target" = "$golden" ]; then
  { cat "$script"; echo "$separator"; cat "$work/fresh"; } > "$work/golden"
  mv "$work/golden" "$golden"
else
  mv "$work/fresh" "$approved"
fi
echo "approved $target"
