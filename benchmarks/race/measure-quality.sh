#!/usr/bin/env bash
# The race frame at each quality preset (Options: Low, Medium, High), measured interleaved (Low,
# Medium, High, Low, ...) so that a machine shared with other work weighs on every level alike.
# Usage (after a build): benchmarks/race/measure-quality.sh [rounds, default 3] [cores, default 12,13]
# Each run is measure-race.sh (one car, the first track, 800 x 600) pinned to the cores; the table
# gives the median over the rounds of each run's frame median and p99. ZV_SHOTS=folder keeps a
# picture of each level's last run there (<level>.png).
set -euo pipefail
ROUNDS="${1:-3}" CORES="${2:-12,13}"
here="$(cd "$(dirname "$0")" && pwd)"
out=$(mktemp -d /tmp/zv_quality_XXXXXX)
trap 'rm -rf "$out"' EXIT
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
for round in $(seq 1 "$ROUNDS"); do
  for level in Low Medium High; do
    shot=""
    [ -z "${ZV_SHOTS:-}" ] || shot="$ZV_SHOTS/$level.png"
    ZV_QUALITY=$level ZV_SHOT="$shot" taskset -c "$CORES" "$here/measure-race.sh" 0 0 2 >"$out/$level.$round" 2>&1 ||
      echo "round $round, $level: failed ($(tail -n1 "$out/$level.$round"))" >&2
    echo "round $round, $level: $(grep -o 'frame time median.*' "$out/$level.$round" || echo none)"
  done
done
median() { sort -g | awk '{a[NR]=$1} END{if (NR) print (NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2); else print "-"}'; }
echo "cores $CORES, $ROUNDS rounds, medians over the rounds:"
printf '| quality | frame median | frame p99 | start to first race frame |\n|---|---|---|---|\n'
for level in Low Medium High; do
  files=("$out/$level".*)
  med=$(cat "${files[@]}" | sed -n 's/frame time median: \([0-9.]*\) ms.*/\1/p' | median)
  p99=$(cat "${files[@]}" | sed -n 's/frame time median: .* p99: \([0-9.]*\) ms/\1/p' | median)
  load=$(cat "${files[@]}" | sed -n 's/Start to first race frame: \([0-9.]*\) s/\1/p' | median)
  printf '| %s | %s ms | %s ms | %s s |\n' "$level" "$med" "$p99" "$load"
done
