#!/usr/bin/env bash
# The long random-play soak: builds farmrisk-soak in Release with AddressSanitizer and
# UndefinedBehaviorSanitizer, then plays seasons on every core, each process on its own range of
# seeds, checking the invariants after every step. Prints the totals; fails on any crash or any
# broken invariant (the logs stay in build-soak/soak-logs).
#   scripts/soak.sh [SEASONS] [PROCESSES]      default: 10000 seasons on all cores
set -euo pipefail
cd "$(dirname "$0")/.."
seasons=${1:-10000}
jobs=${2:-$(nproc)}

cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=Release -DFARMRISK_SANITIZE=ON \
  -DFARMRISK_GUI=OFF -DFARMRISK_BENCH=OFF > /dev/null
cmake --build build-soak --target farmrisk-soak
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

logs=build-soak/soak-logs
rm -rf "$logs"
mkdir -p "$logs"
per=$(((seasons + jobs - 1) / jobs))
pids=()
for j in $(seq 0 $((jobs - 1))); do
  build-soak/tests/soak/farmrisk-soak --first-seed $((1 + j * 1000000)) --seeds 1 \
    --seasons "$per" > "$logs/$j.out" 2> "$logs/$j.err" &
  pids+=($!)
done
crashed=0
for j in "${!pids[@]}"; do
  status=0
  wait "${pids[$j]}" || status=$?
  # 0: clean, 1: an invariant broke (listed in the log); anything else is a crash.
  if [ "$status" -gt 1 ]; then
    crashed=$((crashed + 1))
    echo "process $j crashed (status $status): $logs/$j.err"
  fi
done
cat "$logs"/*.out | awk '
  /^BROKEN/ { broken++ }
  /^seeds / {
    for (i = 1; i <= NF; i++) {
      if ($i == "seasons") seasons += $(i + 1)
      if ($i == "actions") actions += $(i + 1)
      if ($i == "checks") checks += $(i + 1)
    }
  }
  END { printf "seasons %d, actions %d, invariant checks %d, broken invariants %d\n", seasons, actions, checks, broken }'
echo "crashed processes: $crashed"
! grep -q '^BROKEN' "$logs"/*.out && [ "$crashed" -eq 0 ]
