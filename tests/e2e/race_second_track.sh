# A one-lap race on the second track, driven by the bot to its finish and its result box.
source "$(dirname "$0")/common.sh"
export ZV_DEMO_DRIVER=1
to_main_menu
to_garage 1 1
start_race
grep -q "RS_2_1005" "$(LOG)" || fail "not the second track"
zv_wait_text "$(LOG)" "Race finished in " 300 || fail "no finish"
sleep 6.5
click_result_ok
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "no main menu after the result"
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30
echo PASS
