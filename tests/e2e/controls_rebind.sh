# Rebinding with real clicks and keys: Options -> Controls..., a click on Throttle's key and W
# pressed, a click on Nitrous' controller button and RB pressed on a (virtual) pad, OK saves
# Controls.xml next to the profile; then Options' quality list set to Low and OK saves it in the
# profile. After a restart the race is set up at Low, W drives the car and the up
# arrow, whose action went to W, does nothing. A damaged Controls.xml then gives the game's own
# keys back, with a log line.
source "$(dirname "$0")/common.sh"
profile="$ZV_GAME/Media/RaceOption/PlayerScript.xml"
controls="$ZV_GAME/Media/RaceOption/Controls.xml"
sed -i 's/Name="Player"/Name="Racer7"/' "$profile"
PAD="$ZV_WORK/pad.cmd"
: >"$PAD"
export ZV_CAR_TRACE=1 ZV_VIRTUAL_PAD="$PAD"
# The newest "Player car:" trace line's speed.
speed() { grep -F "Player car:" "$(LOG)" | tail -n1 | awk '{for (i = 1; i < NF; i++) if ($i == "speed") print $(i + 1)}'; }
# Waits (at most $2 seconds) until the awk condition $1 holds for the speed v.
wait_speed() {
  for _ in $(seq 1 $(($2 * 5))); do
    local v
    v=$(speed)
    [ -n "$v" ] && awk -v v="$v" "BEGIN{exit !($1)}" && return 0
    sleep 0.2
  done
  return 1
}

to_main_menu
zv_click "$WINDOW" 160 458 # Options
zv_wait_text "$(LOG)" "Screen entered: RaceOptionState" 20 || fail "no options screen"
sleep 1
zv_click "$WINDOW" 750 545 # Controls...
zv_wait_text "$(LOG)" "Screen entered: ControlsState" 20 || fail "no controls page"
sleep 1
zv_screenshot "$ZV_WORK/controls.png"
zv_click "$WINDOW" 532 217 # Throttle's key
zv_wait_text "$(LOG)" "Controls: Press the new key for Throttle" 10 || fail "the key button did not wait for a key"
xdotool key w
zv_wait_text "$(LOG)" "Controls: Throttle: W" 10 || fail "W not taken for Throttle"
echo attach >>"$PAD"
zv_wait_text "$(LOG)" "Game controller connected: " 10 || fail "no virtual pad"
zv_click "$WINDOW" 809 456 # Nitrous' controller button
zv_wait_text "$(LOG)" "Controls: Press the new controller button for Nitrous" 10 || fail "the pad button did not wait"
printf 'button rightshoulder 1\nbutton rightshoulder 0\n' >>"$PAD"
zv_wait_text "$(LOG)" "Controls: Nitrous: RB" 10 || fail "RB not taken for Nitrous"
zv_screenshot "$ZV_WORK/controls_rebound.png"
zv_click "$WINDOW" 655 695 # OK
zv_wait_text "$(LOG)" "Controls saved: " 10 || fail "bindings not saved"
zv_wait_text "$(LOG)" "Screen resumed: RaceOptionState" 10 || fail "not back in the options"
sleep 0.5
zv_click "$WINDOW" 845 614 # Options' Cancel: the bindings were saved by the page's OK
zv_wait_text "$(LOG)" "Screen resumed: MainMenuState" 10 || fail "not back in the main menu"
sleep 0.5
# Options once more: the quality list's Low, then OK, for the race after the restart.
zv_click "$WINDOW" 160 458 # Options
zv_wait_count "$(LOG)" "Screen entered: RaceOptionState" 2 20 || fail "no options screen the second time"
sleep 1
zv_click "$WINDOW" 374 568 # the quality list opens below its box...
sleep 0.5
zv_click "$WINDOW" 330 600 # ...its first entry, Low
zv_screenshot "$ZV_WORK/options_low.png"
zv_click "$WINDOW" 655 614 # OK
sleep 1
click_result_ok # the restart notice
zv_wait_count "$(LOG)" "Screen resumed: MainMenuState" 2 10 || fail "not back in the main menu after OK"
sleep 0.5
click_quit
expect_exit 0 30 "Quit"
grep -q '<Options [^>]*Quality="Low"' "$profile" || fail "quality not saved: $(grep '<Options' "$profile")"
[ -f "$controls" ] || fail "no Controls.xml next to the profile"
grep -q '<Action name="Throttle" key="17"' "$controls" || fail "Throttle is not W in Controls.xml: $(grep Throttle "$controls")"
grep -q '<Action name="Reverse" key="208"' "$controls" || fail "Reverse lost its key: $(grep Reverse "$controls")"
grep -q '<Action name="Nitrous" key="29" key2="157" pad="rightshoulder"' "$controls" || fail "Nitrous is not RB: $(grep Nitrous "$controls")"

# After a restart, W drives and the up arrow does not.
start_to_intro
zv_key "$WINDOW" space
zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "no main menu after the restart"
sleep 1
to_garage 0 1
start_race
# The race was set up at the saved quality: no shadows, bloom nor depth of field.
sed -n '/Screen entered: SinglePlayerPlayState/,$p' "$(LOG)" | grep -q "Graphics quality: Low (shadows off, bloom off, depth of field off" ||
  fail "the race did not take the Low quality: $(grep 'Graphics quality' "$(LOG)")"
xdotool mousemove --window "$WINDOW" 20 20
xdotool keydown w
wait_speed "v > 6" 30 || { xdotool keyup w; fail "W did not drive the car: speed $(speed)"; }
xdotool keyup w
wait_speed "v < 1" 20 || fail "the car did not slow down after W: speed $(speed)"
xdotool keydown Up
sleep 3
xdotool keyup Up
awk -v v="$(speed)" 'BEGIN{exit !(v < 1)}' || fail "the up arrow still drives: speed $(speed)"
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30

# A damaged bindings file: the defaults, and a line in the log.
printf '<Controls><Action name="Throttle" key=' >"$controls"
start_to_intro
zv_wait_text "$(LOG)" "Controls: " 10 || true
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30
grep -q "Controls: .*Controls.xml cannot be read" "$(LOG)" || fail "no log line for the damaged bindings file"
echo PASS
