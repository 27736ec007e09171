# Closing the window ends the game, also while the name prompt is open.
source "$(dirname "$0")/common.sh"
start_to_intro
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30 "after closing the intro"

start_to_intro
zv_key "$WINDOW" Return
zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: MainMenuState" 20 || fail "no main menu"
sleep 2
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30 "after closing the prompt"
grep -q 'Name="Player"' "$ZV_GAME/Media/RaceOption/PlayerScript.xml" || fail "profile lost"
echo PASS
