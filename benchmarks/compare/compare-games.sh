#!/usr/bin/env bash
# Zentravoxel beside three open-source racing games from Debian (supertuxkart, trigger-rally,
# extremetuxracer), measured the same way in one interleaved campaign: each game on a private
# Xvfb with Mesa's llvmpipe, 800 x 600 windowed, pinned to the same cores (2 and 5 of them), its
# frames read from Mesa's GALLIUM_HUD dump (frame time and fragments, ps-invocations, of every
# frame), so no game's own counters are needed. Only the games' behaviour is measured: their
# files are neither read nor kept. Figures per run go to a TSV file, then the medians.
#   benchmarks/compare/compare-games.sh [runs (3)] [games (all)]
#   ZV_COMPARE_CORES="12,13 10-14" (the core sets), ZV_COMPARE_OUT=<tsv file>, ZV_COMPARE_HOME=<folder>
#   (the games' private homes, kept: their caches filled once serve later campaigns)
# The other games are installed with apt-get when missing (root or sudo); a game that cannot be
# installed is left out with a line saying so. Never run by the tests or CI.
# Figures: first = start to the first frame drawn; menu = start to the end of the last loading
# stall (a frame of 0.25 s or more) in the first 20 s, the menu or the race it opens being ready;
# load = our Start click to the race's first frame (the others start their race from the command
# line or not at all: "-"); frame median and p99 and fragments per frame over 20 s of racing;
# rss = peak resident memory. trigger-rally and extremetuxracer have no command line for a race,
# and their menus are not driven here: start-up figures only.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/tools/desktop/session.sh"
source "$here/tools/desktop/menu_walk.sh"
RUNS="${1:-3}"
GAMES="${2:-zentravoxel supertuxkart trigger-rally extremetuxracer}"
CORES="${ZV_COMPARE_CORES:-12,13 10-14}"
WORK=$(mktemp -d /tmp/zv_compare_XXXXXX)
OUT="${ZV_COMPARE_OUT:-$WORK/figures.tsv}"
trap 'zv_session_end; [ "${ZV_KEEP:-}" = 1 ] || rm -rf "$WORK/run"' EXIT
trap 'exit 143' INT TERM
fail() { echo "compare-games: $*" >&2; return 1; }
now() { date +%s.%N; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN{printf "%.3f", a-b}'; }
# llvmpipe takes one thread per core of the set it is pinned to, as on a player's machine.
unset LP_NUM_THREADS
printf '[general]\ndrivers = null\n' >"$WORK/alsoft.conf"
export ALSOFT_CONF="$WORK/alsoft.conf" # a silent sound device for games that need one

package_of() { case "$1" in supertuxkart) echo supertuxkart ;; trigger-rally) echo trigger-rally ;; extremetuxracer) echo extremetuxracer ;; esac; }
binary_of() { case "$1" in supertuxkart) echo /usr/games/supertuxkart ;; trigger-rally) echo /usr/games/trigger-rally ;; extremetuxracer) echo /usr/games/etr ;; esac; }
install_game() {
  [ "$1" = zentravoxel ] && return 0
  [ -x "$(binary_of "$1")" ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends "$(package_of "$1")" >"$WORK/apt-$1.log" 2>&1 ||
    { echo "compare-games: $1 could not be installed here (see $WORK/apt-$1.log): left out" >&2; return 1; }
}

# Starts command "$@" pinned to $CORE_SET with the HUD dump in $DUMP and a private home; sets
# PID, START and FIRST (seconds to the first frame dumped, or "-").
start_hud() {
  rm -rf "$DUMP" && mkdir -p "$DUMP"
  START=$(now)
  (cd "$RUN_DIR" && exec env HOME="$GAME_HOME" XDG_CONFIG_HOME="$GAME_HOME/.config" \
    XDG_DATA_HOME="$GAME_HOME/.local/share" XDG_CACHE_HOME="$GAME_HOME/.cache" \
    GALLIUM_HUD=frametime,ps-invocations GALLIUM_HUD_PERIOD=0 GALLIUM_HUD_VISIBLE=false \
    GALLIUM_HUD_DUMP_DIR="$DUMP" taskset -c "$CORE_SET" "$@" >"$RUN_DIR/out.txt" 2>&1) &
  PID=$!
  FIRST=-
  for _ in $(seq 1 6000); do
    [ -s "$DUMP/frametime_(ms)" ] && { FIRST=$(since "$START"); return 0; }
    kill -0 "$PID" 2>/dev/null || return 1
    sleep 0.005
  done
}
stop_hud() {
  RSS=$(awk '/VmHWM/{printf "%d", $2 / 1024}' "/proc/$PID/status" 2>/dev/null || echo -)
  kill "$PID" 2>/dev/null || true
  for _ in $(seq 1 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
}
figure() { python3 "$here/benchmarks/compare/hud-figures.py" "$@"; }
value() { echo "$1" | awk -F= -v k="$2" '$1 == k {print $2}'; }
row() { printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$OUT"; }

measure_zentravoxel() {
  ZV_WORK="$RUN_DIR" ZV_GAME="$RUN_DIR/game"
  zv_copy_game "$here/build/game" "$ZV_GAME" "$here/media/Media/RaceOption/PlayerScript.xml"
  sed -i -e 's|<Width>[0-9]*</Width>|<Width>800</Width>|' -e 's|<Height>[0-9]*</Height>|<Height>600</Height>|' \
    "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
  zv_click() { xdotool mousemove --window "$1" $(($2 * 800 / 1024)) $(($3 * 600 / 768)) && sleep 0.3 && xdotool mousemove_relative 1 1 && sleep 0.3 && xdotool click 1; }
  RUN_DIR="$ZV_GAME" ZV_DEMO_DRIVER=1 start_hud ./Zentravoxel || return 1
  WINDOW=$(zv_wait_window Zentravoxel 30) || return 1
  zv_key "$WINDOW" space
  zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 30 || return 1
  local menu=$(since "$START")
  sleep 1.5
  zv_key "$WINDOW" Return
  sleep 1
  to_garage 0 2 0
  xdotool mousemove --window "$WINDOW" $((894 * 800 / 1024)) $((704 * 600 / 768)) && sleep 0.3 && xdotool mousemove_relative 1 1 && sleep 0.3
  local clicked=$(now) load=-
  xdotool click 1
  for _ in $(seq 1 6000); do grep -q -F "Race first frame drawn" "$(LOG)" && break; sleep 0.005; done
  load=$(since "$clicked")
  zv_wait_text "$(LOG)" "Race countdown started" 60 || return 1
  sleep 5
  local from=$(since "$START")
  sleep 20
  stop_hud
  local f=$(figure "$DUMP" "$FIRST" "$from" 20)
  row zentravoxel "$CORE_SET" "$FIRST" "$menu" "$load" "$(value "$f" frame_median)" "$(value "$f" frame_p99)" \
    "$(value "$f" fragments)" "$RSS" "$RUN"
}

measure_supertuxkart() {
  # The start-up to the menu, then a race started from the command line (one kart, the AI at the
  # wheel in the game's profile mode), 20 s of it measured after 15 s.
  start_hud "$(binary_of supertuxkart)" --screensize=800x600 -w || return 1
  sleep 25
  stop_hud
  local first="$FIRST" f
  f=$(figure "$DUMP" "$FIRST")
  local menu=$(value "$f" menu) rss_menu="$RSS"
  start_hud "$(binary_of supertuxkart)" -N --track=lighthouse --numkarts=1 --laps=5 --screensize=800x600 -w \
    --profile-time=60 || return 1
  sleep 40
  stop_hud
  f=$(figure "$DUMP" "$FIRST" 20 20)
  # Under llvmpipe its track can take minutes to load, the loading screen standing still.
  [ "$(value "$f" race_frames)" != 0 ] ||
    echo "compare-games: supertuxkart on $CORE_SET drew no race frame 20-40 s after its start" \
      "($(value "$f" frames) frames in all): no race figures" >&2
  row supertuxkart "$CORE_SET" "$first" "$menu" - "$(value "$f" frame_median)" "$(value "$f" frame_p99)" \
    "$(value "$f" fragments)" "$RSS" "$RUN"
}

measure_menu_only() {
  start_hud "$(binary_of "$1")" || return 1
  sleep 20
  stop_hud
  local f
  f=$(figure "$DUMP" "$FIRST")
  row "$1" "$CORE_SET" "$FIRST" "$(value "$f" menu)" - - - - "$RSS" "$RUN"
}

prepare_home() {
  # Our window size for the games that keep it in a settings file they write on their first run.
  case "$1" in
  trigger-rally)
    for c in "$GAME_HOME"/.local/share/trigger-rally/*.config; do
      if [ -f "$c" ]; then
        sed -i -e 's/width="[0-9]*"/width="800"/' -e 's/height="[0-9]*"/height="600"/' \
          -e 's/fullscreen="yes"/fullscreen="no"/' "$c"
      fi
    done ;;
  extremetuxracer)
    for c in "$GAME_HOME"/.config/etr/options.txt "$GAME_HOME"/.etr/options.txt; do
      if [ -f "$c" ]; then
        sed -i -e 's/\[fullscreen\] *[0-9]*/[fullscreen] 0/' -e 's/\[res_type\] *[0-9]*/[res_type] 1/' "$c"
      fi
    done ;;
  esac
}

measure() { # game
  GAME_HOME="${ZV_COMPARE_HOME:-$WORK/home}/$1"
  RUN_DIR="$WORK/run/$1" DUMP="$WORK/run/$1/hud"
  rm -rf "$RUN_DIR" && mkdir -p "$RUN_DIR" "$GAME_HOME"
  prepare_home "$1"
  zv_start_xvfb
  case "$1" in
  zentravoxel) measure_zentravoxel ;;
  supertuxkart) measure_supertuxkart ;;
  *) measure_menu_only "$1" ;;
  esac || echo "compare-games: $1 on $CORE_SET, run $RUN: not measured" >&2
  zv_session_end
}

printf 'game\tcores\tfirst_s\tmenu_s\tload_s\tframe_median_ms\tframe_p99_ms\tfragments\trss_mib\trun\n' >"$OUT"
playable=""
for game in $GAMES; do install_game "$game" && playable="$playable $game"; done
# One run of each game unmeasured first: caches (Mesa's shaders, a game's own) filled as for a player.
OUT_REAL="$OUT" OUT="$WORK/warm.tsv" CORE_SET="${CORES%% *}" RUN=0
for game in $playable; do measure "$game"; done
OUT="$OUT_REAL"
for RUN in $(seq 1 "$RUNS"); do
  for CORE_SET in $CORES; do
    for game in $playable; do
      measure "$game"
      tail -n1 "$OUT"
    done
  done
done
echo "figures per run: $OUT"
python3 - "$OUT" <<'PY'
import csv, statistics, sys
rows = list(csv.DictReader(open(sys.argv[1]), delimiter="\t"))
keys = ["first_s", "menu_s", "load_s", "frame_median_ms", "frame_p99_ms", "fragments", "rss_mib"]
print("median of runs\t" + "\t".join(["game", "cores"] + keys))
for game in dict.fromkeys(r["game"] for r in rows):
    for cores in dict.fromkeys(r["cores"] for r in rows):
        sel = [r for r in rows if r["game"] == game and r["cores"] == cores]
        if not sel:
            continue
        def med(k):
            v = [float(r[k]) for r in sel if r[k] not in ("-", "", "nan")]
            return "%g" % statistics.median(v) if v else "-"
        print("%d runs\t%s\t%s\t%s" % (len(sel), game, cores, "\t".join(med(k) for k in keys)))
PY
