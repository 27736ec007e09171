#!/usr/bin/env bash
# A short demonstration on a private X server: boot, intro, a key, the main menu.
# Screenshots land in <game dir>/Media/ScreenShot. Usage: run-demo.sh <game dir>
set -euo pipefail
game_dir="$1"
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/tools/desktop/session.sh"
trap zv_session_end EXIT
trap 'exit 143' INT TERM

shots="$game_dir/Media/ScreenShot"
mkdir -p "$shots"
zv_start_xvfb
echo "Demonstration on private display $DISPLAY"
rm -f "$game_dir/Zentravoxel.log"
zv_start_game "$game_dir" "$game_dir"
zv_wait_text "$game_dir/Zentravoxel.log" "Intro first frame" 120
window=$(zv_wait_window "Zentravoxel" 10)
sleep 3
zv_screenshot "$shots/demo_1_intro.png"
zv_key "$window" space
zv_wait_text "$game_dir/Zentravoxel.log" "Screen entered: MainMenuState" 30
sleep 2
zv_screenshot "$shots/demo_2_main_menu.png"
# Leave the name prompt as it is and close the window as a player would.
"$here/build/bin/zv_send_close" "$window"
zv_wait_exit 30
echo "Game ended with status $ZV_EXIT_STATUS. Screenshots:"
ls -1 "$shots"/demo_*.png
