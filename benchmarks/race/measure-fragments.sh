#!/usr/bin/env bash
# What a race frame costs the renderer at 800 x 600 under a private Xvfb: draw calls, triangles,
# fragments shaded and samples that passed the depth test per frame (the GL counters preloaded
# under the game, build/benchmarks/race/libzv_gl_counters.so), medians over 15 s of a bot-driven
# race on the first track after the countdown. The window has 480 000 pixels; fragments / 480 000
# is the frame's overdraw including every off-screen pass (shadow map, reflection, post effects).
# Usage (after a build): benchmarks/race/measure-fragments.sh [seconds, default 15]
# ZV_SETTINGS="RenderSetting_UseDOF=false ..." overrides settings file switches for the run;
# ZV_GAME_DIR picks the laid-out game (default build/game), ZV_GL_COUNTERS_LIB the counters.
source "$(dirname "$0")/counted_race.sh"
counted_race measure-fragments "${1:-15}" ZV_GL_COUNTERS
median() { sort -g | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
mean() { awk -v c="$1" '{s+=$c} END{printf "%.0f", s/NR}' "$ZV_WORK/race-gl.txt"; }
column() { awk -v c="$1" '{print $c}' "$ZV_WORK/race-gl.txt" | median; }
fragments=$(column 3)
samples=$(column 4)
echo "settings: ${ZV_SETTINGS:-as shipped}; race frames counted: $(wc -l <"$ZV_WORK/race-gl.txt")"
echo "draw calls per frame median: $(column 1), mean: $(mean 1)"
echo "triangles per frame median: $(column 2), mean: $(mean 2)"
echo "fragments shaded per frame mean: $(mean 3)"
awk -v f="$fragments" -v s="$samples" 'BEGIN{
  printf "fragments shaded per frame median: %.2f M (%.1f x the window)\n", f / 1e6, f / 480000
  printf "samples passed per frame median: %.2f M (%.1f x the window)\n", s / 1e6, s / 480000 }'
