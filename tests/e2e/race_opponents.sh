# A one-lap race against three opponents at Easy with real clicks, on a track other than the
# first (the seventh, paged to in the track selection; its lap is the shortest), the player's car
# driven by the bot at its best: the HUD's place "n/4" changes during the race, the result box
# agrees with the finish order, and the results table lists the four drivers in that order; Race
# again starts the same race from the grid.
source "$(dirname "$0")/common.sh"
export ZV_DEMO_DRIVER=1
to_main_menu # the player keeps the name "Player"
to_garage 6 1 3 0
grep -q "Race setup: track 7, 1 laps,.* 3 opponents, Easy" "$(LOG)" || fail "race setup not taken: $(grep 'Race setup' "$(LOG)")"
start_race
grep -q "RS_7_1024" "$(LOG)" || fail "not the seventh track"
zv_wait_text "$(LOG)" "Race opponents: 3 at Easy" 5 || fail "no opponents: $(grep 'Race opponents' "$(LOG)")"
zv_wait_text "$(LOG)" "Race finished in " 300 || fail "no finish"
zv_wait_text "$(LOG)" "Race result box: " 60 || fail "no result box"
wait_drawn MyMessageBox 20 || fail "the result box was not drawn"
click_result_ok
zv_wait_text "$(LOG)" "Screen entered: RaceResultsState" 30 || fail "no results table"
wait_drawn RaceResultsState 20 || fail "the results table was not drawn"
zv_screenshot "$ZV_WORK/results.png"
positions=$(grep -o 'Race position: [0-9]/4' "$(LOG)" | sort -u | wc -l)
[ "$positions" -ge 2 ] || fail "the HUD place never changed: $(grep 'Race position' "$(LOG)" | tr '\n' ' ')"
results=$(grep -o 'Results: .*' "$(LOG)" | tail -n1)
echo "$results"
[ "$(echo "$results" | grep -o '[1-4] [A-Za-z]* ' | wc -l)" = 4 ] || fail "not four drivers: $results"
# The finish order of the log: the player's finish, then the opponents' as they crossed the line.
first=$(echo "$results" | sed 's/Results: 1 \([A-Za-z]*\) .*/\1/')
if grep -q "Race finished in .*Congratulation" "$(LOG)"; then
  [ "$first" = Player ] || fail "the result box says won, the table says $first first"
else
  [ "$first" != Player ] || fail "the result box says lost, the table puts the player first"
fi
order=$(grep -o 'Opponent finished: [A-Za-z]*\|Race finished in' "$(LOG)" | sed 's/Opponent finished: //; s/Race finished in/Player/' | tr '\n' ' ')
table=$(echo "$results" | grep -o '[1-4] [A-Za-z]* [0-9]' | awk '{print $2}' | tr '\n' ' ')
[ "${order#"$table"}" != "$order" ] || fail "table order ($table) is not the finish order ($order)"
zv_click "$WINDOW" 614 643 # Race again: the same race from the grid
zv_wait_count "$(LOG)" "Screen entered: SinglePlayerPlayState" 2 30 || fail "Race again did not start a race"
zv_wait_count "$(LOG)" "Race opponents: 3 at Easy" 2 30 || fail "the race again has other opponents"
zv_wait_count "$(LOG)" "Race countdown started" 2 60 || fail "the race again did not start"
wait_drawn SinglePlayerPlayState 20 || fail "the race again was not drawn"
zv_key "$WINDOW" Escape
wait_drawn MyMessageBox 20 || fail "no exit question in the race again"
click_question_ok
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "leaving the race again did not lead to the main menu"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn"
click_quit
expect_exit 0 30
echo PASS
