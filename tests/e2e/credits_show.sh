# Credits: the whole credits file is read, its text rises into view over the backdrop while the
# credits music plays, and a key returns to the main menu.
source "$(dirname "$0")/common.sh"
sed -i 's/Name="Player"/Name="Racer7"/' "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
now() { date +%s.%N; }
start_to_intro
t0=$(now) # the music device opens with the intro: position 0 of the recording
zv_key "$WINDOW" space
zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: MainMenuState" 20 || fail "no main menu"
tMenu=$(now)
sleep 3
zv_screenshot "$ZV_WORK/menu.png"
zv_click "$WINDOW" 160 543 # Credits
zv_wait_text "$ZV_GAME/Zentravoxel.log" "Screen entered: ShowCreditState" 20 || fail "no credits screen"
tCredits=$(now)
lines=$(grep -c '' "$ZV_GAME/Media/GameHud/CreditText.ntt")
zv_wait_text "$ZV_GAME/Zentravoxel.log" "Credits: $lines lines" 5 || fail "credits file not read whole ($lines lines)"
sleep 1
zv_screenshot "$ZV_WORK/credits_start.png"
sleep 11 # the first lines have risen above the horizon by now
zv_screenshot "$ZV_WORK/credits_text.png"
tLeave=$(now)
zv_key "$WINDOW" space
sleep 1.5
zv_screenshot "$ZV_WORK/menu_again.png"
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30

# Text shows up in the middle of the picture, above the horizon (1024 x 768 window at 128, 128).
band="400x110+440+660"
convert "$ZV_WORK/credits_start.png" -crop "$band" +repage "$ZV_WORK/band_start.png"
convert "$ZV_WORK/credits_text.png" -crop "$band" +repage "$ZV_WORK/band_text.png"
changed=$(compare -metric AE -fuzz 15% "$ZV_WORK/band_start.png" "$ZV_WORK/band_text.png" null: 2>&1 || true)
echo "pixels changed by the rising text: $changed"
awk "BEGIN{exit !($changed > 800)}" || fail "no credits text rose into view"
# Back on the main menu: the screen is the menu again, not the credits.
mae() { compare -metric MAE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true; }
back=$(mae "$ZV_WORK/menu.png" "$ZV_WORK/menu_again.png")
away=$(mae "$ZV_WORK/menu.png" "$ZV_WORK/credits_text.png")
echo "difference to the menu: after the key $back, during the credits $away"
awk "BEGIN{exit !($back < 0.02 && $away > 0.05)}" || fail "the key did not lead back to the menu"

# The credits music plays while the credits show; the menu before them keeps the title music.
rms() { sox "$ZV_WORK/out.wav" -n trim "$1" "$2" stat 2>&1 | awk '/RMS +amplitude/{print $3}'; }
menuAt=$(echo "$tMenu - $t0 + 0.5" | bc); creditsAt=$(echo "$tCredits - $t0 + 1" | bc)
creditsFor=$(echo "$tLeave - $tCredits - 2" | bc)
menuMusic=$(rms "$menuAt" 2); music=$(rms "$creditsAt" "$creditsFor")
echo "RMS menu $menuMusic, credits $music"
awk "BEGIN{exit !($menuMusic > 0.01 && $music > 0.02)}" || fail "music not heard (menu $menuMusic, credits $music)"
echo PASS
