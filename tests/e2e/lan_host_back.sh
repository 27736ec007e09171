# The host leaves its waiting room, and a player who found the host by typing its address.
# The joining player sits behind a router, where the search screen's broadcasts never reach
# the host: the host is not listed until its IP is typed. It joins; the host presses Back in
# the waiting room, which ends its server; the joining player's game lives on with its room and
# leaves it; a new Start in the garage finds nobody and the garage stays; Back, Back, and Quit
# ends the game cleanly.
source "$(dirname "$0")/lan_common.sh"

lan_make_bridge
lan_add_machine 1 10.77.0.1
lan_add_routed_machine 2
lan_route_to_segment 1
lan_start_one 1 Ann
lan_start_one 2 Bob
lan_boot 1
lan_boot 2

lan_host 1 3
lan_click 2 $MENU_MULTIPLAYER
lan_wait 2 "Screen entered: SearchServerState" 20 || fail "no search screen"
# Three discovery passes, and the host stays unseen.
lan_wait_count 2 "Search pass: " 3 30 || fail "the search screen did not search three times"
[ "$(lan_count 2 "Server listed:")" = 0 ] || fail "the host was found by broadcast across the router"
lan_click 2 $SEARCH_ADDRESS
lan_type 2 "10.77.0.1"
lan_click 2 $SEARCH_FIND
lan_wait 2 "Looking for a server at 10.77.0.1" 5 || fail "the typed address was not taken"
lan_wait 2 "Server listed: 10.77.0.1 track 3" 10 || fail "the host was not found at its address"
# The list is refilled every three seconds: the typed host comes back in every pass.
lan_wait_count 2 "Server listed: 10.77.0.1 track 3" 3 15 || fail "the typed host dropped out of later passes"
lan_join 2
lan_wait 2 "Joined race: track 3, 1 laps" 5 || fail "not the host's race: $(grep 'Joined race' "$(lan_log 2)")"
lan_wait 1 "Player list: Bob/1/UnReady Ann/0/UnReady" 10 || fail "the host does not list both players"
lan_wait 2 "Player list: Bob/1/UnReady Ann/0/UnReady" 10 || fail "the joining player does not list both players"

lan_click 1 $ROOM_BACK
lan_wait 2 "Network: the connection to the server ended" 30 || fail "the joining player never heard the server close"
grep -q "server:  server  initiative close!" "$LAN_WORK/game1.out" || fail "the host's server did not close"
# The joining player's game lives on: its room still takes the Back below.
kill -0 "${GAME_PID[2]}" || fail "the joining player's game died"
lan_shot 2 "$LAN_WORK/room_left.png"

garages=$(lan_count 2 "Screen resumed: ChooseCarState")
lan_click 2 $ROOM_BACK # back to the garage
lan_wait_count 2 "Screen resumed: ChooseCarState" $((garages + 1)) 30 || fail "Back did not lead to the garage"
lan_drawn 2 ChooseCarState 20 || fail "the garage was not drawn again"
# Start again: nobody answers at the old address any more; the garage stays and Back still works.
rooms=$(lan_count 2 "Screen entered: WaitingRoomState")
lan_click 2 $GARAGE_START
lan_wait 2 "Network: the connection attempt failed" 45 || fail "the failed connection was never noticed"
[ "$(lan_count 2 "Screen entered: WaitingRoomState")" = "$rooms" ] || fail "a waiting room opened without a server"
lan_click 2 $GARAGE_BACK
lan_wait 2 "Screen resumed: SearchServerState" 20 || fail "Back did not lead to the search screen"
lan_click 2 $SEARCH_BACK
lan_wait 2 "Screen resumed: MainMenuState" 20 || fail "Back did not lead to the main menu"
lan_drawn 2 MainMenuState 20 || fail "the main menu was not drawn again"
lan_click 2 $MENU_QUIT
for _ in $(seq 1 300); do kill -0 "${GAME_PID[2]}" 2>/dev/null || break; sleep 0.1; done
kill -0 "${GAME_PID[2]}" 2>/dev/null && fail "Quit did not end the joining player's game"
wait "${GAME_PID[2]}" || fail "the joining player's game ended with status $?"
unset 'GAME_PID[2]'
kill -0 "${GAME_PID[1]}" || fail "the host's game died"
echo PASS
