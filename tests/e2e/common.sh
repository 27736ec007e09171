# Shared set-up of the end-to-end cases (sourced): a private copy of the game, a private X
# server, openal-soft writing to a WAV file, and clean-up on any exit.
set -euo pipefail
source "$ZV_SOURCE_DIR/tools/desktop/session.sh"
source "$ZV_SOURCE_DIR/tools/desktop/menu_walk.sh"

ZV_WORK=$(mktemp -d /tmp/zv_e2e_XXXXXX)
ZV_GAME="$ZV_WORK/game"
zv_cleanup() {
  local rc=$?
  zv_session_end
  if [ "${ZV_KEEP:-0}" = 1 ]; then echo "kept $ZV_WORK"; else rm -rf "$ZV_WORK"; fi
  exit $rc
}
trap zv_cleanup EXIT
trap 'exit 143' INT TERM

zv_copy_game "$ZV_GAME_DIR" "$ZV_GAME" "$ZV_SOURCE_DIR/media/Media/RaceOption/PlayerScript.xml"

cat >"$ZV_WORK/alsoft.conf" <<CONF
[general]
drivers = wave
[wave]
file = $ZV_WORK/out.wav
sample-type = int16
CONF
export ALSOFT_CONF="$ZV_WORK/alsoft.conf"
export LP_NUM_THREADS=4

fail() { echo "FAIL: $*" >&2; echo "--- game stderr"; cat "$ZV_WORK/game.err" 2>/dev/null || true; exit 1; }
# Expects the game to end within $2 seconds with status $1.
expect_exit() {
  zv_wait_exit "$2"
  [ "$ZV_EXIT_STATUS" = "$1" ] || fail "exit status $ZV_EXIT_STATUS, expected $1${3:+ ($3)}"
}
# How many pixels of a root-window picture ($1) are near black (every channel under 20) in the
# rectangle $2,$3 .. $4,$5 of the 1024 x 768 game window, which sits centred on the screen.
dark_pixels() {
  python3 - "$@" <<'PY'
import subprocess, sys
shot, x0, y0, x1, y1 = sys.argv[1], *map(int, sys.argv[2:6])
w, h = map(int, subprocess.run(["identify", "-format", "%w %h", shot], capture_output=True, text=True).stdout.split())
crop = "1024x768+%d+%d" % ((w - 1024) // 2, (h - 768) // 2)
rgb = subprocess.run(["convert", shot, "-crop", crop, "-depth", "8", "rgb:-"], capture_output=True).stdout
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if max(rgb[3 * (y * 1024 + x):3 * (y * 1024 + x) + 3]) < 20))
PY
}
zv_start_xvfb
# The newest car trace line's (ZV_CAR_TRACE) field $1 (x, z, heading, speed, grass).
car() { grep -F "Player car:" "$(LOG)" | tail -n1 | awk -v f="$1" '{for (i = 1; i < NF; i++) if ($i == f) print $(i + 1)}'; }
# Waits (at most $2 seconds) until the awk condition $1 holds for the newest trace's field $3 (as v).
wait_car() {
  for _ in $(seq 1 $(($2 * 5))); do
    local v
    v=$(car "$3")
    [ -n "$v" ] && awk -v v="$v" "BEGIN{exit !($1)}" && return 0
    sleep 0.2
  done
  return 1
}
