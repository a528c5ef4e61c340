#!/usr/bin/env bash
# The cost of play under a virtual X display, at a phone's device pixel ratio
# of 3 unless told otherwise: each page of a ten-villager village where
# everyone is busy (the Work page's cards, the Village page's late-age village
# with a visitor and level rises, the Ages page) for some seconds at 30 and at
# 60 fps, then a new game left alone on the Village page. Prints CPU use, peak
# memory and the frame costs the frame clock measured, against the targets, and
# fails when one is missed. Needs Debian's xvfb and the release build of the
# developer programs.
# PLAY_COST=path measures another build of the program (a before and after pair).
# Usage: tools/play_cost.sh [--ratio=3|1] [--pages="work village ages idle"] [--fps="30 60"] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${PLAY_COST:-build/release/tools/play_cost}  # another build's program, to compare
ratio=3
pages="work village ages idle"
rates="30 60"
secs=20
for a in "$@"; do
  case $a in
    --ratio=*) ratio=${a#*=} ;;
    --pages=*) pages=${a#*=} ;;
    --fps=*) rates=${a#*=} ;;
    [0-9]*) secs=$a ;;
    *) echo "unknown argument: $a" >&2; exit 2 ;;
  esac
done
if [ ! -x "$bin" ]; then
  echo "no $bin; build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 2
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
# A screen that holds the phone-shaped window whole at the ratio.
screen="-screen 0 $((480 * ratio))x$((960 * ratio))x24 -nolisten tcp"
echo "ratio $ratio, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
fail=0

# Targets per page and rate: CPU %, median ms, p99 ms, longest ms, peak MB. The
# Village and Ages pages have theirs at 60 fps; at 30 only their memory is held.
targets() {
  case "$1/$2" in
    work/60) echo "20 3 6 16 150" ;;
    work/30) echo "12 99 6 99 150" ;;
    */60) echo "15 99 6 99 150" ;;
    *) echo "99 99 99 99 150" ;;
  esac
}

for page in $pages; do
  if [ "$page" = idle ]; then
    # A new game, untouched, on the Village page it opens on.
    out=$(QT_SCALE_FACTOR=$ratio tools/idle_cost.sh build/release/app/tarrowen "$secs")
    echo "idle village page (a new game), ratio $ratio"
    echo "$out" | sed 's/^/  /'
    echo "$out" | awk '
      /idle CPU/ { cpu = $5 }
      END {
        if (cpu + 0 >= 2) { print "  idle CPU above the 2 % target"; exit 1 }
        print "  targets met"
      }' || fail=1
    continue
  fi
  for fps in $rates; do
    # A fresh data folder each run: nothing of the player's is read or written.
    out=$(XDG_DATA_HOME=$tmp/data-$page-$fps XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$ratio \
      xvfb-run -a -s "$screen" "$bin" --page="$page" --fps="$fps" --seconds="$secs" 2>"$tmp/log")
    echo "$out"
    read -r cpu_t med_t p99_t long_t mem_t <<<"$(targets "$page" "$fps")"
    echo "$out" | awk -v cpu_t="$cpu_t" -v med_t="$med_t" -v p99_t="$p99_t" -v long_t="$long_t" -v mem_t="$mem_t" '
      /CPU:/ { cpu = $2 }
      /peak memory:/ { mem = $3 }
      /frame cost:/ { med = $4; p99 = $7; longest = $10 }
      END {
        bad = 0
        if (cpu + 0 >= cpu_t) { printf "  CPU above the %s %% target\n", cpu_t; bad = 1 }
        if (med + 0 >= med_t) { printf "  median frame above the %s ms target\n", med_t; bad = 1 }
        if (p99 + 0 >= p99_t) { printf "  p99 frame above the %s ms target\n", p99_t; bad = 1 }
        if (longest + 0 >= long_t) { printf "  longest frame above the %s ms target\n", long_t; bad = 1 }
        if (mem + 0 >= mem_t) { printf "  peak memory above the %s MB target\n", mem_t; bad = 1 }
        if (!bad) print "  targets met"
        exit bad
      }' || fail=1
  done
done
exit $fail
