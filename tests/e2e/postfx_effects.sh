# The same frame of the test scene with the effects off, each alone and both on: bloom
# brightens the dark wall round the lamp and leaves plain ground alone; depth of field blurs the
# far pillars and keeps the one in focus sharp, and draws the glow itself while both are on.
# Switching on or off a second time changes nothing, the garage's switch-off leaves the bloom
# on, and a second race start brings depth of field back.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/postfx_lib.sh"
# The test scene checks the lens itself: no nearest focus for the race camera's sake.
sed -i 's|<DOFSetting_nearestFocus type="float" value="40.0" />|<DOFSetting_nearestFocus type="float" value="0.0" />|' "$ZV_GAME/Zentravoxel.cfg"
# Shot $2 against shot $1: the far pillars blurred, the one in focus as sharp; $3 ends the
# failure messages.
check_depth_of_field() {
  local far_sharp far_dof focus_sharp focus_dof
  far_sharp=$(edges_in "$1" $FAR); far_dof=$(edges_in "$2" $FAR)
  focus_sharp=$(edges_in "$1" $FOCUS); focus_dof=$(edges_in "$2" $FOCUS)
  echo "$1 -> $2, far edges: $far_sharp -> $far_dof; in focus: $focus_sharp -> $focus_dof"
  check "$far_dof < 0.7 * $far_sharp" "far pillars not blurred$3"
  check "$focus_dof > 0.8 * $focus_sharp" "the pillar in focus lost its sharpness$3"
}
start_postfx_scene
expect_state "hdr=0 dof=0" "chain=none"
postfx_shot plain

# Depth of field alone, then the garage's switch-off.
postfx_key e
expect_state "hdr=0 dof=1 dofEnabled=1" "chain=DoF_Compositor+"
postfx_shot dof 3
expect_state "focus=12.00"
check_depth_of_field plain dof " by depth of field alone"
postfx_key g
expect_state "hdr=0 dof=0" "chain=none"
postfx_shot no_dof
expect_same no_dof plain

postfx_key h
expect_state "hdr=1" "chain=HDR+"
postfx_shot hdr
postfx_key h
expect_state "chain=HDR+ "
postfx_shot hdr_again
expect_same hdr hdr_again

glow_off=$(brightness_in plain $LAMP_GLOW); glow_on=$(brightness_in hdr $LAMP_GLOW)
ground_off=$(brightness_in plain $GROUND); ground_on=$(brightness_in hdr $GROUND)
echo "beside the lamp: $glow_off -> $glow_on; plain ground: $ground_off -> $ground_on"
check "$glow_on > $glow_off + 0.02" "no glow beside the lamp"
check "$ground_on - $ground_off < 0.005 && $ground_off - $ground_on < 0.005" "bloom changed plain ground"

postfx_key e
expect_state "dof=1 dofEnabled=1" "chain=HDR-,DoF_Compositor/Bloom+"
postfx_shot both 3
expect_state "focus=12.00"
postfx_key e
expect_state "chain=HDR-,DoF_Compositor/Bloom+ "
postfx_shot both_again
expect_same both both_again

check_depth_of_field hdr both ""
# With both on, the depth of field's blend adds the glow in place of the bloom compositor.
glow_both=$(brightness_in both $LAMP_GLOW)
echo "beside the lamp with both: $glow_both"
check "$glow_both > $glow_off + 0.02" "no glow beside the lamp with depth of field on"

# The garage: depth of field goes, the bloom stays; twice is the same as once.
postfx_key g
expect_state "hdr=1 dof=0" "chain=HDR+ "
postfx_shot garage
postfx_key g
postfx_shot garage_again
expect_same garage garage_again
expect_same garage hdr

# The next race switches it on again.
postfx_key e
expect_state "dof=1 dofEnabled=1" "chain=HDR-,DoF_Compositor/Bloom+"
postfx_shot race_again 3
expect_same race_again both

zv_key "$WINDOW" Escape
expect_exit 0 30
echo PASS
