# With "RenderSetting_UseHDR" and "RenderSetting_UseDOF" false the switches leave the picture
# as it is: no bloom compositor, and a depth-of-field manager whose compositor stays disabled
# frame after frame while its focus still follows the camera.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/postfx_lib.sh"
# The test scene checks the lens itself: no nearest focus for the race camera's sake.
sed -i 's|<DOFSetting_nearestFocus type="float" value="40.0" />|<DOFSetting_nearestFocus type="float" value="0.0" />|' "$ZV_GAME/Zentravoxel.cfg"
sed -i -e 's|<RenderSetting_UseHDR type="bool" value="true" />|<RenderSetting_UseHDR type="bool" value="false" />|' \
  -e 's|<RenderSetting_UseDOF type="bool" value="true" />|<RenderSetting_UseDOF type="bool" value="false" />|' \
  "$ZV_GAME/Zentravoxel.cfg"
grep -q 'UseHDR type="bool" value="false"' "$ZV_GAME/Zentravoxel.cfg" || fail "settings not edited"
start_postfx_scene
postfx_shot plain

postfx_key h
expect_state "hdr=0" "chain=none"
postfx_key e
expect_state "hdr=0 dof=1 dofEnabled=0" "chain=DoF_Compositor-"
postfx_shot switched 3
postfx_key s
expect_state "dofEnabled=0" "chain=DoF_Compositor-" "focus=12.00" "dofParams=0.00,12.00,24.03"
expect_same plain switched

zv_key "$WINDOW" Escape
expect_exit 0 30
echo PASS
