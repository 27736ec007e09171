# Single player up to the garage with real clicks: track paging wraps both ways, the race setup
# takes the chosen laps and nitrous, Next reaches the garage; then Back, Back, Back to the main
# menu, and Quit ends the game cleanly.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/menus_common.sh"
LOG="$ZV_GAME/Zentravoxel.log"

to_track_selection
menu_shot "$ZV_WORK/track1.png"
is_dark "$ZV_WORK/track1.png" && fail "track selection is black"

# Right, Right, Left, Left, Left: 2, 3, 2, 1, then 10 (wrapped); Right again: 1 (wrapped).
for arrow in right right left left left right; do
  if [ $arrow = right ]; then click_at 0.612 0.38; else click_at 0.028 0.38; fi
done
wait_count "Track shown: " 7 10 || fail "not a track shown for each arrow: $(grep -c 'Track shown: ' "$LOG")"
shown=$(grep -o 'Track shown: [0-9]*' "$LOG" | awk '{print $3}' | tr '\n' ' ')
[ "$shown" = "1 2 3 2 1 10 1 " ] || fail "tracks shown: $shown"
# Only the shown track's pictures are kept: track 1's aerial view must come back after paging
# away, and track 2's must differ from it.
PREVIEW=400x240+56+108 # inside the aerial view, window pixels
menu_shot "$ZV_WORK/track1_again.png"
[ "$(region_diff "$ZV_WORK/track1.png" "$ZV_WORK/track1_again.png" "$PREVIEW")" -lt 50 ] ||
  fail "track 1's aerial view did not come back after paging"
click_at 0.612 0.38
wait_count "Track shown: " 8 10 || fail "Right did not show track 2"
menu_shot "$ZV_WORK/track2.png"
[ "$(region_diff "$ZV_WORK/track1.png" "$ZV_WORK/track2.png" "$PREVIEW")" -gt 5000 ] ||
  fail "track 2 shows track 1's aerial view"
click_at 0.028 0.38
wait_count "Track shown: " 9 10 || fail "Left did not show track 1 again"

click_at 0.8725 0.8725 # Next
zv_wait_text "$LOG" "Screen entered: MapSettingState" 20 || fail "no race setup"
wait_drawn MapSettingState 20 || fail "the race setup was not drawn"
pick_entry 0.4605 6 # laps: "7"
pick_entry 0.6405 0 # nitrous: "Off"
menu_shot "$ZV_WORK/setup.png"
click_at 0.8725 0.8725 # Next
zv_wait_text "$LOG" "Race setup: track 1, 7 laps, weather Sunny, nitrous off" 10 || fail "choices not taken: $(grep 'Race setup' "$LOG")"
zv_wait_text "$LOG" "Screen entered: ChooseCarState" 20 || fail "no garage"
# The garage builds its room and car after the line above, and then draws them.
zv_wait_text "$LOG" "Car shown: " 30 || fail "the garage shows no car"
wait_drawn ChooseCarState 30 || fail "the garage was not drawn"
menu_shot "$ZV_WORK/garage.png"
is_dark "$ZV_WORK/garage.png" && fail "the garage is black"
click_at 0.126 0.9167 # the garage's Back
zv_wait_text "$LOG" "Screen resumed: MapSettingState" 20 || fail "garage Back did not return to the race setup"
click_at 0.7225 0.8725 # Back
zv_wait_text "$LOG" "Screen resumed: ChooseMapState" 20 || fail "race setup Back did not return"
click_at 0.7225 0.8725 # Back
zv_wait_text "$LOG" "Screen resumed: MainMenuState" 20 || fail "track selection Back did not return"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn again"
click_at 0.156 0.8167 # Quit, on the main menu again
expect_exit 0 30 "after Quit"
echo PASS
