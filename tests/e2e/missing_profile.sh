# Without a profile the game ends with its error box, the text on stderr and status 1.
source "$(dirname "$0")/common.sh"
rm "$ZV_GAME/Media/RaceOption/PlayerScript.xml"
zv_start_game "$ZV_GAME" "$ZV_WORK"
zv_wait_text "$ZV_WORK/game.err" "Can not find player script file!" 60 || fail "no error text"
dialog=$(zv_wait_window "ErrorInfo" 20) || fail "no error dialog"
sleep 0.5
zv_key "$dialog" Return
expect_exit 1 20
echo PASS
