# A bot-driven race on the first track with the GL counters (libzv_gl_counters.so) preloaded
# under the game alone, not under the tools that drive it (sourced, bash):
#   counted_race NAME SECONDS VARIABLE [MORE_ENV]
# starts a private session (race_session.sh, ZV_GAME_DIR or build/game) whose settings file takes
# the overrides of $ZV_SETTINGS, runs the game with VARIABLE=$ZV_WORK/gl.txt (ZV_GL_COUNTERS or
# ZV_GL_PASSES) and MORE_ENV, and leaves in $ZV_WORK/race-gl.txt the lines the counters wrote
# over SECONDS after the countdown.
counted_race() {
  local name="$1" seconds="$2" variable="$3" more="${4:-}"
  local root counters_lib from to
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  counters_lib="${ZV_GL_COUNTERS_LIB:-$root/build/benchmarks/race/libzv_gl_counters.so}"
  [ -f "$counters_lib" ] || { echo "$name: no $counters_lib (build first)" >&2; exit 1; }
  set --
  source "$root/benchmarks/race_session.sh" "${ZV_GAME_DIR:-$root/build/game}" "$name"
  source "$root/benchmarks/race/settings_override.sh"
  override_settings "$ZV_GAME/Zentravoxel.cfg" "${ZV_SETTINGS:-}"
  cat >"$ZV_WORK/counted-game" <<EOS
#!/bin/sh
$more $variable="$ZV_WORK/gl.txt" LD_PRELOAD="$counters_lib" exec ./Zentravoxel "\$@"
EOS
  chmod +x "$ZV_WORK/counted-game"
  export ZV_GAME_EXE="$ZV_WORK/counted-game"
  to_main_menu
  to_garage 0 2
  start_race
  sleep 5 # the countdown
  from=$(wc -l <"$ZV_WORK/gl.txt")
  sleep "$seconds"
  to=$(wc -l <"$ZV_WORK/gl.txt")
  sed -n "$((from + 1)),${to}p" "$ZV_WORK/gl.txt" >"$ZV_WORK/race-gl.txt"
}
