# Keys pressed as the window shows, or at the intro's first picture, open the main menu. Clicks
# land where the pointer is at the moment of the click: with the GUI's pointer resting on Multi
# Player, a move to Options and a click sent in one go opens Options, 20 times out of 20 (and
# Cancel, reached the same way, comes back). Then a click on a slider's bare track moves the slider
# there: the music and effects volumes and the race alpha taken by OK land in the profile.
source "$(dirname "$0")/common.sh"
profile="$ZV_GAME/Media/RaceOption/PlayerScript.xml"
sed -i 's/Name="Player"/Name="Racer7"/' "$profile"
# Keys pressed from the moment the window shows, before the menus' shared resources are in, open
# the main menu. The X server may drop a key sent before the game grabs the keyboard: one is sent
# every 0.1 s until the menu opens.
zv_start_game "$ZV_GAME" "$ZV_WORK"
WINDOW=$(zv_wait_window "Zentravoxel" 90) || fail "no game window"
xdotool mousemove --window "$WINDOW" 20 20
for _ in $(seq 1 100); do
  grep -q -F "Screen entered: MainMenuState" "$(LOG)" 2>/dev/null && break
  zv_alive "$ZV_GAME_PID" || fail "the game ended on a key pressed as the window showed"
  xdotool key space
  sleep 0.1
done
zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "keys pressed as the window showed did not open the main menu"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn after a key pressed as the window showed"
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30 "closed at the main menu opened by an early key"
# The intro takes a key pressed the moment its first picture is drawn.
rm -f "$(LOG)"
zv_start_game "$ZV_GAME" "$ZV_WORK"
WINDOW=$(zv_wait_window "Zentravoxel" 90) || fail "no game window"
xdotool mousemove --window "$WINDOW" 20 20
for _ in $(seq 1 9000); do grep -q -F "Intro first frame drawn" "$(LOG)" 2>/dev/null && break; sleep 0.01; done
grep -q -F "Intro first frame drawn" "$(LOG)" || fail "no intro frame"
xdotool key space
zv_wait_text "$(LOG)" "Screen entered: MainMenuState" 20 || fail "a key at the intro's first picture did not open the main menu"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn"
count() { grep -c -F -- "$1" "$(LOG)" || true; }
# Waits (at most 10 s) for the n-th line $2; a line $3 meanwhile is a wrong screen.
wait_screen() {
  local n="$1" want="$2" wrong="$3"
  for _ in $(seq 1 100); do
    [ "$(count "$wrong")" = 0 ] || fail "try $n: '$wrong' instead of '$want'"
    [ "$(count "$want")" -ge "$n" ] && return 0
    sleep 0.1
  done
  fail "try $n: no '$want'"
}
for i in $(seq 1 20); do
  xdotool mousemove --window "$WINDOW" 160 374 # rest on Multi Player
  sleep 0.4
  xdotool mousemove --window "$WINDOW" 160 458 click 1 # Options, in one go
  wait_screen "$i" "Screen entered: RaceOptionState" "Screen entered: SearchServerState"
  sleep 0.4
  xdotool mousemove --window "$WINDOW" 845 614 click 1 # Cancel, in one go
  wait_screen "$i" "Screen resumed: MainMenuState" "Screen entered: SearchServerState"
done
echo "20 of 20 quick clicks opened Options"

zv_click "$WINDOW" 160 458 # Options
zv_wait_count "$(LOG)" "Screen entered: RaceOptionState" 21 20 || fail "no options screen"
wait_drawn RaceOptionState 20 || fail "the options screen was not drawn"
# A quarter of the way along the tracks (the arrows are 23 px, the thumbs about 36) of the music
# bar (558..732), the effects bar (752..927) and the race alpha bar (558..927).
zv_click "$WINDOW" 622 296
zv_click "$WINDOW" 816 296
zv_click "$WINDOW" 662 441
zv_screenshot "$ZV_WORK/sliders.png"
zv_click "$WINDOW" 655 614 # OK
wait_drawn MyMessageBox 20 || fail "no restart notice"
click_result_ok # the restart notice
zv_wait_count "$(LOG)" "Screen resumed: MainMenuState" 21 20 || fail "not back in the main menu"
wait_drawn MainMenuState 20 || fail "the main menu was not drawn again"
click_quit
expect_exit 0 30 "Quit"
volume=$(sed -n 's:.*<MusicVolume>\(.*\)</MusicVolume>.*:\1:p' "$profile")
alpha=$(sed -n 's:.*<RaceAlpha>\(.*\)</RaceAlpha>.*:\1:p' "$profile")
effects=$(sed -n 's:.*EffectsVolume="\([^"]*\)".*:\1:p' "$profile")
echo "music volume $volume, effects volume $effects, race alpha $alpha"
awk -v v="$volume" 'BEGIN{exit !(v > 0.1 && v < 0.4)}' || fail "music volume $volume: the track click did not move the bar to a quarter"
awk -v v="$effects" 'BEGIN{exit !(v > 0.1 && v < 0.4)}' || fail "effects volume $effects: the track click did not move the bar to a quarter"
awk -v a="$alpha" 'BEGIN{exit !(a > 0.3 && a < 0.55)}' || fail "race alpha $alpha: the track click did not move the bar to a quarter"
echo PASS
