# Options through the real widgets: a new name typed, 800 x 600 picked from the size list, the
# race alpha and the effects volume lowered by four steps; OK resizes the window at once (the GUI
# follows), shows the restart notice, and Quit at the new size saves them all into the profile.
source "$(dirname "$0")/common.sh"
# A named player: no first-run prompt.
sed -i 's/Name="Player"/Name="Racer7"/' "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
start_to_intro
zv_key "$WINDOW" space
zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: MainMenuState" 20 || fail "no main menu"
sleep 1
# Places below are in the 1024 x 768 window, from the layouts' relative positions.
zv_click "$WINDOW" 160 458 # Options
zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: RaceOptionState" 20 || fail "no options screen"
sleep 1
zv_click "$WINDOW" 374 213 # the name field
xdotool key --delay 60 End $(printf 'BackSpace %.0s' $(seq 1 8))
xdotool type --delay 80 "Zoe9"
zv_click "$WINDOW" 380 517 # the window size list opens below its box...
sleep 0.5
zv_click "$WINDOW" 380 550 # ...its first entry, 800 x 600
for _ in 1 2 3 4; do zv_click "$WINDOW" 564 441; done # the race alpha bar's left arrow
for _ in 1 2 3 4; do zv_click "$WINDOW" 759 295; done # the effects volume bar's left arrow
zv_screenshot "$ZV_WORK/options.png"
zv_click "$WINDOW" 655 614 # OK
zv_wait_text "$ZV_GAME/Zentravoxel.log" "Window mode: 800 x 600, windowed" 20 || fail "window mode not switched"
sleep 1
geometry=$(xwininfo -id "$WINDOW" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
echo "window $geometry"
[ "$geometry" = "800x600" ] || fail "window is $geometry, not 800x600"
zv_screenshot "$ZV_WORK/notice.png"
# The notice's OK, centred in the 800 x 600 window: where the resized GUI puts it.
zv_click "$WINDOW" 400 346
sleep 1
zv_screenshot "$ZV_WORK/menu.png"
# Quit sits at (0.156, 0.816) of the window: only reachable if the GUI took the new size.
zv_click "$WINDOW" 125 490
expect_exit 0 30 "Quit at the new size"
profile="$ZV_GAME/Media/RaceOption/PlayerScript.xml"
grep -q 'Name="Zoe9"' "$profile" || fail "name not saved"
grep -q '<Width>800</Width>' "$profile" || fail "width not saved"
grep -q '<Height>600</Height>' "$profile" || fail "height not saved"
grep -q '<RaceAlpha>0.700000</RaceAlpha>' "$profile" || fail "race alpha not saved: $(grep RaceAlpha "$profile")"
grep -q 'EffectsVolume="0.600000"' "$profile" || fail "effects volume not saved: $(grep '<Options' "$profile")"
echo PASS
