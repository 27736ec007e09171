#!/usr/bin/env bash
# Race frame time of two built trees measured at the same time, one on each of two core sets of
# the same size, the sets swapped every round: the machine's drift (a shared VM's speed changes by
# a third within minutes) then falls on both alike, and each round's ratio is a fair comparison.
# Usage: benchmarks/race/compare-frames-paired.sh TREE_A TREE_B [rounds (4)]
#   ZV_PAIR_CORES="10,11 12,13" (two core sets of one size). Mesa's llvmpipe takes as many
#   threads as the game has cores.
set -euo pipefail
unset LP_NUM_THREADS
here="$(cd "$(dirname "$0")/../.." && pwd)"
A="$1" B="$2" ROUNDS="${3:-4}"
read -r X Y <<<"${ZV_PAIR_CORES:-10,11 12,13}"
work=$(mktemp -d /tmp/zv_paired_XXXXXX)
median() { sed -n 's/^frame time median: \([0-9.]*\) ms.*/\1/p' "$1"; }
for round in $(seq 1 "$ROUNDS"); do
  if [ $((round % 2)) = 1 ]; then ca=$X cb=$Y; else ca=$Y cb=$X; fi
  ZV_GAME_DIR="$A/build/game" ZV_GAME_CORES="$ca" "$here/benchmarks/race/measure-race.sh" >"$work/a$round" 2>&1 &
  ZV_GAME_DIR="$B/build/game" ZV_GAME_CORES="$cb" "$here/benchmarks/race/measure-race.sh" >"$work/b$round" 2>&1 &
  wait
  a=$(median "$work/a$round") b=$(median "$work/b$round")
  awk -v r="$round" -v a="$a" -v b="$b" -v ca="$ca" -v cb="$cb" \
    'BEGIN{printf "round %d: A %.1f ms (cores %s), B %.1f ms (cores %s), B/A %.3f\n", r, a, ca, b, cb, b/a}' |
    tee -a "$work/ratios"
done
awk '{print $NF}' "$work/ratios" | sort -g | awk '{v[NR]=$1} END{printf "median B/A over %d rounds: %.3f\n", NR, (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
rm -rf "$work"
