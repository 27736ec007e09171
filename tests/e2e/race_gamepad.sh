# A game controller (SDL's virtual pad inside the game, scripted through ZV_VIRTUAL_PAD) walks the
# menus and drives: A leaves the intro, the d-pad, the stick and A open Options, B cancels; in the race the
# full right trigger drives the car off, pulling the pad out at speed lets go of the throttle, the pad
# plugged back in drives again and its held left stick turns the car, Start asks whether to leave
# and B / the d-pad and A answer.
source "$(dirname "$0")/common.sh"
sed -i 's/Name="Player"/Name="Racer7"/' "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
PAD="$ZV_WORK/pad.cmd"
: >"$PAD"
export ZV_VIRTUAL_PAD="$PAD" ZV_CAR_TRACE=1
pad() { echo "$*" >>"$PAD"; }
press() { pad button "$1" 1; pad button "$1" 0; }

start_to_intro
pad attach
zv_wait_text "$(LOG)" "Game controller connected: Zentravoxel virtual pad" 20 || fail "pad not connected"
press a
zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "A did not leave the intro"
sleep 1
press dpdown # the first control: Single Player
press dpdown # Multi Player
pad axis lefty 30000 # the stick works as the d-pad: Options
zv_wait_text "$(LOG)" "Virtual pad: axis lefty 30000" 10
sleep 0.3
pad axis lefty 0
press a
zv_wait_text "$(LOG)" "Screen entered: RaceOptionState" 10 || fail "d-pad and A did not open Options"
sleep 0.5
press b
zv_wait_text "$(LOG)" "Screen resumed: MainMenuState" 10 || fail "B did not cancel Options"
sleep 0.5

to_garage 0 1
start_race
pad axis righttrigger 32767
wait_car "v > 6" 30 speed || fail "the full trigger did not drive the car off: speed $(car speed)"
# Pulled out at speed, the pad lets go of the throttle: the engine brakes the car.
pad detach
zv_wait_text "$(LOG)" "Game controller removed: Zentravoxel virtual pad" 10 || fail "pad not removed"
speed=$(car speed)
wait_car "v < $speed * 0.6" 20 speed || fail "the car kept its throttle after the pad went: $speed -> $(car speed)"
pad attach
zv_wait_count "$(LOG)" "Game controller connected: Zentravoxel virtual pad" 2 10 || fail "pad not plugged back in"
pad axis righttrigger 32767
wait_car "v > 6" 30 speed || fail "the plugged-in pad did not drive the car: speed $(car speed)"
start_heading=$(car heading)
pad axis leftx -26000
turned() { awk -v a="$start_heading" -v b="$(car heading)" 'BEGIN{d = b - a; if (d > 180) d -= 360; if (d < -180) d += 360; exit !(d > 30 || d < -30)}'; }
for _ in $(seq 1 75); do turned && break; sleep 0.2; done
turned || fail "the held stick did not turn the car: heading $start_heading -> $(car heading)"
echo "heading $start_heading -> $(car heading), speed $(car speed)"
pad axis leftx 0
pad axis righttrigger -32768
press start
zv_wait_text "$(LOG)" "Virtual pad: button start 0" 10
sleep 1.5
press b
zv_wait_text "$(LOG)" "Leave the race? CANCEL" 10 || fail "Start then B did not cancel the question"
sleep 1
press start
sleep 1.5
press dpleft # onto the question's OK
press a
zv_wait_text "$(LOG)" "Leave the race? OK" 10 || fail "the d-pad and A did not answer OK"
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "not back in the main menu"
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30
echo PASS
