# Helpers of the menu end-to-end cases (sourced after common.sh). The game window is the
# profile's 1024 x 768; places are given as fractions of it, as in the layouts.

# Clicks at the fraction (x, y) of the window.
click_at() {
  zv_click "$WINDOW" "$(awk -v f="$1" 'BEGIN{printf "%d", f * 1024}')" "$(awk -v f="$2" 'BEGIN{printf "%d", f * 768}')"
  sleep 0.5
}

# Opens the drop-down list whose top edge is at fraction $1 of the height (lists sit at x 0.5 to
# 0.74, their entry box 30 px high) and picks its entry number $2 (0 first; 20 px a line).
pick_entry() {
  local top y
  top=$(awk -v f="$1" 'BEGIN{printf "%d", f * 768}')
  local opened picked
  opened=$(log_count "List open: ")
  picked=$(log_count "List picked: ")
  zv_click "$WINDOW" 614 $((top + 15))
  zv_wait_count "$(LOG)" "List open: " $((opened + 1)) 10 || fail "the list at $1 did not open"
  y=$((top + 47 + 20 * $2))
  zv_click "$WINDOW" 560 "$y"
  zv_wait_count "$(LOG)" "List picked: " $((picked + 1)) 10 || fail "nothing picked from the list at $1"
}

# The window's picture, with the pointer parked in a corner first.
menu_shot() {
  xdotool mousemove --window "$WINDOW" 2 2
  sleep 0.6
  import -window "$WINDOW" "$1"
}

# Intro, then the main menu with its name prompt answered, then Single Player.
to_track_selection() {
  start_to_intro
  zv_key "$WINDOW" space
  zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: MainMenuState" 20 || fail "no main menu"
  wait_drawn MyMessageBox 20 || fail "no name prompt"
  zv_type "$WINDOW" "Racer7"
  zv_key "$WINDOW" Return
  wait_drawn MainMenuState 20 || fail "the name prompt did not give way to the main menu"
  click_at 0.156 0.3767 # Single Player
  zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: ChooseMapState" 20 || fail "no track selection"
  zv_wait_text "$ZV_GAME/Zentravoxel.log" "Track shown: 1 (1_1002)" 10 || fail "track 1 not shown first"
  wait_drawn ChooseMapState 20 || fail "the track selection was not drawn"
}

# True when a picture is practically black (mean brightness below 1 %).
is_dark() { awk -v b="$(zv_brightness "$1")" 'BEGIN{exit !(b < 0.01)}'; }

# Pixels that differ between the same region (WxH+X+Y) of two pictures.
region_diff() {
  convert "$1" -crop "$3" +repage "$ZV_WORK/diff_a.png"
  convert "$2" -crop "$3" +repage "$ZV_WORK/diff_b.png"
  compare -metric AE -fuzz 3% "$ZV_WORK/diff_a.png" "$ZV_WORK/diff_b.png" null: 2>&1 || true
}

# Waits (at most $3 seconds) until the game's log holds line $1 at least $2 times.
wait_count() {
  local text="$1" count="$2" limit="${3:-20}"
  for _ in $(seq 1 $((limit * 10))); do
    [ "$(grep -c -F -- "$text" "$ZV_GAME/Zentravoxel.log")" -ge "$count" ] && return 0
    sleep 0.1
  done
  echo "timed out waiting for $count x '$text'" >&2
  return 1
}
