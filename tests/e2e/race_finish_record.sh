# The whole menu path with real clicks, a one-lap race driven by the bot to its finish on the
# first track, the result box, the main menu, and the new lap record on disk as soon as the race
# is over (a crash afterwards keeps it) and after Quit. The race is heard: the countdown beeps a
# second apart, and the engine idles on the grid and climbs to a far higher pitch at speed.
source "$(dirname "$0")/common.sh"
record_on_disk() {
  python3 - "$ZV_GAME/Media/RaceOption/PlayerScript.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
track = [t for t in list(ET.parse(sys.argv[1]).getroot())[2:] if list(t.attrib.values())[0] == "1_1002"][0]
record = float(list(track)[2].text)
print("one-lap record on disk", record)
sys.exit(0 if 0 < record < 5000 else 1)
PY
}
export ZV_DEMO_DRIVER=1
easy_targets 1_1002
to_main_menu "Bot"
to_garage 0 1
zv_screenshot "$ZV_WORK/garage.png"
start_race
sleep 3
zv_screenshot "$ZV_WORK/countdown.png"
zv_wait_text "$(LOG)" "Race finished in " 240 || fail "no finish"
grep -q "Congratulation, new record" "$(LOG)" || fail "no win with a new record: $(grep 'Race finished' "$(LOG)")"
zv_wait_text "$(LOG)" "Race result box: Congratulation" 20 || fail "no result box"
sleep 0.5 # drawn on the next frame
zv_screenshot "$ZV_WORK/result.png"
record_on_disk || fail "record not saved when the race ended"
click_result_ok
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20
sleep 1
click_quit
expect_exit 0 30
record_on_disk || fail "record not kept after Quit"
SOUND="$ZV_SOURCE_DIR/tests/e2e/sound_check.py"
beeps=$(python3 "$SOUND" countdown "$ZV_WORK/out.wav") || fail "countdown: $beeps"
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
echo PASS
