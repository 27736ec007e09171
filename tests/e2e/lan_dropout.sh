# A player's game dies in the middle of a LAN race: the host and the other player race on to
# the finish, one of them sees the win picture and the other the loss, and both return to the
# main menu. Then the two set up a second network game from there: new network objects, the
# screens of the first game entered again, both players in the new waiting room.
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
sleep 25 # in the middle of the lap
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

rooms=$(lan_count 2 "Screen entered: WaitingRoomState")
lan_host 1 2
lan_search_for 2 10.77.0.1
lan_wait 2 "Server listed: 10.77.0.1 track 2" 10 || fail "the second game's track is not listed"
lan_join 2
lan_wait_count 2 "Screen entered: WaitingRoomState" $((rooms + 1)) 5 || fail "no second waiting room"
lan_wait 1 "Player list: Bob/1/UnReady Ann/0/UnReady" 15 || fail "the second game's host does not list both players"
echo PASS
