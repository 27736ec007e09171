# A malformed settings file ends the game with "You Should Parse File First!" and status 1.
source "$(dirname "$0")/common.sh"
rm "$ZV_GAME/Zentravoxel.cfg"
printf '<Zentravoxel><RenderSetting_UseRTShadow type="bool" value="true">\n' >"$ZV_GAME/Zentravoxel.cfg"
zv_start_game "$ZV_GAME" "$ZV_WORK"
zv_wait_text "$ZV_WORK/game.err" "You Should Parse File First!" 60 || fail "no error text"
dialog=$(zv_wait_window "ErrorInfo" 20) || fail "no error dialog"
sleep 0.5
zv_key "$dialog" Return
expect_exit 1 20
echo PASS
