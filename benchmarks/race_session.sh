# Shared set-up of the race benchmarks (sourced, bash): a private copy of the game ($1, the laid-out
# game folder) at 800 x 600 on a private Xvfb, the driver bot at the wheel, one line per frame in
# $ZV_WORK/frames.txt, the menus' 1024 x 768 clicks scaled to the small window, and clean-up on exit.
# $2 names the benchmark in its error messages and scratch folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/tools/desktop/session.sh"
source "$here/tools/desktop/menu_walk.sh"
ZV_WORK=$(mktemp -d "/tmp/zv_$2_XXXXXX")
ZV_GAME="$ZV_WORK/game"
BENCH_NAME="$2"
# ZV_KEEP=1 keeps the scratch folder (the game's log, the frame lines) for a look afterwards.
trap 'zv_session_end; [ "${ZV_KEEP:-}" = 1 ] && echo "kept $ZV_WORK" >&2 || rm -rf "$ZV_WORK"' EXIT
trap 'exit 143' INT TERM
fail() { echo "$BENCH_NAME: $*" >&2; exit 1; }

zv_copy_game "$1" "$ZV_GAME" "$here/media/Media/RaceOption/PlayerScript.xml"
sed -i -e 's|<Width>[0-9]*</Width>|<Width>800</Width>|' -e 's|<Height>[0-9]*</Height>|<Height>600</Height>|' \
  "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
# ZV_QUALITY=Low, Medium or High races at that quality preset (Options); unset: the profile's own.
[ -z "${ZV_QUALITY:-}" ] || sed -i "s|<Options\([ >]\)|<Options Quality=\"$ZV_QUALITY\"\1|" "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
zv_start_xvfb
export ZV_DEMO_DRIVER=1 ZV_FRAME_STATS="$ZV_WORK/frames.txt"
# The menus' buttons sit at the same relative places: scale the 1024 x 768 clicks.
zv_click() { xdotool mousemove --window "$1" $(($2 * 800 / 1024)) $(($3 * 600 / 768)) && sleep 0.3 && xdotool mousemove_relative 1 1 && sleep 0.3 && xdotool click 1; }

# From the start to the race setup: the intro, a key for the main menu, Return for a single race.
to_race_setup() {
  start_to_intro
  zv_key "$WINDOW" space
  zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "no main menu"
  sleep 1.5
  zv_key "$WINDOW" Return
  sleep 1
}
