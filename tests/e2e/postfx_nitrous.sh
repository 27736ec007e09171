# Nitrous widens the view up to the settings' largest field of view (1.2 rad in the shipped
# settings) while it burns and narrows it back after; leaving the race sets the normal view.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/postfx_lib.sh"
start_postfx_scene
postfx_key e
postfx_shot normal 3
expect_state "fovy=0.785 lensFovy=0.785"

xdotool mousemove --window "$WINDOW" 20 20
sleep 0.2
xdotool keydown n
sleep 1.5
import -window "$WINDOW" "$ZV_WORK/wide.png"
xdotool keyup n
zv_wait_text "$ZV_GAME/Zentravoxel.log" "fovy=1.200 lensFovy=1.200" 10 || fail "the view did not widen to 1.2: $(last_state)"
# The wider view shows the scene smaller: the pillar in focus no longer fills its region.
focus_normal=$(brightness_in normal $FOCUS); focus_wide=$(brightness_in wide $FOCUS)
echo "the focus pillar's region: $focus_normal -> $focus_wide"
[ "$(differing normal wide)" -gt 10000 ] || fail "widening hardly changed the picture"

postfx_key r
expect_state "fovy=0.785 lensFovy=0.785"
postfx_shot back 3
expect_same normal back

zv_key "$WINDOW" Escape
expect_exit 0 30
echo PASS
