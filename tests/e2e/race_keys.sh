# Race keys with real input: Print writes a JPG, R puts the car back on the road, Escape then
# Cancel resumes the race, Escape then OK returns to the main menu. Before that, the view down the
# start straight, with shadows on, has no scenery drawn solid black. With the profile's effects
# volume at 0 the race is silent, while the menus play music after the intro and after the race.
source "$(dirname "$0")/common.sh"
SOUND="$ZV_SOURCE_DIR/tests/e2e/sound_check.py"
wav_now() { python3 "$SOUND" now "$ZV_WORK/out.wav"; }
sed -i 's|<Options>|<Options EffectsVolume="0.000000">|' "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
to_main_menu
menu_from=$(wav_now)
to_garage 0 2
menu_to=$(wav_now)
start_race
race_from=$(wav_now)
sleep 6   # countdown over: the race runs
zv_screenshot "$ZV_WORK/start.png"
# Between the HUD's top and the start line's black and white squares: the far barriers, boards
# and trees. Depth of field keeps them sharp, so a few of their darkest pixels (tyre stacks,
# the gantry's shade) stay near black; scenery drawn black by a shadow fault is thousands.
black=$(dark_pixels "$ZV_WORK/start.png" 340 140 1010 250)
[ "$black" -lt 600 ] || fail "$black pixels of the scenery down the straight are black"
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
race_to=$(wav_now)
zv_key "$WINDOW" Escape
sleep 2
click_question_ok
zv_wait_text "$(LOG)" "Leave the race? OK" 10 || fail "OK not taken"
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "not back in the main menu"
after_from=$(wav_now)
sleep 3
after_to=$(wav_now)
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30
level() { python3 "$SOUND" level "$ZV_WORK/out.wav" "$1" "$2"; }
menu=$(level "$menu_from" "$menu_to"); race=$(level "$race_from" "$race_to"); after=$(level "$after_from" "$after_to")
echo "menu $menu / race $race / menu after the race $after"
echo "$menu" | awk '{exit !($4 > 0.01)}' || fail "no music in the main menu after the intro"
echo "$race" | awk '{exit !($2 < 0.002)}' || fail "the race is heard with effects volume 0"
echo "$after" | awk '{exit !($4 > 0.01)}' || fail "no music in the main menu after the race"
echo PASS
