# Race keys with real input: Print writes a JPG, R puts the car back on the road, Escape then
# Cancel resumes the race, Escape then OK returns to the main menu. Before that, the view down the
# start straight, with shadows on, has no scenery drawn solid black.
source "$(dirname "$0")/common.sh"
to_main_menu
to_garage 0 2
start_race
sleep 6   # countdown over: the race runs
zv_screenshot "$ZV_WORK/start.png"
# Between the HUD's top and the car's roof: the far barriers, boards and trees.
black=$(dark_pixels "$ZV_WORK/start.png" 340 140 1010 330)
[ "$black" -lt 200 ] || fail "$black pixels of the scenery down the straight are black"
zv_key "$WINDOW" Up
sleep 2
zv_key "$WINDOW" Print
zv_wait_text "$(LOG)" "Screenshot saved: " 20 || fail "no screenshot"
shot=$(ls "$ZV_GAME"/Media/ScreenShot/screen_*.jpg | head -n1)
identify "$shot" | grep -q JPEG || fail "screenshot is not a JPG"
zv_key "$WINDOW" r
zv_wait_text "$(LOG)" "Car put back on the road" 10 || fail "R did nothing"
zv_key "$WINDOW" Escape
sleep 2
click_question_cancel
zv_wait_text "$(LOG)" "Leave the race? CANCEL" 10 || fail "Cancel not taken"
sleep 1
grep -c "Screen entered: MainMenuState" "$(LOG)" | grep -q '^1$' || fail "left the race on Cancel"
zv_key "$WINDOW" Escape
sleep 2
click_question_ok
zv_wait_text "$(LOG)" "Leave the race? OK" 10 || fail "OK not taken"
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "not back in the main menu"
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30
echo PASS
