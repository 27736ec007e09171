# A LAN race of three games on a private bridge: the host creates the race (track 1, one lap),
# two players find it in their search lists (track title, host, players), join, everyone gets
# ready, the host starts, the driver bots race to the finish through the same commands as keys.
# Game 2's player types its name at the first-run prompt: it reaches both waiting rooms and the
# HUDs. Mid-race the host keeps its exit question open for 5 s: the others keep receiving its
# car's states. Game 3's bot sets off 20 s late: the host's game has left its race before game 3
# finishes, and its server stays until game 3's finish has come in. Every game lists all three
# cars on its HUD, exactly one shows the win picture, all return to the main menu, the race
# clocks agree, and the copies of each car follow their owner's car.
# Prints the traffic each game sends and receives and how far the copies are off.
source "$(dirname "$0")/lan_common.sh"

# Two players of the same name: they must drive cars of different names.
lan_make_bridge
for i in 1 2 3; do
  lan_add_machine "$i" "10.77.0.$i"
  lan_prepare_game "$i"
  lan_start_xvfb "$i"
done
lan_name_player 1 Ann
lan_name_player 3 Ann
GAME_ENV[3]="ZV_DEMO_DRIVER_DELAY=20"
for i in 1 2 3; do lan_start_game "$i"; done
lan_boot 1
lan_boot_to_menu 2 Bob
lan_boot 3

lan_host 1 1 0
lan_wait 1 "Room address: Players join this race at 10.77.0.1, port 60001" 5 || fail "the host's room does not show its address"
lan_wait 1 "Room status: The race waits for players to join." 5 || fail "the lone host is not told the race waits"
lan_search_for 2 10.77.0.1
lan_wait 2 "Search status: Searching for races on this network..." 1 || fail "Search does not say it searches"
lan_wait 2 "Server listed: 10.77.0.1 track 1 (Sunvale Speedway) " 1 || fail "the list does not show the track's title"
lan_wait 2 "host Ann, players 1" 1 || fail "the list does not show the host and its players: $(grep 'Server listed' "$(lan_log 2)" | tail -n1)"
lan_join 2 1
lan_wait 2 "Room address: Host at 10.77.0.1, port 60001" 5 || fail "the joining player's room does not show the host's address"
lan_search_for 3 10.77.0.1
lan_wait 3 "host Ann, players 2" 5 || fail "the list does not count the room's players"
lan_join 3 2
# The server lists its players in the byte order of their addresses: the host's loopback last.
for i in 1 2; do
  lan_wait "$i" "Player list: Bob/1/UnReady Ann 2/2/UnReady Ann/0/UnReady" 20 || fail "game $i's list is not the three players"
done
for i in 2 3; do
  lan_wait "$i" "Joined race: track 1, 1 laps" 5 || fail "game $i does not race the host's race: $(grep 'Joined race' "$(lan_log "$i")")"
done
lan_ready_and_start 3
for i in 1 2 3; do lan_wait "$i" "Race begins" 90 || fail "game $i: the race never began"; done
lan_wait_clock 1 15 120 || fail "the host's race never got 15 s in"

# The host's exit question stays open 5 s of race clock; its race, and its car's states, go on.
lan_key 1 Escape
lan_wait 1 "Race goes on under the exit question" 10 || fail "the host's exit question did not open"
before=$(lan_states_from 2 0)
from=$(lan_clock 2)
lan_wait_clock 2 "$(awk -v c="$from" 'BEGIN{print c + 5}')" 60 || fail "game 2's race stood still"
after=$(lan_states_from 2 0)
[ $((after - before)) -ge 25 ] || fail "game 2 got $((after - before)) states of the host's car while its question was open"
lan_click 1 $QUESTION_CANCEL
lan_wait 1 "Leave the race? CANCEL" 10 || fail "the host's Cancel was not taken"
echo "states of the host's car at game 2 during the question: $((after - before)) in 5 s"

for i in 1 2 3; do lan_shot "$i" "$LAN_WORK/race$i.png"; done # kept with ZV_KEEP=1
for i in 1 2; do lan_wait "$i" "Race finished:" 150 || fail "game $i: its car never finished"; done
lan_wait_count 1 "Screen entered: MainMenuState" 2 30 || fail "the host is not back in the main menu"
lan_wait 3 "Race finished:" 150 || fail "game 3: its car never finished"
# The host's game had left its race before game 3 finished; its server stayed for game 3.
grep -q "server:the host has left its race" "$LAN_WORK/game1.out" || fail "the host's server did not stay"
[ "$(lan_count 3 "The host has left the race")" = 0 ] || fail "game 3 lost the host's server before its finish"
for _ in $(seq 1 100); do grep -q "server:the race is over, closing" "$LAN_WORK/game1.out" && break; sleep 0.1; done
grep -q "server:the race is over, closing" "$LAN_WORK/game1.out" || fail "the host's server never took game 3's finish"
for i in 2 3; do lan_wait_count "$i" "Screen entered: MainMenuState" 2 30 || fail "game $i: not back in the main menu"; done

for i in 1 2 3; do
  cars=$(grep -F "Race cars:" "$(lan_log "$i")")
  for car in Ann0 Bob1 "Ann 22"; do echo "$cars" | grep -q -F " $car" || fail "game $i: no car $car in: $cars"; done
  ranking=$(grep -F "Race finished:" "$(lan_log "$i")" | sed 's/.*HUD ranking://')
  for car in "Ann" "Bob"; do
    echo "$ranking" | grep -q -F " $car]" || fail "game $i: $car missing from the HUD ranking:$ranking"
  done
  [ "$(echo "$ranking" | grep -o '\[' | wc -l)" = 3 ] || fail "game $i: HUD ranking is not three cars:$ranking"
done
wins=0; losses=0
for i in 1 2 3; do
  wins=$((wins + $(lan_count "$i" "Race result shown: win")))
  losses=$((losses + $(lan_count "$i" "Race result shown: loss")))
done
[ "$wins" = 1 ] && [ "$losses" = 2 ] || fail "$wins win pictures and $losses loss pictures"

echo "--- race clocks"
python3 - "$(lan_log 1)" "$(lan_log 2)" "$(lan_log 3)" <<'PY' || fail "the games' race clocks disagree"
import re, sys
clocks = []
for path in sys.argv[1:]:
    samples = [(int(m.group(1)), float(m.group(2))) for m in
               (re.search(r"Remote states received at (\d+) \(race clock ([\d.]+) s\)", l) for l in open(path, errors="replace")) if m]
    clocks.append([s for s in samples if s[1] > 0])
worst = 0.0
for a in range(len(clocks)):
    for b in range(a + 1, len(clocks)):
        for wall, clock in clocks[a]:
            later = [s for s in clocks[b] if s[0] >= wall]
            earlier = [s for s in clocks[b] if s[0] <= wall]
            if not later or not earlier or later[0][0] - earlier[-1][0] > 1000 or later[0][0] == earlier[-1][0]:
                continue
            (w0, c0), (w1, c1) = earlier[-1], later[0]
            other = c0 + (c1 - c0) * (wall - w0) / (w1 - w0)
            worst = max(worst, abs(other - clock))
print("largest difference between two games' race clocks at the same moment: %.3f s" % worst)
sys.exit(0 if worst < 0.1 else 1)
PY
echo "--- traffic"
for i in 1 2 3; do echo "game $i: $(grep -F 'Network traffic' "$(lan_log "$i")" | sed 's/.*Network traffic/traffic/')"; done
echo "--- copies against their owners"
python3 "$(dirname "$0")/copy_agreement.py" "$(lan_log 1)" "$(lan_log 2)" "$(lan_log 3)" ||
  fail "the cars' copies do not follow their owners"
echo PASS
