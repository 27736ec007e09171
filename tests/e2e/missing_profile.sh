# The player's profile gone or damaged. Without a profile the game ends with its error box, the
# text on stderr and status 1 (on OK, and on a terminate signal while the box waits). A damaged
# profile is set aside: the game says why, runs on the shipped profile, saves nothing and leaves
# the file byte for byte; window sizes no window can have are clamped with a log line; a track
# the profile does not hold ends the race with a clear error.
source "$(dirname "$0")/common.sh"
PROFILE="$ZV_GAME/Media/RaceOption/PlayerScript.xml"
cp "$PROFILE" "$ZV_WORK/shipped.xml"
rm "$PROFILE"
zv_start_game "$ZV_GAME" "$ZV_WORK"
zv_wait_text "$ZV_WORK/game.err" "Can not find player script file!" 60 || fail "no error text"
dialog=$(zv_wait_window "ErrorInfo" 20) || fail "no error dialog"
sleep 0.5
zv_key "$dialog" Return
expect_exit 1 20

zv_start_game "$ZV_GAME" "$ZV_WORK"
zv_wait_window "ErrorInfo" 60 >/dev/null || fail "no error dialog the second time"
kill -TERM "$ZV_GAME_PID"
expect_exit 1 10 "SIGTERM while the error dialog waits"

# Damaged: no options element, so the tracks would be read as the options.
python3 - "$ZV_WORK/shipped.xml" "$PROFILE" <<'PY'
import re, sys
text = open(sys.argv[1]).read().replace('Name="Player"', 'Name="Keeper"')
open(sys.argv[2], "w").write(re.sub(r"<Options>.*?</Options>", "", text, count=1, flags=re.S))
PY
cp "$PROFILE" "$ZV_WORK/damaged.xml"
start_to_intro
zv_key "$WINDOW" space
zv_wait_text "$(LOG)" "Profile notice: Player script file is damaged! (PlayerScript.xml: line" 30 ||
  fail "no damage notice"
wait_drawn MyMessageBox 20 || fail "the damage notice was not drawn"
zv_screenshot "$ZV_WORK/damage_notice.png"
click_result_ok
zv_wait_text "$(LOG)" "Message box open: Please input you name!" 20 || fail "no name prompt after the notice"
zv_type "$WINDOW" "Racer"
zv_key "$WINDOW" Return # the name prompt of the shipped profile
zv_wait_text "$(LOG)" "Profile notice: Could not save the player profile" 20 || fail "no save notice"
zv_wait_count "$(LOG)" "Message box open: " 3 20 || fail "the save notice was not shown in a box"
wait_drawn MyMessageBox 20 || fail "the save notice was not drawn"
zv_screenshot "$ZV_WORK/save_notice.png"
click_result_ok
wait_drawn MainMenuState 20 || fail "the main menu was not drawn after the notices"
click_quit
expect_exit 0 30
cmp -s "$PROFILE" "$ZV_WORK/damaged.xml" || fail "the damaged profile was written over"

# Window sizes no window can have.
sed -e 's|<Width>[^<]*</Width>|<Width>-640</Width>|' -e 's|<Height>[^<]*</Height>|<Height>tall</Height>|' \
  "$ZV_WORK/shipped.xml" >"$PROFILE"
start_to_intro
grep -q -F "PlayerScript.xml: Width: -640 is outside 320 to 8192; 320 is used" "$ZV_WORK/game.err" ||
  fail "no clamp line for the width"
grep -q -F 'PlayerScript.xml: Height: "tall" is not a number; 600 is used' "$ZV_WORK/game.err" ||
  fail "no line for the height"
kill -TERM "$ZV_GAME_PID"
expect_exit 0 30

# The first track has no element of its own (its key misspelt): the race ends with a clear error
# instead of putting the cars at NaN, and the profile keeps the name typed.
sed -e 's|<Track Key="1_1002">|<Track Key="1_1002-old">|' "$ZV_WORK/shipped.xml" >"$PROFILE"
to_main_menu "Keeper"
to_garage 0 1
zv_click "$WINDOW" 894 704
zv_wait_text "$ZV_WORK/game.err" 'Can not find the track in the player script file! (' 60 || fail "no error for the track"
grep -q -F 'no Track with Key "1_1002")' "$ZV_WORK/game.err" || fail "the error does not name the key"
dialog=$(zv_wait_window "ErrorInfo" 20) || fail "no error dialog for the track"
sleep 0.5
zv_key "$dialog" Return
expect_exit 1 20
grep -q 'Name="Keeper"' "$PROFILE" || fail "the name was lost"
echo PASS
