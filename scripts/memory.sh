#!/usr/bin/env bash
# Peak resident memory of FarmRisk at its introduction beside a bare Qt main window of the same
# size, both on the offscreen platform, and their ratio. Each program is started RUNS times
# (default 5), left until its peak has stopped growing for a second, and stopped; the figures are
# the median peak (VmHWM) with the lowest and highest.
#   scripts/memory.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
scripts/setup.sh

build=build-memory
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFARMRISK_TESTS=OFF \
  -DFARMRISK_BENCH=OFF >/dev/null
cmake --build "$build" --target farmrisk -j 4 >/dev/null

# The bare window: a QMainWindow with nothing in it, built with the same compiler and
# optimisation, as large as FarmRisk's main window.
bare_dir="$build/bare-window"
mkdir -p "$bare_dir"
cat >"$bare_dir/bare_window.cpp" <<'CPP'
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(670, 460);
    window.show();
    return QApplication::exec();
}
CPP
if [ ! "$bare_dir/bare_window" -nt "$bare_dir/bare_window.cpp" ]; then
  c++ -std=c++20 -O2 -fPIC "$bare_dir/bare_window.cpp" -o "$bare_dir/bare_window" \
    $(pkg-config --cflags --libs Qt6Widgets)
fi

export QT_QPA_PLATFORM=offscreen
# Prints the peak resident kilobytes of one run of the command, once its peak has held still for
# a second (at most 20 seconds).
peak_kb() {
  "$@" >/dev/null 2>&1 &
  local pid=$! last=-1 now steady=0
  for _ in $(seq 1 200); do
    sleep 0.1
    now=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    if [ "$now" = "$last" ]; then steady=$((steady + 1)); else steady=0; fi
    last=$now
    [ "$steady" -ge 10 ] && break
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$last"
}

# Median, lowest and highest of the runs, in kilobytes.
summary() {
  local cmd=("$@") values=()
  for _ in $(seq 1 "$runs"); do values+=("$(peak_kb "${cmd[@]}")"); done
  printf '%s\n' "${values[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)], v[1], v[NR]}'
}

read -r program program_low program_high < <(summary "$build/farmrisk" "$PWD/data/")
read -r bare bare_low bare_high < <(summary "$bare_dir/bare_window")

mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
echo "Peak resident memory at the introduction (offscreen, median of $runs runs, lowest-highest):"
echo "  farmrisk:          $(mib "$program") MiB ($(mib "$program_low")-$(mib "$program_high"))"
echo "  bare QMainWindow:  $(mib "$bare") MiB ($(mib "$bare_low")-$(mib "$bare_high"))"
awk -v a="$program" -v b="$bare" 'BEGIN {printf "  ratio:             %.2fx\n", a / b}'
