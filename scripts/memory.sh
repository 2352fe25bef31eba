#!/usr/bin/env bash
# Peak resident memory of FarmRisk beside a bare Qt main window of the same size under the same
# platform plugin, and their ratio (with, for reference, the same window showing a menu bar and a
# paragraph of text): at the introduction on the offscreen platform, then after DAYS
# trading days of a season (default 60) played on an X server (Xvfb on display :76, or
# :$MEMORY_DISPLAY, with openbox)
# by keys sent with xdotool, beside the bare window on that server. Each program is started RUNS
# times (default 5), left until its peak has stopped growing for a second, and stopped; the
# figures are the median peak (VmHWM) with the lowest and highest.
# With --by-mapping, each figure is followed by where the difference lies: the resident kilobytes
# of each mapping (a library, a font file, the heap, other anonymous memory) in the last run of
# FarmRisk beside the last run of the bare window, largest differences first.
#   scripts/memory.sh [RUNS] [DAYS] [--by-mapping]
set -euo pipefail
cd "$(dirname "$0")/.."
by_mapping=0
positional=()
for arg in "$@"; do
  if [ "$arg" = "--by-mapping" ]; then by_mapping=1; else positional+=("$arg"); fi
done
runs=${positional[0]:-5}
days=${positional[1]:-60}
snapshots=$(mktemp -d)
trap 'rm -rf "$snapshots"' EXIT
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
# For reference, the same window showing what every window of FarmRisk shows: a menu bar and a
# paragraph of text. Text brings fontconfig, FreeType, HarfBuzz and the font files, and Qt's
# menu and text layout code, none of which the bare window loads; this is the floor of any program
# that shows words.
cat >"$bare_dir/text_window.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"&File", "&Actions", "&Summaries", "&Reports", "&Help"})
        window.menuBar()->addMenu(title);
    auto* text = new QLabel(
        "This simulation allows you to become familiar with applying various risk-management "
        "strategies to alternative farming enterprises.");
    text->setWordWrap(true);
    window.setCentralWidget(text);
    window.resize(670, 460);
    window.show();
    return QApplication::exec();
}
CPP
for reference in bare_window text_window; do
  if [ ! "$bare_dir/$reference" -nt "$bare_dir/$reference.cpp" ]; then
    c++ -std=c++20 -O2 -fPIC "$bare_dir/$reference.cpp" -o "$bare_dir/$reference" \
      $(pkg-config --cflags --libs Qt6Widgets)
  fi
done

# Resident kilobytes of each mapping of the process, by name, into the file.
mapping_rss() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "") ? "[anonymous]" : $6 }
       /^Rss:/ { rss[name] += $2 }
       END { for (n in rss) printf "%d %s\n", rss[n], n }' "/proc/$1/smaps" >"$2" 2>/dev/null || true
}

# Prints the peak resident kilobytes of the process, once its peak has held still for a second
# (at most 20 seconds), and stops it; its mappings are kept in $snapshots/$2 when a name is given.
settled_peak_kb() {
  local pid=$1 snapshot=${2:-} last=-1 now steady=0
  for _ in $(seq 1 200); do
    sleep 0.1
    now=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    if [ "$now" = "$last" ]; then steady=$((steady + 1)); else steady=0; fi
    last=$now
    [ "$steady" -ge 10 ] && break
  done
  [ -n "$snapshot" ] && mapping_rss "$pid" "$snapshots/$snapshot"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$last"
}

# One run of the command, as it starts; its mappings are kept under the name given first.
peak_kb() {
  local snapshot=$1
  shift
  "$@" >/dev/null 2>&1 &
  settled_peak_kb $! "$snapshot"
}

# One run of FarmRisk on the X server: the introduction continued, a login with the code word of
# the corn season of 1985, then Next Day (Alt+N) whenever the main window is the active one and
# Return for every message and question a day brings, until DAYS days have been asked for. A home
# of its own for each run, so no unfinished season is offered for resume.
season_peak_kb() {
  local home pid main
  home=$(mktemp -d)
  HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home \
    FARMRISK_REVEAL_MS=0 "$build/farmrisk" "$PWD/data/" >/dev/null 2>&1 &
  pid=$!
  main=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^FarmRisk$' | head -1)
  if [ -z "$main" ]; then
    echo "memory.sh: the main window did not show" >&2
    kill "$pid" 2>/dev/null || true
    rm -rf "$home"
    return 1
  fi
  sleep 1
  xdotool key alt+c
  timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Login$' >/dev/null
  sleep 0.3
  xdotool key alt+f
  xdotool type kernel
  xdotool key alt+l
  xdotool type 7853
  xdotool key Return
  sleep 1
  local asked=0 steps=0
  while [ "$asked" -lt "$days" ] && [ "$steps" -lt $((days * 20)) ]; do
    if [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; then
      xdotool key alt+n
      asked=$((asked + 1))
    else
      xdotool key Return
    fi
    steps=$((steps + 1))
    sleep 0.2
  done
  settled_peak_kb "$pid" season
  rm -rf "$home"
}

# Median, lowest and highest of the runs, in kilobytes.
summary() {
  local cmd=("$@") values=()
  local value
  for _ in $(seq 1 "$runs"); do
    value=$("${cmd[@]}") || return 1
    values+=("$value")
  done
  printf '%s\n' "${values[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)], v[1], v[NR]}'
}

mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
report() {
  local title=$1 program=$2 program_low=$3 program_high=$4 bare=$5 bare_low=$6 bare_high=$7
  local text=$8 text_low=$9 text_high=${10}
  echo "$title (median of $runs runs, lowest-highest):"
  echo "  farmrisk:          $(mib "$program") MiB ($(mib "$program_low")-$(mib "$program_high"))"
  echo "  bare QMainWindow:  $(mib "$bare") MiB ($(mib "$bare_low")-$(mib "$bare_high"))"
  awk -v a="$program" -v b="$bare" 'BEGIN {printf "  ratio:             %.2fx\n", a / b}'
  echo "  for reference, a QMainWindow with a menu bar and a paragraph of text:"
  echo "                     $(mib "$text") MiB ($(mib "$text_low")-$(mib "$text_high")), $(awk \
    -v a="$text" -v b="$bare" 'BEGIN {printf "%.2fx", a / b}') the bare window; farmrisk is $(awk \
    -v a="$program" -v b="$text" 'BEGIN {printf "%.2fx", a / b}') of it"
}

# Where FarmRisk's resident memory differs from the bare window's, by mapping.
by_mapping() {
  [ "$by_mapping" = 1 ] || return 0
  echo "  by mapping (kB: farmrisk, bare window, difference), last runs:"
  awk 'FNR == NR { a[$2] = $1; next } { b[$2] = $1 }
       END {
         for (k in a) all[k] = 1
         for (k in b) all[k] = 1
         for (k in all) {
           d = a[k] - b[k]
           if (d >= 32 || d <= -32) {
             n = k; sub(/.*\//, "", n)
             printf "%8d %8d %8d  %s\n", a[k], b[k], d, n
           }
         }
       }' "$snapshots/$1" "$snapshots/$2" | sort -k3,3nr
}

export QT_QPA_PLATFORM=offscreen
read -r program program_low program_high < <(summary peak_kb intro "$build/farmrisk" "$PWD/data/")
read -r bare bare_low bare_high < <(summary peak_kb bare-offscreen "$bare_dir/bare_window")
read -r text text_low text_high < <(summary peak_kb text-offscreen "$bare_dir/text_window")
report "Peak resident memory at the introduction (offscreen)" "$program" "$program_low" \
  "$program_high" "$bare" "$bare_low" "$bare_high" "$text" "$text_low" "$text_high"
by_mapping intro bare-offscreen

# The X server and its window manager, for the rest.
display=":${MEMORY_DISPLAY:-76}"
export QT_QPA_PLATFORM=xcb DISPLAY=$display
if xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "memory.sh: display $display is in use (another measure running? MEMORY_DISPLAY=N takes :N)" >&2
  exit 1
fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$snapshots"' EXIT
for _ in $(seq 1 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
openbox >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" "$server" 2>/dev/null || true; rm -rf "$snapshots"' EXIT
sleep 0.5
read -r program program_low program_high < <(summary season_peak_kb)
read -r bare bare_low bare_high < <(summary peak_kb bare-xcb "$bare_dir/bare_window")
read -r text text_low text_high < <(summary peak_kb text-xcb "$bare_dir/text_window")
report "Peak resident memory after $days days of a season (xcb)" "$program" "$program_low" \
  "$program_high" "$bare" "$bare_low" "$bare_high" "$text" "$text_low" "$text_high"
by_mapping season bare-xcb
