# A player's game dies in the middle of a LAN race: the host and the other player race on to
# the finish, one of them sees the win picture and the other the loss, and both return to the
# main menu. Then the two set up a second network game from there: new network objects, the
# screens of the first game entered again, both players in the new waiting room. They race
# again, and this time the host's game dies mid-race: the other game says that the host has
# left the race and goes back to the main menu.
source "$(dirname "$0")/lan_common.sh"

lan_start_all 3 Ann Bob Cid
lan_host 1 1 0
lan_search_for 2 10.77.0.1
lan_join 2 1
lan_search_for 3 10.77.0.1
lan_join 3 2
lan_wait 1 "Player list: Bob/1/UnReady Cid/2/UnReady Ann/0/UnReady" 20 || fail "the host's list is not the three players"
lan_ready_and_start 3
for i in 1 2 3; do lan_wait "$i" "Race begins" 90 || fail "game $i: the race never began"; done
lan_wait_clock 3 25 120 || fail "game 3's race never got 25 s in" # the middle of the lap
kill -9 "${GAME_PID[3]}"
wait "${GAME_PID[3]}" 2>/dev/null || true
unset 'GAME_PID[3]'
for i in 1 2; do lan_wait "$i" "Race finished:" 150 || fail "game $i: its car never finished"; done
for i in 1 2; do lan_wait_count "$i" "Screen entered: MainMenuState" 2 30 || fail "game $i: not back in the main menu"; done
wins=$(( $(lan_count 1 "Race result shown: win") + $(lan_count 2 "Race result shown: win") ))
losses=$(( $(lan_count 1 "Race result shown: loss") + $(lan_count 2 "Race result shown: loss") ))
[ "$wins" = 1 ] && [ "$losses" = 1 ] || fail "$wins win pictures and $losses loss pictures"
# The host's server noticed the lost player.
grep -q "server:connection break!" "$LAN_WORK/game1.out" || fail "the server never noticed the lost player"
for i in 1 2; do kill -0 "${GAME_PID[$i]}" || fail "game $i died"; done
# The copies of the two games that raced to the end (reported, not judged: a third car was
# lost on the way).
for i in 1 2; do cp "$(lan_log "$i")" "$LAN_WORK/first_race$i.log"; done
echo "--- copies against their owners, two games"
python3 "$(dirname "$0")/copy_agreement.py" "$LAN_WORK/first_race1.log" "$LAN_WORK/first_race2.log" || true

rooms=$(lan_count 2 "Screen entered: WaitingRoomState")
lan_host 1 2
lan_search_for 2 10.77.0.1
lan_wait 2 "Server listed: 10.77.0.1 track 2" 10 || fail "the second game's track is not listed"
lan_join 2
lan_wait_count 2 "Screen entered: WaitingRoomState" $((rooms + 1)) 5 || fail "no second waiting room"
lan_wait 1 "Player list: Bob/1/UnReady Ann/0/UnReady" 15 || fail "the second game's host does not list both players"

menus=$(lan_count 2 "Screen entered: MainMenuState")
races=$(lan_count 2 "Race begins")
traced=$(lan_trace_lines 2)
lan_ready_and_start 2
lan_wait_count 2 "Race begins" $((races + 1)) 90 || fail "the second race never began"
lan_wait_clock 2 8 60 "$traced" || fail "the second race never got 8 s in"
kill -9 "${GAME_PID[1]}"
wait "${GAME_PID[1]}" 2>/dev/null || true
unset 'GAME_PID[1]'
lan_wait 2 "The host has left the race" 60 || fail "game 2 was not told that the host has left"
lan_wait_count 2 "Screen entered: MainMenuState" $((menus + 1)) 10 || fail "game 2 did not go back to the main menu"
[ "$(lan_count 2 "Race finished:")" = 1 ] || fail "game 2 finished a race its host had left"
lan_click 2 $QUESTION_OK
kill -0 "${GAME_PID[2]}" || fail "game 2 died after its host left"
echo PASS
