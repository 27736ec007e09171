#!/usr/bin/env bash
# The demonstration: the game walked through its menus like a player would (real X input), a
# one-lap race on the first track driven by the driver bot through the player's own command
# queue, and screenshots of the intro, the menu, the garage, the countdown, the race and the
# result. Runs on a private Xvfb unless DISPLAY is set (or ZV_DEMO_PRIVATE_X=1); the player's
# profile is not touched: the game played is a private copy with the shipped profile.
# Usage: run-demo.sh <game dir> [screenshot dir] [executable]
#   game dir: build/game, or an installed game's share/zentravoxel (then the executable is needed)
#   screenshot dir: where demo_*.png go (default <game dir>/Media/ScreenShot)
# Installed, this script sits in share/zentravoxel/demo beside its two helpers; `zentravoxel --demo` runs it.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 <game dir> [screenshot dir] [executable]" >&2; exit 2; }
game_dir="$(cd "$1" && pwd)"
shots="${2:-$game_dir/Media/ScreenShot}"
exe="${3:-$game_dir/Zentravoxel}"
self="$(cd "$(dirname "$0")" && pwd)"
here="$(cd "$self/../.." && pwd)"
helpers="$here/tools/desktop"
[ -f "$self/session.sh" ] && helpers="$self"
# The source tree's default profile for a build; an installed game's own is the shipped one.
profile="$here/media/Media/RaceOption/PlayerScript.xml"
[ -f "$profile" ] || profile="$game_dir/Media/RaceOption/PlayerScript.xml"
missing=""
for tool in xdotool import convert; do command -v "$tool" >/dev/null || missing="$missing $tool"; done
if [ -z "${DISPLAY:-}" ] || [ "${ZV_DEMO_PRIVATE_X:-0}" = 1 ]; then
  command -v Xvfb >/dev/null || missing="$missing Xvfb"
fi
[ -z "$missing" ] || { echo "The demonstration needs:$missing (packages xdotool, imagemagick, xvfb)" >&2; exit 1; }
source "$helpers/session.sh"
source "$helpers/menu_walk.sh"

ZV_WORK=$(mktemp -d /tmp/zv_demo_XXXXXX)
ZV_GAME="$ZV_WORK/game"
trap 'zv_session_end; rm -rf "$ZV_WORK"' EXIT
trap 'exit 143' INT TERM
fail() { echo "Demonstration stopped: $*" >&2; exit 1; }

zv_copy_game "$game_dir" "$ZV_GAME" "$profile" "$exe"
mkdir -p "$shots"
# The race's ghost is kept beside the screenshots: from the second run on the race shows the
# previous run's record as a see-through car.
ghosts="$shots/.ghosts" game_ghosts="$ZV_GAME/Media/RaceOption/Ghosts"
if compgen -G "$ghosts/*.zvghost" >/dev/null; then mkdir -p "$game_ghosts" && cp "$ghosts"/*.zvghost "$game_ghosts"/; fi
if [ -z "${DISPLAY:-}" ] || [ "${ZV_DEMO_PRIVATE_X:-0}" = 1 ]; then zv_start_xvfb; fi
echo "Demonstration on display $DISPLAY"
export ZV_DEMO_DRIVER=1

start_to_intro
sleep 3
zv_screenshot "$shots/demo_1_intro.png"
zv_key "$WINDOW" space
zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "no main menu"
wait_drawn MyMessageBox 20 || fail "no name prompt"
zv_type "$WINDOW" "Demo"
zv_key "$WINDOW" Return
wait_drawn MainMenuState 20 || fail "the name prompt did not give way to the main menu"
zv_screenshot "$shots/demo_2_main_menu.png"
to_garage 0 1
zv_screenshot "$shots/demo_3_garage.png"
start_race
sleep 2.5
zv_screenshot "$shots/demo_4_countdown.png"
sleep 15
zv_screenshot "$shots/demo_5_race.png"
zv_wait_text "$(LOG)" "Race finished in " 400 || fail "the race did not finish"
grep "Race finished in " "$(LOG)"
if compgen -G "$game_ghosts/*.zvghost" >/dev/null; then mkdir -p "$ghosts" && cp "$game_ghosts"/*.zvghost "$ghosts"/; fi
# The result box comes five seconds of race clock after the finish: slower on a slow machine.
zv_wait_text "$(LOG)" "Race result box: " 60 || fail "no result box"
wait_drawn MyMessageBox 20 || fail "the result box was not drawn"
zv_screenshot "$shots/demo_6_result.png"
click_result_ok
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "no main menu after the race"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn after the race"
click_quit
zv_wait_exit 30
echo "Game ended with status $ZV_EXIT_STATUS. Screenshots:"
ls -1 "$shots"/demo_*.png
