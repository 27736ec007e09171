# The time-trial ghost over two bot-driven one-lap races on the first track, each in a game of its
# own: the first sets the record and leaves the track's ghost file; the second shows that run as a
# see-through car (held back by two road resets, the player sees it ahead), the HUD's gap to it,
# and its own record replaces the file.
source "$(dirname "$0")/common.sh"
export ZV_DEMO_DRIVER=1
GHOST="$ZV_GAME/Media/RaceOption/Ghosts/1_1002_1.zvghost"
finish_race() {
  zv_wait_text "$(LOG)" "Race finished in " 240 || fail "no finish"
  grep -q "Congratulation, new record" "$(LOG)" || fail "no new record: $(grep 'Race finished' "$(LOG)")"
  zv_wait_text "$(LOG)" "Ghost: saved" 10 || fail "no ghost saved: $(grep 'Ghost' "$(LOG)")"
  [ -s "$GHOST" ] || fail "no ghost file at $GHOST"
  grep -o 'Ghost: saved.*' "$(LOG)"
  zv_wait_text "$(LOG)" "Race result box" 20 || fail "no result box"
  sleep 1
  click_result_ok
  zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "no main menu after the race"
  sleep 1
  click_quit
  expect_exit 0 30
}

# The first race: nothing to show yet, the run is stored.
easy_targets 1_1002
to_main_menu "Bot"
to_garage 0 1
start_race
grep -q "Ghost: none shown" "$(LOG)" || fail "a ghost before any record: $(grep 'Ghost' "$(LOG)")"
finish_race
first=$(md5sum <"$GHOST")
cp "$(LOG)" "$ZV_WORK/first.log"

# The second race: the record is made easy to beat again, the ghost drives.
easy_targets 1_1002
start_to_intro
zv_key "$WINDOW" space
zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "no main menu"
sleep 1.5
to_garage 0 1
start_race
zv_wait_text "$(LOG)" "Ghost: shown" 5 || fail "no ghost shown: $(grep 'Ghost' "$(LOG)")"
zv_wait_text "$(LOG)" "Ghost gap: " 30 || fail "no gap to the ghost"
sleep 2
# Two resets put the player's car back a road point each time: the ghost pulls ahead.
zv_key "$WINDOW" r
sleep 1.5
zv_key "$WINDOW" r
gaps=$(grep -c "Ghost gap: " "$(LOG)")
zv_wait_count "$(LOG)" "Ghost gap: +" 1 20 || fail "never behind the ghost: $(grep 'Ghost gap' "$(LOG)" | tail -3)"
zv_wait_count "$(LOG)" "Ghost gap: " $((gaps + 2)) 20 || fail "the gap is not taken anew"
zv_screenshot "$ZV_WORK/ghost.png"
line=$(grep "Ghost gap: " "$(LOG)" | tail -1)
echo "$line"
read -r x y <<<"$(echo "$line" | sed -E 's/.*on screen at ([-0-9.]+) ([-0-9.]+).*/\1 \2/')"
awk -v x="$x" -v y="$y" 'BEGIN{exit !(x > 0.05 && x < 0.95 && y > 0.05 && y < 0.95)}' ||
  fail "the ghost is not in view ($x, $y)"
finish_race
[ "$(md5sum <"$GHOST")" != "$first" ] || fail "the new record did not replace the ghost file"
echo PASS
