#!/usr/bin/env bash
# Frame time of the demonstration race (track 1, the demo driver at the wheel) at 800 x 600 under
# a private Xvfb, with HDR and depth of field each off and on in the settings: the median of the
# race's frames (ZV_FRAME_STATS) over 20 s after the countdown, over N races per set-up (default 3).
# Shadows stay as the settings ship them (on). With depth of field off the race still makes the
# depth-of-field manager, so its depth pass is part of every figure.
# Usage: benchmarks/postfx/measure-postfx-race.sh [runs]   (after a build; ZV_GAME_DIR picks the
# game directory, default build/game; LP_NUM_THREADS is passed on to llvmpipe)
runs="${1:-3}"
game_dir="${ZV_GAME_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build/game}"
source "$(dirname "$0")/../race_session.sh" "$game_dir" measure-postfx-race

settings() { # HDR and depth of field: true/false true/false
  sed -e "s|<RenderSetting_UseHDR type=\"bool\" value=\"[a-z]*\" />|<RenderSetting_UseHDR type=\"bool\" value=\"$1\" />|" \
    -e "s|<RenderSetting_UseDOF type=\"bool\" value=\"[a-z]*\" />|<RenderSetting_UseDOF type=\"bool\" value=\"$2\" />|" \
    "$game_dir/Zentravoxel.cfg" >"$ZV_GAME/Zentravoxel.cfg"
}

# One race; prints the median race frame time in milliseconds.
run_once() {
  local from to
  rm -f "$ZV_WORK/frames.txt"
  to_main_menu >&2
  to_garage 0 2 >&2
  start_race >&2
  sleep 5 # the countdown
  from=$(wc -l <"$ZV_WORK/frames.txt")
  sleep 20
  to=$(wc -l <"$ZV_WORK/frames.txt")
  sed -n "$((from + 1)),${to}p" "$ZV_WORK/frames.txt" | awk '$1 == "SinglePlayerPlayState" {print $2}' |
    sort -g | awk '{a[NR]=$1} END{printf "%.2f\n", a[int((NR+1)/2)]}'
  kill "$ZV_GAME_PID" 2>/dev/null || true
  zv_wait_exit 30
}

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }

measure() { # label hdr dof
  local label="$1" times=()
  settings "$2" "$3"
  for _ in $(seq 1 "$runs"); do times+=("$(run_once)"); done
  printf '%-9s median frame time %6.2f ms   (races: %s)\n' "$label" "$(median "${times[@]}")" "${times[*]}"
}

echo "demonstration race at 800 x 600, llvmpipe threads: ${LP_NUM_THREADS:-default}, $runs races each"
measure "both off" false false
measure "HDR on" true false
measure "DoF on" false true
measure "both on" true true
