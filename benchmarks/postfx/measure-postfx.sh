#!/usr/bin/env bash
# Frame time of the post-processing test scene at 800 x 600 under a private Xvfb, with each
# effect off and on: the median of the scene's own per-run medians (300 frames after a 2 s
# warm-up each), over N runs per set-up (default 3). Shadows are on in every set-up, as in a race.
#   plain       the scene, no effect switched on (as the menus)
#   race, off   the race's switches with HDR and depth of field false in the settings
#               (the depth-of-field manager exists, its compositor is disabled)
#   HDR         HDR true, depth of field false
#   DoF         depth of field true, HDR false
#   both        both true (the shipped settings)
# Usage: benchmarks/postfx/measure-postfx.sh [runs]   (after a build; ZV_GAME_DIR picks the game
# directory, default build/game; LP_NUM_THREADS is passed on to llvmpipe)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/tools/desktop/session.sh"
runs="${1:-3}"
game_dir="${ZV_GAME_DIR:-$here/build/game}"
work=$(mktemp -d /tmp/zv_postfx_bench_XXXXXX)
trap 'zv_session_end; rm -rf "$work"' EXIT
mkdir -p "$work/game"
cp -al "$game_dir/Media" "$work/game/Media"
cp "$game_dir/Zentravoxel" "$work/game/"
rm -f "$work/game/Media/RaceOption/PlayerScript.xml"
sed -e 's|<Width>[0-9]*</Width>|<Width>800</Width>|' -e 's|<Height>[0-9]*</Height>|<Height>600</Height>|' \
  -e 's|<VSync>Yes</VSync>|<VSync>No</VSync>|' \
  "$here/media/Media/RaceOption/PlayerScript.xml" >"$work/game/Media/RaceOption/PlayerScript.xml"
zv_start_xvfb

# settings for HDR and depth of field: true/false true/false
settings() {
  sed -e "s|<RenderSetting_UseHDR type=\"bool\" value=\"[a-z]*\" />|<RenderSetting_UseHDR type=\"bool\" value=\"$1\" />|" \
    -e "s|<RenderSetting_UseDOF type=\"bool\" value=\"[a-z]*\" />|<RenderSetting_UseDOF type=\"bool\" value=\"$2\" />|" \
    "$game_dir/Zentravoxel.cfg" >"$work/game/Zentravoxel.cfg"
}

# One run with scene mode $1; prints the logged median in milliseconds.
run_once() {
  local log="$work/game/Zentravoxel.log" window
  rm -f "$log"
  ZV_POSTFX_SCENE="$1" zv_start_game "$work/game" "$work"
  zv_wait_text "$log" "PostFx frame times:" 120 >/dev/null || { echo "no frame times" >&2; return 1; }
  grep -o "median [0-9.]* ms" "$log" | awk '{print $2}'
  window=$(zv_wait_window Zentravoxel 10)
  xdotool mousemove --window "$window" 20 20 key Escape
  zv_wait_exit 30
}

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }

measure() { # label mode hdr dof
  local label="$1" times=()
  settings "$3" "$4"
  for _ in $(seq 1 "$runs"); do times+=("$(run_once "$2")"); done
  printf '%-10s median frame time %6.2f ms   (runs: %s)\n' "$label" "$(median "${times[@]}")" "${times[*]}"
}

echo "800 x 600, llvmpipe threads: ${LP_NUM_THREADS:-default}, $runs runs each"
measure "plain" 1 true true
measure "race, off" race false false
measure "HDR" race true false
measure "DoF" race false true
measure "both" race true true
