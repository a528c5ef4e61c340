#!/usr/bin/env bash
# The cost of play under a virtual X display: the Work page of a ten-villager
# village, everyone busy, for 20 s at 30 fps and again at 60 fps. Prints CPU
# use, peak memory and the frame costs the frame clock measured, against the
# targets. Needs Debian's xvfb and the release build of the developer programs.
# Usage: tools/play_cost.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/tools/play_cost
secs=${1:-20}
if [ ! -x "$bin" ]; then
  echo "no $bin; build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 2
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
fail=0
for fps in 30 60; do
  # A fresh data folder each run: nothing of the player's is read or written.
  out=$(XDG_DATA_HOME=$tmp/data$fps XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$bin" --fps=$fps --seconds="$secs" 2>"$tmp/log$fps")
  echo "$out"
  cpu_target=$([ "$fps" = 30 ] && echo 25 || echo 45)
  echo "$out" | awk -v target="$cpu_target" '
    /CPU:/ { cpu = $2 }
    /peak memory:/ { mem = $3 }
    /frame cost:/ { p99 = $7 }
    END {
      bad = 0
      if (cpu + 0 >= target) { printf "  CPU above the %d %% target\n", target; bad = 1 }
      if (mem + 0 >= 200) { print "  peak memory above the 200 MB target"; bad = 1 }
      if (p99 + 0 >= 16) { print "  p99 frame above the 16 ms target"; bad = 1 }
      if (!bad) print "  targets met"
      exit bad
    }' || fail=1
done
exit $fail
