#!/usr/bin/env bash
# The screen tour: a PNG of every screen the developer arguments open and of
# every state and view the layout sweep checks (its table, read from
# layout_sweep --list), at the phone widths 320, 390 and 430, text scale 1.0
# and 1.3, light and dark, and an index page (index.html) to look through
# them. Uses the debug build's developer arguments on the offscreen platform;
# writes only into the output folder, which must lie outside the source tree.
# Usage: tools/tour.sh [output folder] [name pattern]   (default: /tmp/tarrowen-tour, every screen)
# The pattern is an extended regular expression on the screen names ("^age3-", "reveal");
# TOUR_WIDTHS and TOUR_SCALES replace the widths and scales ("320 360 390 430", "1.0 1.15 1.3").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-${TMPDIR:-/tmp}/tarrowen-tour}
pattern=${2:-}
bin=$root/build/dev/app/tarrowen
sweep=$root/build/dev/tools/layout_sweep
for b in "$bin" "$sweep"; do
  if [ ! -x "$b" ]; then
    echo "no $b; build it first (cmake --preset dev && cmake --build --preset dev)" >&2
    exit 2
  fi
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
case "$out/" in
  "$root"/*) echo "the tour goes outside the source tree, not into $out" >&2; exit 2 ;;
esac

# name|arguments: every screen the developer arguments can open.
screens=(
  "village|--page=0"
  "work|--page=1"
  "ages|--page=2"
  "last-age|--page=2 --era=9 --built --rich"
  "stalled|--page=1 --stall"
  "welcome-back|--away"
  "news|--news"
  "news-bell|--news=bell"
  "settings|--settings"
  "settings-display|--settings=display"
  "settings-sound|--settings=sound"
  "settings-gameplay|--settings=play"
  "settings-village|--settings=village"
  "settings-help|--settings=help"
  "settings-shop|--settings=shop"
  "achievements|--achievements"
  "villager-sheet|--sheet=0"
  "job-sheet|--page=1 --sheet"
  "credits|--credits"
  "stats|--stats"
  "new-age|--celebrate"
)
# The layout sweep's states: "state/view|arguments", the slash made a dash for a file name.
while IFS= read -r line; do
  screens+=("${line/\//-}")
done < <(QT_QPA_PLATFORM=offscreen "$sweep" --list)
if [ -n "$pattern" ]; then
  kept=()
  for s in "${screens[@]}"; do
    if [[ ${s%%|*} =~ $pattern ]]; then kept+=("$s"); fi
  done
  screens=("${kept[@]}")
fi
read -r -a widths <<<"${TOUR_WIDTHS:-320 390 430}"
read -r -a scales <<<"${TOUR_SCALES:-1.0 1.3}"
themes=(light dark)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
jobs_file=$tmp/jobs
for s in "${screens[@]}"; do
  name=${s%%|*}
  args=${s#*|}
  for w in "${widths[@]}"; do
    for k in "${scales[@]}"; do
      for t in "${themes[@]}"; do
        echo "$name-$w-$k-$t.png --demo $args --width=$w --theme=$t --scale=$k" >>"$jobs_file"
      done
    done
  done
done

export bin out tmp
# shellcheck disable=SC2016
xargs -P "$(nproc)" -L 1 sh -c '
  file=$1; shift
  XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=offscreen \
    "$bin" "$@" --shot="$out/$file" >/dev/null 2>>"$tmp/errors" || echo "failed: $file $*" >&2
' sh <"$jobs_file"

{
  echo '<!doctype html><meta charset="utf-8"><title>Tarrowen screen tour</title>'
  echo '<style>body{font:14px sans-serif;background:#888}h2{margin:24px 8px 4px}'
  echo 'figure{display:inline-block;margin:8px;vertical-align:top}img{width:260px;border:1px solid #333}'
  echo 'figcaption{font-size:12px}</style><h1>Tarrowen screen tour</h1>'
  for s in "${screens[@]}"; do
    name=${s%%|*}
    echo "<h2>$name <small>(${s#*|})</small></h2>"
    for w in "${widths[@]}"; do
      for k in "${scales[@]}"; do
        for t in "${themes[@]}"; do
          f="$name-$w-$k-$t.png"
          [ -f "$out/$f" ] && echo "<figure><a href=\"$f\"><img src=\"$f\" loading=\"lazy\"></a><figcaption>$w px, text $k, $t</figcaption></figure>"
        done
      done
    done
  done
} >"$out/index.html"
count=$(find "$out" -name '*.png' | wc -l)
echo "$count screenshots; open $out/index.html"
