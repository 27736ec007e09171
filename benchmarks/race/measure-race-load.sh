#!/usr/bin/env bash
# Race load at 800 x 600 under a private Xvfb: the time from the click on Start in the garage to
# the race's first frame drawn, for a first race and for a second one on the same track (after
# leaving the first through Escape), with the game's own steps of loading from its log, and the
# peak resident memory.
# Usage (after a build): benchmarks/race/measure-race-load.sh [opponents 0..4]
# ZV_GAME_CORES=12,13 pins the game to those cores (Xvfb and the clicks run where they are);
# ZV_GAME_DIR=<laid-out game> measures another build.
OPPONENTS="${1:-0}"
set --
source "$(dirname "$0")/../race_session.sh" "${ZV_GAME_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build/game}" \
  measure-race-load
now() { date +%s.%N; }
# Clicks Start and prints the seconds until the race's first frame is drawn: until the second
# race frame's line is in the frame file (a frame's line is written before it is drawn).
start_and_time() {
  xdotool mousemove --window "$WINDOW" $((894 * 800 / 1024)) $((704 * 600 / 768))
  sleep 0.3
  xdotool mousemove_relative 1 1
  sleep 0.3
  local clicked before
  before=$(wc -l <"$ZV_WORK/frames.txt")
  clicked=$(now)
  xdotool click 1
  for _ in $(seq 1 6000); do
    [ "$(tail -n +$((before + 1)) "$ZV_WORK/frames.txt" | grep -c '^SinglePlayerPlayState ')" -ge 2 ] && break
    sleep 0.005
  done
  awk -v a="$(now)" -v b="$clicked" 'BEGIN{printf "%.3f", a-b}'
}
leave_race() {
  zv_wait_count "$(LOG)" "Race countdown started" "$1" 60 || fail "no race"
  sleep 1
  zv_key "$WINDOW" Escape
  sleep 1
  zv_click "$WINDOW" 418 443
  zv_wait_count "$(LOG)" "Screen entered: MainMenuState" "$(($1 + 1))" 20 || fail "no main menu after the race"
  sleep 1
}

to_race_setup
to_garage 0 1 "$OPPONENTS"
first=$(start_and_time 1)
leave_race 1
to_garage 0 1 "$OPPONENTS"
second=$(start_and_time 2)
zv_wait_count "$(LOG)" "Race countdown started" 2 60 || fail "no second race"
rss=$(awk '/VmHWM/{print $2}' "/proc/$ZV_GAME_PID/status")
echo "first race: Start to first race frame drawn: $first s"
echo "second race: Start to first race frame drawn: $second s"
grep -o 'Race first frame drawn.*' "$(LOG)" | sed 's/^/  game: /' || true # an older build does not log it
echo "peak resident memory: $((rss / 1024)) MiB"
