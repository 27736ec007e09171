# A key leads to the main menu; the first-run prompt takes a typed name; Quit ends with 0 and
# the saved profile holds the name.
source "$(dirname "$0")/common.sh"
start_to_intro
zv_key "$WINDOW" space
zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: MainMenuState" 20 || fail "no main menu"
wait_drawn MyMessageBox 20 || fail "no name prompt"
zv_screenshot "$ZV_WORK/menu.png"
zv_type "$WINDOW" "Racer7"
zv_key "$WINDOW" Return
wait_drawn MainMenuState 20 || fail "the name prompt did not give way to the main menu"
# Quit sits at (0.156, 0.816) of the 1024 x 768 window.
zv_click "$WINDOW" 160 627
expect_exit 0 30
grep -q 'Name="Racer7"' "$ZV_GAME/Media/RaceOption/PlayerScript.xml" || fail "name not saved"
echo PASS
