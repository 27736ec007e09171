# Race keys with real input: Print writes a JPG, R puts a car that left the road back on it, Escape then
# Cancel resumes the race, Escape then OK returns to the main menu. Before that, the view down the
# start straight, with shadows on, has no scenery drawn solid black. With the profile's effects
# volume at 0 the race is silent, while the menus play music after the intro and after the race.
source "$(dirname "$0")/common.sh"
SOUND="$ZV_SOURCE_DIR/tests/e2e/sound_check.py"
wav_now() { python3 "$SOUND" now "$ZV_WORK/out.wav"; }
sed -i 's|<Options>|<Options EffectsVolume="0.000000">|' "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
export ZV_CAR_TRACE=1
# The newest "Player car:" trace line's x and z.
car_at() { grep -F "Player car:" "$(LOG)" | tail -n1 | awk '{for (i = 1; i < NF; i++) if ($i == "x" || $i == "z") printf "%s ", $(i + 1)}'; }
# Metres between two "x z" places.
apart() { echo "$1 $2" | awk '{print sqrt(($1 - $3) ^ 2 + ($2 - $4) ^ 2)}'; }
to_main_menu
menu_from=$(wav_now)
to_garage 0 2
menu_to=$(wav_now)
start_race
race_from=$(wav_now)
zv_wait_text "$(LOG)" "Race started" 30 || fail "the countdown did not end"
sleep 2 # the race camera swings from the start line to behind the car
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
# Off the road: full throttle and full left lock for three seconds.
xdotool mousemove --window "$WINDOW" 20 20
xdotool keydown Up keydown Left
sleep 3
xdotool keyup Left keyup Up
traces=$(grep -c -F "Player car:" "$(LOG)")
zv_wait_count "$(LOG)" "Player car:" $((traces + 1)) 10 || fail "no car trace"
off=$(car_at)
zv_key "$WINDOW" r
zv_wait_text "$(LOG)" "Car put back on the road at " 10 || fail "R did nothing"
road=$(grep -o "Car put back on the road at x [-0-9.]* z [-0-9.]*" "$(LOG)" | tail -n1 | awk '{print $9, $11}')
traces=$(grep -c -F "Player car:" "$(LOG)")
zv_wait_count "$(LOG)" "Player car:" $((traces + 1)) 10 || fail "no car trace after R"
back=$(car_at)
echo "off the road at $off, put back at $road, then at $back"
awk -v d="$(apart "$off" "$road")" 'BEGIN{exit !(d > 2)}' || fail "R did not move the car: $off -> $road"
awk -v d="$(apart "$back" "$road")" 'BEGIN{exit !(d < 1)}' || fail "the car did not stay on the road: $road -> $back"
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
