# Back and forth between the main menu, the track selection and the race setup: the track
# chosen last survives, the race setup shows the stored choices again after Back (what it
# shows is what the race uses), and Back, Back leads to the main menu, whose Quit still works.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/menus_common.sh"
LOG="$ZV_GAME/Zentravoxel.log"
LISTS=250x300+510+210 # the five lists' entry boxes, window pixels

to_track_selection
click_at 0.612 0.38 # Right: track 2
zv_wait_text "$LOG" "Track shown: 2 (2_1005)" 10 || fail "Right did not page"
click_at 0.8725 0.8725 # Next
zv_wait_text "$LOG" "Screen entered: MapSettingState" 20 || fail "no race setup"
wait_drawn MapSettingState 20 || fail "the race setup was not drawn"
menu_shot "$ZV_WORK/setup_first.png"
pick_entry 0.4605 4 # laps: "5"
pick_entry 0.5505 2 # weather: "Foggy"
menu_shot "$ZV_WORK/setup_chosen.png"
[ "$(region_diff "$ZV_WORK/setup_first.png" "$ZV_WORK/setup_chosen.png" "$LISTS")" -gt 50 ] ||
  fail "the lists do not show the choices"

click_at 0.7225 0.8725 # Back
zv_wait_text "$LOG" "Screen resumed: ChooseMapState" 20 || fail "Back did not return to the track selection"
click_at 0.8725 0.8725 # Next again
wait_count "Screen entered: MapSettingState" 2 || fail "no second race setup"
wait_drawn MapSettingState 20 || fail "the second race setup was not drawn"
menu_shot "$ZV_WORK/setup_again.png"
[ "$(region_diff "$ZV_WORK/setup_chosen.png" "$ZV_WORK/setup_again.png" "$LISTS")" -lt 50 ] ||
  fail "the race setup does not show the stored choices again"
# The race still has the choices: Next logs them on the way to the garage.
click_at 0.7225 0.8725 # Back
wait_count "Screen resumed: ChooseMapState" 2 || fail "second Back"
click_at 0.7225 0.8725 # Back to the main menu
wait_count "Screen resumed: MainMenuState" 1 || fail "third Back did not lead to the main menu"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn again"
click_at 0.156 0.3767 # Single Player again: the track chosen last comes back
wait_count "Screen entered: ChooseMapState" 2 || fail "Back did not return to the main menu"
wait_count "Track shown:" 3 10 || fail "no track shown"
[ "$(grep -o 'Track shown: [0-9]*' "$LOG" | tail -n1)" = "Track shown: 2" ] || fail "the last track was not kept"
click_at 0.8725 0.8725 # Next
wait_count "Screen entered: MapSettingState" 3 || fail "no third race setup"
wait_drawn MapSettingState 20 || fail "the third race setup was not drawn"
click_at 0.8725 0.8725 # Next: the garage
zv_wait_text "$LOG" "Race setup: track 2, 5 laps, weather Foggy, nitrous on" 20 ||
  fail "the race lost the choices: $(grep 'Race setup' "$LOG")"
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30 "after closing at the garage"
echo PASS
