# One short race per weather on the first track, chosen with real clicks: a picture of the start
# in each, whose brightness and colour differ as the weathers promise (rain darker than sun, fog
# pale grey in the distance, night darkest), and the log names the weather the race took.
source "$(dirname "$0")/common.sh"
# In the window's picture: the whole view's brightness, and the distance ahead (between the HUD's
# panels, above the start sign): its brightness and colour saturation (fog makes it pale grey).
DISTANCE=480x80+340+120
stats() {
  convert "$1" -colorspace Gray -format "%[fx:mean] " info:
  convert "$1" -crop "$DISTANCE" +repage -colorspace Gray -format "%[fx:mean] " info:
  convert "$1" -crop "$DISTANCE" +repage -colorspace HSL -channel G -separate -format "%[fx:mean]" info:
}
to_main_menu
names=(Sunny Rainy Foggy Night)
for w in 0 1 2 3; do
  [ "$w" = 0 ] || zv_wait_count "$(LOG)" "Screen entered: MainMenuState" $((w + 1)) 30 || fail "no main menu before ${names[$w]}"
  wait_drawn MainMenuState 20 || fail "the main menu was not drawn before ${names[$w]}"
  to_garage 0 1 0 "" "$w"
  start_race
  zv_wait_count "$(LOG)" "weather ${names[$w]}" 2 10 || fail "the race did not take ${names[$w]}: $(grep -o 'weather [A-Za-z]*' "$(LOG)" | tail -n2)"
  sleep 2.5
  import -window "$WINDOW" "$ZV_WORK/${names[$w]}.png"
  read -r mean[$w] far[$w] colour[$w] <<<"$(stats "$ZV_WORK/${names[$w]}.png")"
  echo "${names[$w]}: brightness ${mean[$w]}, in the distance ${far[$w]}, saturation there ${colour[$w]}"
  zv_key "$WINDOW" Escape
  wait_drawn MyMessageBox 20 || fail "no exit question in ${names[$w]}"
  click_question_ok
done
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 5 30 || fail "no main menu after the last race"
less() { awk -v a="$1" -v b="$2" -v f="${3:-1}" 'BEGIN{exit !(a < b * f)}'; }
less "${mean[1]}" "${mean[0]}" 0.9 || fail "rain is not darker than sun"
less "${colour[2]}" "${colour[0]}" 0.5 || fail "fog does not grey the distance"
less "${far[0]}" "${far[2]}" 0.9 || fail "fog does not pale the distance"
less "${mean[3]}" "${mean[1]}" || fail "night is not the darkest"
less "${far[3]}" "${far[1]}" 0.6 || fail "the night's distance is not dark"
less "${far[3]}" "${far[0]}" 0.5 || fail "the night's distance is not darker than the day's"
grep -q "weather Night, headlights on 1 cars" "$(LOG)" || fail "no headlights at night: $(grep -o 'headlights on .*' "$(LOG)")"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn after the last race"
click_quit
expect_exit 0 30
echo PASS
