# A terminate signal (a logout, kill) or Ctrl-C in the terminal ends the game like closing its
# window: exit status 0 and the profile keeps what the session changed (here the typed name).
source "$(dirname "$0")/common.sh"
for signal in TERM INT; do
  start_to_intro
  zv_key "$WINDOW" space
  zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: MainMenuState" 20 || fail "no main menu"
  sleep 2
  zv_type "$WINDOW" "Sig$signal"
  zv_key "$WINDOW" Return
  sleep 1
  kill -"$signal" "$ZV_GAME_PID"
  expect_exit 0 30 "after SIG$signal"
  grep -q "Name=\"Sig$signal\"" "$ZV_GAME/Media/RaceOption/PlayerScript.xml" || fail "name lost on SIG$signal"
  # The next start asks no name: put the first-run profile back for the next signal.
  cp "$ZV_SOURCE_DIR/media/Media/RaceOption/PlayerScript.xml" "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
done
echo PASS
