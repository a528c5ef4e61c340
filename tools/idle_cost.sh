#!/usr/bin/env bash
# Runs the game untouched under a virtual X display for 20 s and prints its
# CPU use (percent of one core) and peak memory. Needs Debian's xvfb package;
# installs nothing itself. Usage: tools/idle_cost.sh [path/to/tarrowen] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-}
if [ -z "$bin" ]; then
  for b in build/release/app/tarrowen build/dev/app/tarrowen build/ci/app/tarrowen; do
    if [ -x "$b" ]; then bin=$b; break; fi
  done
fi
secs=${2:-20}
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "no game program found; build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 2
fi
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install xvfb" >&2; exit 2; }

tmp=$(mktemp -d)
display=:$((90 + RANDOM % 100))
# A screen that holds the phone-shaped window whole at the scale factor given.
ratio=${QT_SCALE_FACTOR:-1}
ratio=${ratio%.*}
Xvfb "$display" -screen 0 $((480 * ratio))x$((960 * ratio))x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
sleep 1

# A fresh data folder: the run never touches the player's saves.
mkdir -m 700 "$tmp/run"
DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run \
  "$bin" >"$tmp/game.log" 2>&1 &
game=$!

tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
sleep 5  # start-up and the splash are not the idle cost
t0=$(cpu_ticks)
s0=$(date +%s.%N)
sleep $((secs - 5))
t1=$(cpu_ticks)
s1=$(date +%s.%N)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
total=$(cpu_ticks)

awk -v a="$t0" -v b="$t1" -v s0="$s0" -v s1="$s1" -v hz="$tick" -v peak="$peak" -v total="$total" -v secs="$secs" 'BEGIN {
  idle = (b - a) / hz / (s1 - s0) * 100
  printf "idle CPU (after start-up): %.2f %% of one core\n", idle
  printf "CPU over the whole %d s run: %.2f %% of one core\n", secs, total / hz / secs * 100
  printf "peak memory (VmHWM): %.1f MB\n", peak / 1024
}'
