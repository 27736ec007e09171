# A terminate signal (a logout, kill) or Ctrl-C in the terminal ends the game like closing its
# window: exit status 0 and the profile keeps what the session changed (here the typed name),
# in the menus and in the middle of a race.
source "$(dirname "$0")/common.sh"
stop_with() { # signal, what the game was doing
  kill -"$1" "$ZV_GAME_PID"
  expect_exit 0 30 "after SIG$1 $2"
}
first_run_profile() { cp "$ZV_SOURCE_DIR/media/Media/RaceOption/PlayerScript.xml" "$ZV_GAME/Media/RaceOption/PlayerScript.xml"; }

for signal in TERM INT; do
  to_main_menu "Sig$signal"
  stop_with "$signal" "in the main menu"
  grep -q "Name=\"Sig$signal\"" "$ZV_GAME/Media/RaceOption/PlayerScript.xml" || fail "name lost on SIG$signal"
  first_run_profile # the next start asks for a name again
done

to_main_menu "Racer"
to_garage 0 1
start_race
sleep 6 # the countdown is over: the race runs
stop_with TERM "during a race"
grep -q 'Name="Racer"' "$ZV_GAME/Media/RaceOption/PlayerScript.xml" || fail "name lost on SIGTERM during a race"
echo PASS
