#!/usr/bin/env bash
# Frame time of a single-player race (track 1, the first car, standing on the grid) at 800 x 600
# under a private Xvfb, with HDR and depth of field each off and on in the settings. The frame
# times come from Mesa's own frame-time counter (GALLIUM_HUD dump, one value per frame); the
# median is taken over 10 s of racing after the race has been on screen 10 s. Reaching the race
# clicks through the menus at the places the layouts give, so a changed layout needs the places
# here changed too.
# Usage: benchmarks/postfx/measure-postfx-race.sh [runs]   (after a build; ZV_GAME_DIR picks the
# game directory, default build/game; LP_NUM_THREADS is passed on to llvmpipe)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/tools/desktop/session.sh"
runs="${1:-3}"
game_dir="${ZV_GAME_DIR:-$here/build/game}"
work=$(mktemp -d /tmp/zv_postfx_race_XXXXXX)
trap 'zv_session_end; rm -rf "$work"' EXIT
mkdir -p "$work/game" "$work/hud"
cp -al "$game_dir/Media" "$work/game/Media"
cp "$game_dir/Zentravoxel" "$work/game/"
rm -f "$work/game/Media/RaceOption/PlayerScript.xml"
# A named player at 800 x 600 without vsync: no name prompt, nothing waits for the screen.
sed -e 's|<Width>[0-9]*</Width>|<Width>800</Width>|' -e 's|<Height>[0-9]*</Height>|<Height>600</Height>|' \
  -e 's|<VSync>Yes</VSync>|<VSync>No</VSync>|' -e 's|Name="Player"|Name="Bench"|' \
  "$here/media/Media/RaceOption/PlayerScript.xml" >"$work/game/Media/RaceOption/PlayerScript.xml"
zv_start_xvfb

settings() { # HDR and depth of field: true/false true/false
  sed -e "s|<RenderSetting_UseHDR type=\"bool\" value=\"[a-z]*\" />|<RenderSetting_UseHDR type=\"bool\" value=\"$1\" />|" \
    -e "s|<RenderSetting_UseDOF type=\"bool\" value=\"[a-z]*\" />|<RenderSetting_UseDOF type=\"bool\" value=\"$2\" />|" \
    "$game_dir/Zentravoxel.cfg" >"$work/game/Zentravoxel.cfg"
}

# One race; prints the median frame time in milliseconds.
run_once() {
  local log="$work/game/Zentravoxel.log" dump window first last
  rm -f "$log" "$work/hud/"*
  dump="$work/hud/frametime_(ms)"
  GALLIUM_HUD=frametime GALLIUM_HUD_DUMP_DIR="$work/hud" zv_start_game "$work/game" "$work"
  zv_wait_text "$log" "Intro first frame" 120 >/dev/null
  window=$(zv_wait_window Zentravoxel 10)
  at() { zv_click "$window" "$(awk -v f="$1" 'BEGIN{printf "%d", f * 800}')" "$(awk -v f="$2" 'BEGIN{printf "%d", f * 600}')"; }
  zv_key "$window" space
  zv_wait_text "$log" "Screen entered: MainMenuState" 30 >/dev/null
  sleep 2
  at 0.156 0.3767 # Single Player
  zv_wait_text "$log" "Screen entered: ChooseMapState" 30 >/dev/null
  sleep 1
  at 0.8725 0.8725 # Next
  zv_wait_text "$log" "Screen entered: MapSettingState" 30 >/dev/null
  sleep 1
  at 0.8725 0.8725 # Next
  zv_wait_text "$log" "Screen entered: ChooseCarState" 30 >/dev/null
  sleep 3
  at 0.874 0.917 # Start
  zv_wait_text "$log" "Screen entered: SinglePlayerPlayState" 60 >/dev/null
  sleep 10
  first=$(wc -l <"$dump")
  sleep 10
  last=$(wc -l <"$dump")
  sed -n "$((first + 1)),${last}p" "$dump" | sort -g | awk '{a[NR]=$1} END{printf "%.2f\n", a[int((NR+1)/2)]}'
  "$(dirname "$game_dir")/bin/zv_send_close" "$window" 2>/dev/null || kill "$ZV_GAME_PID"
  zv_wait_exit 30
}

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }

measure() { # label hdr dof
  local label="$1" times=()
  settings "$2" "$3"
  for _ in $(seq 1 "$runs"); do times+=("$(run_once)"); done
  printf '%-14s median frame time %6.2f ms   (runs: %s)\n' "$label" "$(median "${times[@]}")" "${times[*]}"
}

echo "race at 800 x 600, llvmpipe threads: ${LP_NUM_THREADS:-default}, $runs runs each"
measure "both off" false false
measure "HDR on" true false
measure "DoF on" false true
measure "both on" true true
