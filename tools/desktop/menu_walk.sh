# Walking the game's menus to a race with real clicks, for the demonstration and the end-to-end
# tests (sourced after session.sh; needs WINDOW, ZV_GAME and a fail function). Window coordinates are
# for the 1024 x 768 window of the shipped profile.
# The game's log: beside a portable game, or ZV_LOG (an installed game's state folder).
LOG() { echo "${ZV_LOG:-$ZV_GAME/Zentravoxel.log}"; }

# Starts the game in ZV_GAME and waits for the intro's first frame; sets WINDOW to the game window.
start_to_intro() {
  rm -f "$(LOG)"
  zv_start_game "$ZV_GAME" "$ZV_WORK"
  zv_wait_text "$(LOG)" "Intro first frame" 90 || fail "no intro frame"
  WINDOW=$(zv_wait_window "Zentravoxel" 10) || fail "no game window"
}

# Intro -> main menu, answering the first-run name prompt with $1 (default: keep "Player").
to_main_menu() {
  start_to_intro
  zv_key "$WINDOW" space
  zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "no main menu"
  sleep 1.5
  [ -n "${1:-}" ] && zv_type "$WINDOW" "$1"
  zv_key "$WINDOW" Return
  sleep 1
}

# Main menu -> track selection, paged right $1 times -> race setup with $2 laps (1 or 2), $3
# opponents (0 "None" to 4; default 0, a time trial), level $4 (0 Easy, 1 Medium, 2 Difficult;
# default: as stored) and weather $5 (0 Sunny .. 3 Night; default: the track's own) -> garage.
to_garage() {
  local pages="${1:-0}" laps="${2:-1}" opponents="${3:-0}" level="${4:-}" weather="${5:-}"
  zv_click "$WINDOW" 160 289
  zv_wait_text "$(LOG)" "Screen entered: ChooseMapState" 20 || fail "no track selection"
  sleep 1
  for _ in $(seq 1 "$pages"); do zv_click "$WINDOW" 627 292; sleep 0.5; done
  zv_click "$WINDOW" 893 670
  zv_wait_text "$(LOG)" "Screen entered: MapSettingState" 20 || fail "no race setup"
  sleep 1
  if [ "$laps" = 1 ]; then zv_click "$WINDOW" 640 369; sleep 0.8; zv_click "$WINDOW" 527 401; sleep 0.5; fi
  zv_click "$WINDOW" 640 299; sleep 0.8; zv_click "$WINDOW" 527 $((331 + 20 * opponents)); sleep 0.5
  if [ -n "$level" ]; then zv_click "$WINDOW" 640 230; sleep 0.8; zv_click "$WINDOW" 527 $((262 + 20 * level)); sleep 0.5; fi
  if [ -n "$weather" ]; then zv_click "$WINDOW" 640 438; sleep 0.8; zv_click "$WINDOW" 527 $((470 + 20 * weather)); sleep 0.5; fi
  zv_click "$WINDOW" 893 670
  zv_wait_text "$(LOG)" "Screen entered: ChooseCarState" 90 || fail "no garage"
  sleep 2
}

# Garage -> race, waiting until the countdown has started.
start_race() {
  zv_click "$WINDOW" 894 704
  zv_wait_text "$(LOG)" "Screen entered: SinglePlayerPlayState" 20 || fail "no race"
  zv_wait_text "$(LOG)" "Race countdown started" 120 || fail "the race did not start"
}

# The result box's OK (centred) and the exit question's OK and Cancel.
click_result_ok() { zv_click "$WINDOW" 512 443; }
click_question_ok() { zv_click "$WINDOW" 418 443; }
click_question_cancel() { zv_click "$WINDOW" 606 443; }
# Quit in the main menu.
click_quit() { zv_click "$WINDOW" 160 627; }

# Makes the copied profile's track $1 easy to win: a long target time and old records to beat.
easy_targets() {
  local profile="$ZV_GAME/Media/RaceOption/PlayerScript.xml"
  python3 - "$profile" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
path, key = sys.argv[1], sys.argv[2]
tree = ET.parse(path)
for track in list(tree.getroot())[2:]:
    if list(track.attrib.values())[0] == key:
        fields = list(track)
        fields[1].text = "900.000000"
        for lap in range(7):
            fields[2 + lap].text = "%f" % (5000.0 * (lap + 1))
tree.write(path, encoding="UTF-8", xml_declaration=True)
PY
}
