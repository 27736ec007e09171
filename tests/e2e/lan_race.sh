# A LAN race of three games on a private bridge: the host creates the race (track 1, one lap),
# two players find it in their search lists, join, everyone gets ready, the host starts, the
# driver bots race to the finish through the same commands as keys. Every game lists all three
# cars on its HUD, exactly one shows the win picture, all return to the main menu, and the
# copies of each car follow their owner's car (state blending works).
# Prints the traffic each game sends and receives and how far the copies are off.
source "$(dirname "$0")/lan_common.sh"

# Two players of the same name: they must drive cars of different names.
lan_start_all 3 Ann Bob Ann
lan_host 1 1 0
lan_search_for 2 10.77.0.1
lan_join 2 1
lan_search_for 3 10.77.0.1
lan_join 3 2
# The server lists its players in the byte order of their addresses: the host's loopback last.
lan_wait 1 "Player list: Bob/1/UnReady Ann 2/2/UnReady Ann/0/UnReady" 20 || fail "the host's list is not the three players"
for i in 2 3; do
  lan_wait "$i" "Joined race: track 1, 1 laps" 5 || fail "game $i does not race the host's race: $(grep 'Joined race' "$(lan_log "$i")")"
done
lan_ready_and_start 3
for i in 1 2 3; do lan_wait "$i" "Race begins" 90 || fail "game $i: the race never began"; done
sleep 20
for i in 1 2 3; do lan_shot "$i" "$LAN_WORK/race$i.png"; done # kept with ZV_KEEP=1
for i in 1 2 3; do lan_wait "$i" "Race finished:" 150 || fail "game $i: its car never finished"; done
for i in 1 2 3; do lan_wait_count "$i" "Screen entered: MainMenuState" 2 30 || fail "game $i: not back in the main menu"; done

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

echo "--- traffic"
for i in 1 2 3; do echo "game $i: $(grep -F 'Network traffic' "$(lan_log "$i")" | sed 's/.*Network traffic/traffic/')"; done
echo "--- copies against their owners"
python3 "$(dirname "$0")/copy_agreement.py" "$(lan_log 1)" "$(lan_log 2)" "$(lan_log 3)" ||
  fail "the cars' copies do not follow their owners"
echo PASS
