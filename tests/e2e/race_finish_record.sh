# Two bot-driven one-lap races on the first track, each in a game of its own, both set up with
# real clicks through the whole menu path.
# The first: the new lap record on disk as soon as the race is over (a crash afterwards keeps it)
# and after Quit, the result box and the main menu. The race is heard: the countdown beeps a
# second apart, and the engine idles on the grid and climbs to a far higher pitch at speed. No
# ghost is shown (no record run yet); the run is stored as the track's ghost file, sampled on
# the physics steps (at least 20 samples a second, however slow the frames).
# The second: that run drives as a see-through car (held back by two road resets, the player
# sees it ahead), the HUD shows the gap to it, and its own record replaces the file.
source "$(dirname "$0")/common.sh"
export ZV_DEMO_DRIVER=1
GHOST="$ZV_GAME/Media/RaceOption/Ghosts/1_1002_1.zvghost"
record_on_disk() {
  python3 - "$ZV_GAME/Media/RaceOption/PlayerScript.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
track = [t for t in list(ET.parse(sys.argv[1]).getroot())[2:] if list(t.attrib.values())[0] == "1_1002"][0]
record = float(list(track)[2].text)
print("one-lap record on disk", record)
sys.exit(0 if 0 < record < 5000 else 1)
PY
}
# The finish with a new record and the track's ghost saved; $1: the race's number (1, 2).
finish_race() {
  zv_wait_text "$(LOG)" "Race finished in " 240 || fail "race $1: no finish"
  grep -q "Congratulation, new record" "$(LOG)" || fail "race $1: no new record: $(grep 'Race finished' "$(LOG)")"
  zv_wait_text "$(LOG)" "Ghost: saved" 10 || fail "race $1: no ghost saved: $(grep 'Ghost' "$(LOG)")"
  [ -s "$GHOST" ] || fail "race $1: no ghost file at $GHOST"
  saved=$(grep -o 'Ghost: saved.*' "$(LOG)")
  echo "$saved"
  samples=$(echo "$saved" | sed -E 's/.*, ([0-9]+) samples,.*/\1/')
  time=$(grep -o 'Race finished in [0-9.]*' "$(LOG)" | awk '{print $4}')
  awk -v n="$samples" -v t="$time" 'BEGIN{printf "%.1f ghost samples a second\n", n / t; exit !(n >= 20 * t)}' ||
    fail "race $1: the ghost holds $samples samples of a $time s race"
  zv_wait_text "$(LOG)" "Race result box: Congratulation" 60 || fail "race $1: no result box"
  wait_drawn MyMessageBox 20 || fail "race $1: the result box was not drawn"
}
# The result box's OK, the main menu, Quit, and the game ends cleanly.
quit_after_race() {
  click_result_ok
  zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "no main menu after the race"
  wait_drawn MainMenuState 20 || fail "the main menu was not drawn after the race"
  click_quit
  expect_exit 0 30
}

# The first race: the record, its sound, and the run stored.
easy_targets 1_1002
to_main_menu "Bot"
to_garage 0 1
zv_screenshot "$ZV_WORK/garage.png"
start_race
grep -q "Ghost: none shown" "$(LOG)" || fail "a ghost before any record: $(grep 'Ghost' "$(LOG)")"
finish_race 1
zv_screenshot "$ZV_WORK/result.png"
record_on_disk || fail "record not saved when the race ended"
quit_after_race
record_on_disk || fail "record not kept after Quit"
first=$(md5sum <"$GHOST")
cp "$(LOG)" "$ZV_WORK/first.log"
SOUND="$ZV_SOURCE_DIR/tests/e2e/sound_check.py"
# The gaps between the moments the game played its beeps: a loaded machine stretches them.
played=$(grep -o 'Countdown beep: [0-3] at [0-9]*' "$ZV_WORK/first.log" | awk '{print $5}' |
  awk 'NR > 1 {printf "%s%.3f", (NR > 2 ? "," : ""), ($1 - last) / 1000} {last = $1}') ||
  fail "the countdown's beeps are not in the log"
beeps=$(python3 "$SOUND" countdown "$ZV_WORK/out.wav" ${played:+"$played"}) || fail "countdown: $beeps"
echo "$beeps"
go=$(echo "$beeps" | awk '/^go /{print $2}')
beep2=$(echo "$beeps" | awk '/^beep2 /{print $2}')
# Idle: between beeps 2 and 1 the car waits on the grid. Speed: well into the lap.
idle=$(awk "BEGIN{print $beep2 + 0.25, $beep2 + 0.85}")
fast=$(awk "BEGIN{print $go + 12, $go + 14}")
pitch=$(python3 "$SOUND" pitch "$ZV_WORK/out.wav" $idle $fast) || fail "engine: $pitch"
echo "$pitch"
race=$(python3 "$SOUND" level "$ZV_WORK/out.wav" "$go" "$(awk "BEGIN{print $go + 30}")")
echo "race $race"
echo "$race" | awk '{exit !($4 > 0.01)}' || fail "the race is silent ($race)"

# The second race: the record is made easy to beat again, the ghost drives.
easy_targets 1_1002
start_to_intro
zv_key "$WINDOW" space
zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "no main menu"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn"
to_garage 0 1
start_race
zv_wait_text "$(LOG)" "Ghost: shown" 5 || fail "no ghost shown: $(grep 'Ghost' "$(LOG)")"
zv_wait_text "$(LOG)" "Ghost gap: " 30 || fail "no gap to the ghost"
# Two resets put the player's car back a road point each time: the ghost pulls ahead.
gaps=$(grep -c "Ghost gap: " "$(LOG)")
zv_wait_count "$(LOG)" "Ghost gap: " $((gaps + 2)) 20 || fail "the gap is not taken as the car drives"
zv_key "$WINDOW" r
zv_wait_count "$(LOG)" "Car put back on the road" 1 10 || fail "the first reset was not taken"
zv_wait_count "$(LOG)" "Ghost gap: " $((gaps + 3)) 20 || fail "no gap after the first reset"
zv_key "$WINDOW" r
zv_wait_count "$(LOG)" "Car put back on the road" 2 10 || fail "the second reset was not taken"
gaps=$(grep -c "Ghost gap: " "$(LOG)")
zv_wait_count "$(LOG)" "Ghost gap: +" 1 20 || fail "never behind the ghost: $(grep 'Ghost gap' "$(LOG)" | tail -3)"
zv_wait_count "$(LOG)" "Ghost gap: " $((gaps + 2)) 20 || fail "the gap is not taken anew"
zv_screenshot "$ZV_WORK/ghost.png"
line=$(grep "Ghost gap: " "$(LOG)" | tail -1)
echo "$line"
read -r x y <<<"$(echo "$line" | sed -E 's/.*on screen at ([-0-9.]+) ([-0-9.]+).*/\1 \2/')"
awk -v x="$x" -v y="$y" 'BEGIN{exit !(x > 0.05 && x < 0.95 && y > 0.05 && y < 0.95)}' ||
  fail "the ghost is not in view ($x, $y)"
finish_race 2
quit_after_race
[ "$(md5sum <"$GHOST")" != "$first" ] || fail "the new record did not replace the ghost file"
echo PASS
