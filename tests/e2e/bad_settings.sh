# A malformed settings file ends the game with "You Should Parse File First!", where the file is
# broken, and status 1. Values no camera can use (a million metres, 1e39, nan) are clamped with a
# log line naming them, and a race runs on them.
source "$(dirname "$0")/common.sh"
SETTINGS="$ZV_GAME/Zentravoxel.cfg"
cp "$SETTINGS" "$ZV_WORK/shipped.cfg"
printf '<Zentravoxel><RenderSetting_UseRTShadow type="bool" value="true">\n' >"$SETTINGS"
zv_start_game "$ZV_GAME" "$ZV_WORK"
zv_wait_text "$ZV_WORK/game.err" "Zentravoxel.cfg: line 2: Error reading end tag)" 60 || fail "no error text"
grep -q -F "You Should Parse File First! (" "$ZV_WORK/game.err" || fail "not the game's words first"
dialog=$(zv_wait_window "ErrorInfo" 20) || fail "no error dialog"
sleep 0.5
zv_key "$dialog" Return
expect_exit 1 20

sed -e 's|<CameraSetting_LF_height type="float" value="[^"]*"|<CameraSetting_LF_height type="float" value="1e6"|' \
  -e 's|<CameraSetting_SF_distance type="float" value="[^"]*"|<CameraSetting_SF_distance type="float" value="1e39"|' \
  -e 's|<CameraSetting_SF_springK type="float" value="[^"]*"|<CameraSetting_SF_springK type="float" value="nan"|' \
  -e 's|<FOVySetting_maxFOVy type="float" value="[^"]*"|<FOVySetting_maxFOVy type="float" value="-1e39"|' \
  "$ZV_WORK/shipped.cfg" >"$SETTINGS"
[ "$(grep -c -E 'value="(1e6|1e39|nan|-1e39)"' "$SETTINGS")" = 4 ] || fail "the settings were not damaged"
export ZV_FRAME_STATS="$ZV_WORK/frames.txt"
to_main_menu "Clamp"
grep -q -F "Zentravoxel.cfg: CameraSetting_LF_height: 1e+06 is outside -100 to 100; 100 is used" "$ZV_WORK/game.err" ||
  fail "no clamp line for the camera height"
to_garage 0 1
start_race
# The spring camera, the shadow camera and the depth of field run on the clamped values.
zv_wait_count "$ZV_FRAME_STATS" "SinglePlayerPlayState" 150 90 || fail "the race did not keep running"
grep -q -F "CameraSetting_SF_springK: nan is not a finite number; 60 is used" "$ZV_WORK/game.err" ||
  fail "no line for the spring constant"
zv_key "$WINDOW" 2 # the spring camera
sleep 2
kill -0 "$ZV_GAME_PID" || fail "the game ended with the spring camera"
kill -TERM "$ZV_GAME_PID"
expect_exit 0 30
echo PASS
