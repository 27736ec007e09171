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

# Waits (at most $2 seconds) until the newest screen line of the log says screen $1 was drawn:
# it came up (entered, resumed, or a message box over it) and a frame has shown it since. $1 may
# name several screens as "A|B"; DRAWN is then the one drawn.
wait_drawn() {
  local name="$1" limit="${2:-30}" newest
  for _ in $(seq 1 $((limit * 10))); do
    newest=$(grep -E "Screen (entered|resumed|shown): " "$(LOG)" 2>/dev/null | tail -n1 | sed 's/.*Screen //')
    if [[ "$newest" =~ ^shown:\ ($name)$ ]]; then
      DRAWN="${BASH_REMATCH[1]}"
      return 0
    fi
    sleep 0.1
  done
  echo "timed out waiting for $name to be drawn: $(grep -E 'Screen (entered|resumed|shown): ' "$(LOG)" | tail -n1)" >&2
  return 1
}

# How many lines of the log hold text $1.
log_count() { grep -c -F -- "$1" "$(LOG)" 2>/dev/null || true; }

# Intro -> main menu, answering the first-run name prompt with $1 (default: keep "Player"); a
# profile already named gets no prompt.
to_main_menu() {
  start_to_intro
  zv_key "$WINDOW" space
  zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "no main menu"
  wait_drawn "MyMessageBox|MainMenuState" 20 || fail "neither the name prompt nor the main menu was drawn"
  [ "$DRAWN" = MainMenuState ] && return 0
  [ -n "${1:-}" ] && zv_type "$WINDOW" "$1"
  zv_key "$WINDOW" Return
  wait_drawn MainMenuState 20 || fail "the name prompt did not give way to the main menu"
}

# Opens the race setup's drop-down list at window place ($1, $2) and picks the entry at height $3,
# each click once the game says the list took the one before.
pick_from_list() {
  local opened picked
  opened=$(log_count "List open: ")
  picked=$(log_count "List picked: ")
  zv_click "$WINDOW" "$1" "$2"
  zv_wait_count "$(LOG)" "List open: " $((opened + 1)) 10 || fail "the list at $1, $2 did not open"
  zv_click "$WINDOW" 527 "$3"
  zv_wait_count "$(LOG)" "List picked: " $((picked + 1)) 10 || fail "no entry picked from the list at $1, $2"
}

# Main menu -> track selection, paged right $1 times -> race setup with $2 laps (1 or 2), $3
# opponents (0 "None" to 4; default 0, a time trial), level $4 (0 Easy, 1 Medium, 2 Difficult;
# default: as stored) and weather $5 (0 Sunny .. 3 Night; default: the track's own) -> garage.
to_garage() {
  local pages="${1:-0}" laps="${2:-1}" opponents="${3:-0}" level="${4:-}" weather="${5:-}" page shown
  zv_click "$WINDOW" 160 289
  zv_wait_text "$(LOG)" "Screen entered: ChooseMapState" 20 || fail "no track selection"
  wait_drawn ChooseMapState 20 || fail "the track selection was not drawn"
  for page in $(seq 1 "$pages"); do
    shown=$(log_count "Track shown: $((page + 1)) (")
    zv_click "$WINDOW" 627 292
    zv_wait_count "$(LOG)" "Track shown: $((page + 1)) (" $((shown + 1)) 10 || fail "track $((page + 1)) not shown"
  done
  zv_click "$WINDOW" 893 670
  zv_wait_text "$(LOG)" "Screen entered: MapSettingState" 20 || fail "no race setup"
  wait_drawn MapSettingState 20 || fail "the race setup was not drawn"
  if [ "$laps" = 1 ]; then pick_from_list 640 369 401; fi
  pick_from_list 640 299 $((331 + 20 * opponents))
  if [ -n "$level" ]; then pick_from_list 640 230 $((262 + 20 * level)); fi
  if [ -n "$weather" ]; then pick_from_list 640 438 $((470 + 20 * weather)); fi
  zv_click "$WINDOW" 893 670
  zv_wait_text "$(LOG)" "Screen entered: ChooseCarState" 90 || fail "no garage"
  wait_drawn ChooseCarState 30 || fail "the garage was not drawn"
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
