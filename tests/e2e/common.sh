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
zv_start_xvfb
