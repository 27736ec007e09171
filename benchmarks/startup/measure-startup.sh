#!/usr/bin/env bash
# Time from process start to the first intro frame, and to the main menu (a key sent as soon as
# the intro shows), median of N runs (default 5) under a private Xvfb.
# Usage: benchmarks/startup/measure-startup.sh [runs]   (after a build)
# ZV_GAME_CORES=12,13 pins the game to those cores; ZV_GAME_DIR=<laid-out game> measures another build.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/tools/desktop/session.sh"
runs="${1:-5}"
work=$(mktemp -d /tmp/zv_startup_XXXXXX)
trap 'zv_session_end; rm -rf "$work"' EXIT
zv_copy_game "${ZV_GAME_DIR:-$here/build/game}" "$work/game" "$here/media/Media/RaceOption/PlayerScript.xml"
zv_start_xvfb

now() { date +%s.%N; }
wait_line() { # file text -> seconds since $start when it appeared
  for _ in $(seq 1 6000); do
    grep -q -F "$2" "$1" 2>/dev/null && { awk -v a="$(now)" -v b="$start" 'BEGIN{printf "%.3f", a-b}'; return 0; }
    sleep 0.01
  done
  return 1
}

intro=(); menu=()
for i in $(seq 1 "$runs"); do
  rm -f "$work/game/Zentravoxel.log"
  start=$(now)
  zv_start_game "$work/game" "$work"
  intro+=("$(wait_line "$work/game/Zentravoxel.log" "Intro first frame")")
  window=$(zv_wait_window Zentravoxel 10)
  xdotool mousemove --window "$window" 20 20 key space
  menu+=("$(wait_line "$work/game/Zentravoxel.log" "Screen entered: MainMenuState")")
  "$here/build/bin/zv_send_close" "$window"
  zv_wait_exit 30
  echo "run $i: intro ${intro[-1]} s, main menu ${menu[-1]} s"
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
echo "median to first intro frame: $(median "${intro[@]}") s"
echo "median to main menu: $(median "${menu[@]}") s"
