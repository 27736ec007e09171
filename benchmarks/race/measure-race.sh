#!/usr/bin/env bash
# Race figures at 800 x 600 under a private Xvfb: time from Start in the garage to the first race
# frame, frame time (median, 99th percentile) and game logic per frame during 30 s of a bot-driven
# race, and the game's resident memory then. Usage (after a build):
#   benchmarks/race/measure-race.sh [opponents 0..4] [weather 0 Sunny, 1 Rainy, 2 Foggy, 3 Night]
#     [laps 1 or 2] [a ghost file of the first track over those laps, raced against]
# ZV_TRACK_PAGES=n races the track n pages on in the selection (0: the first); ZV_GAME_DIR picks the
# laid-out game (default build/game); ZV_SETTINGS="RenderSetting_UseDOF=false ..." overrides
# settings file switches for the run.
OPPONENTS="${1:-0}" WEATHER="${2:-0}" LAPS="${3:-2}" GHOST_FILE="${4:-}"
set --
source "$(dirname "$0")/../race_session.sh" "${ZV_GAME_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build/game}" measure-race
source "$(dirname "$0")/settings_override.sh"
override_settings "$ZV_GAME/Zentravoxel.cfg" "${ZV_SETTINGS:-}"
if [ -n "$GHOST_FILE" ]; then
  mkdir -p "$ZV_GAME/Media/RaceOption/Ghosts"
  cp "$GHOST_FILE" "$ZV_GAME/Media/RaceOption/Ghosts/1_1002_$LAPS.zvghost"
fi

to_race_setup
to_garage "${ZV_TRACK_PAGES:-0}" "$LAPS" "$OPPONENTS" "" "$WEATHER"
clicked=$(date +%s.%N)
zv_click "$WINDOW" 894 704
for _ in $(seq 1 3000); do grep -q '^SinglePlayerPlayState ' "$ZV_WORK/frames.txt" && break; sleep 0.01; done
first=$(date +%s.%N)
zv_wait_text "$(LOG)" "Race countdown started" 60 || fail "no race"
sleep 5 # the countdown
from=$(wc -l <"$ZV_WORK/frames.txt")
sleep 30
rss=$(awk '/VmRSS/{print $2}' "/proc/$ZV_GAME_PID/status")
# ZV_SHOT=file keeps a picture of the race at the end of the measurement.
[ -z "${ZV_SHOT:-}" ] || import -window "$WINDOW" "$ZV_SHOT"
to=$(wc -l <"$ZV_WORK/frames.txt")
sed -n "$((from + 1)),${to}p" "$ZV_WORK/frames.txt" | grep '^SinglePlayerPlayState ' >"$ZV_WORK/race.txt"
pick() { sort -g | awk -v q="$1" '{a[NR]=$1} END{i=int(q*NR); if(i<1)i=1; print a[i]}'; }
echo "$(grep -o 'Race opponents: .*' "$(LOG)")"
echo "$(grep -o 'Ghost: .*' "$(LOG)" | head -1)"
echo "$(grep -o 'Graphics quality: .*' "$(LOG)" | tail -1)"
echo "frames measured: $(wc -l <"$ZV_WORK/race.txt")"
awk -v a="$first" -v b="$clicked" 'BEGIN{printf "Start to first race frame: %.2f s\n", a-b}'
echo "frame time median: $(awk '{print $2}' "$ZV_WORK/race.txt" | pick 0.5) ms, p99: $(awk '{print $2}' "$ZV_WORK/race.txt" | pick 0.99) ms"
echo "game logic per frame median: $(awk '{print $3}' "$ZV_WORK/race.txt" | pick 0.5) ms, p99: $(awk '{print $3}' "$ZV_WORK/race.txt" | pick 0.99) ms"
echo "resident memory in the race: $((rss / 1024)) MiB"
