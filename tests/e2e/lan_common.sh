# Shared set-up of the LAN end-to-end cases (sourced, bash): several laid-out games, each with
# its own copy of the game, its own Xvfb, its own sound file and its own network namespace.
# The namespaces are joined by veth links on a private bridge (in a namespace of its own), so
# discovery broadcasts stay on that bridge. Everything made here is removed on any exit.
set -euo pipefail

# A skip is reported as a skip: ctest maps this exit code to SKIP (SKIP_RETURN_CODE).
LAN_SKIP_CODE=77
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the LAN cases need root for network namespaces"; exit "$LAN_SKIP_CODE"; }
command -v ip >/dev/null || { echo "SKIP: no ip command"; exit "$LAN_SKIP_CODE"; }

LAN_WORK=$(mktemp -d /tmp/zv_lan_XXXXXX)
LAN_TAG="zvl$$"                 # prefix of every namespace made here
LAN_BRIDGE_NS="${LAN_TAG}br"    # holds the bridge
LAN_NAMESPACES=()               # every namespace made here, removed at the end
LAN_XVFB_PIDS=()
declare -A GAME_DIR GAME_NS GAME_DISPLAY GAME_PID GAME_WINDOW GAME_ENV # GAME_ENV: extra VAR=value words
export LP_NUM_THREADS=3

lan_cleanup() {
  local rc=$?
  for i in "${!GAME_PID[@]}"; do kill "${GAME_PID[$i]}" 2>/dev/null || true; done
  sleep 0.5
  for i in "${!GAME_PID[@]}"; do kill -9 "${GAME_PID[$i]}" 2>/dev/null || true; done
  for pid in "${LAN_XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for ns in "${LAN_NAMESPACES[@]}"; do ip netns del "$ns" 2>/dev/null || true; done
  if [ "${ZV_KEEP:-0}" = 1 ]; then echo "kept $LAN_WORK"; else rm -rf "$LAN_WORK"; fi
  exit $rc
}
trap lan_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for i in "${!GAME_DIR[@]}"; do
    echo "--- game $i: last log lines"; tail -n 15 "${GAME_DIR[$i]}/Zentravoxel.log" 2>/dev/null || true
    echo "--- game $i: stderr"; tail -n 15 "$LAN_WORK/game$i.err" 2>/dev/null || true
  done
  exit 1
}

# The private bridge that the machines' links plug into.
lan_make_bridge() {
  ip netns add "$LAN_BRIDGE_NS"
  LAN_NAMESPACES+=("$LAN_BRIDGE_NS")
  ip -n "$LAN_BRIDGE_NS" link set lo up
  ip -n "$LAN_BRIDGE_NS" link add zvbr type bridge stp_state 0
  ip -n "$LAN_BRIDGE_NS" link set zvbr up
}

# Machine $1 with address $2 (10.x.y.z/24) on the bridge; broadcasts to 255.255.255.255 leave by its link.
lan_add_machine() {
  local i="$1" address="$2" ns="${LAN_TAG}m$1"
  ip netns add "$ns"
  LAN_NAMESPACES+=("$ns")
  ip link add "zveth$i" netns "$ns" type veth peer name "zvport$i" netns "$LAN_BRIDGE_NS"
  ip -n "$ns" link set lo up
  ip -n "$ns" addr add "$address/24" dev "zveth$i"
  ip -n "$ns" link set "zveth$i" up
  ip -n "$ns" route add 255.255.255.255/32 dev "zveth$i"
  ip -n "$LAN_BRIDGE_NS" link set "zvport$i" master zvbr
  ip -n "$LAN_BRIDGE_NS" link set "zvport$i" up
  GAME_NS[$i]="$ns"
}

# A laid-out game for machine $1: hard-linked media, the shipped profile, its own sound file.
lan_prepare_game() {
  local i="$1" dir="$LAN_WORK/game$1"
  mkdir -p "$dir"
  cp -al "$ZV_GAME_DIR/Media" "$dir/Media"
  cp "$ZV_GAME_DIR/Zentravoxel" "$ZV_GAME_DIR/Zentravoxel.cfg" "$dir/"
  rm -f "$dir/Media/RaceOption/PlayerScript.xml"
  cp "$ZV_SOURCE_DIR/media/Media/RaceOption/PlayerScript.xml" "$dir/Media/RaceOption/PlayerScript.xml"
  rm -rf "$dir/Media/ScreenShot" && mkdir -p "$dir/Media/ScreenShot"
  # Several games share the machine's software renderer: without shadows, post-processing
  # and a live reflection each keeps a frame rate the driver bot can drive at.
  sed -i -e '/RenderSetting_UseRTShadow\|RenderSetting_UseHDR\|RenderSetting_UseDOF/s/value="true"/value="false"/' \
    -e '/RenderSetting_ReflexFrequency/s/value="[^"]*"/value="0"/' "$dir/Zentravoxel.cfg"
  printf '[general]\ndrivers = wave\n[wave]\nfile = %s\nsample-type = int16\n' "$LAN_WORK/sound$i.wav" >"$LAN_WORK/alsoft$i.conf"
  GAME_DIR[$i]="$dir"
}

# An X server of its own for machine $1 (display number picked by Xvfb itself; a server that
# loses its number to one started at the same moment ends at once and is started again).
lan_start_xvfb() {
  local i="$1" fdfile pid try
  for try in 1 2 3; do
    fdfile=$(mktemp "$LAN_WORK/display_XXXXXX")
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    pid=$!
    LAN_XVFB_PIDS+=("$pid")
    for _ in $(seq 1 300); do
      if [ -s "$fdfile" ]; then
        GAME_DISPLAY[$i]=":$(tr -d '[:space:]' <"$fdfile")"
        DISPLAY="${GAME_DISPLAY[$i]}" timeout 5 xdpyinfo >/dev/null 2>&1 && return 0
      fi
      [ -r "/proc/$pid/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "Xvfb $i did not start (try $try)" >&2
    sleep "0.$((RANDOM % 9 + 1))"
  done
  fail "Xvfb $i did not start"
}

# Starts game $1 inside its namespace; the driver bot drives its race car and the race's car
# positions go to its log.
lan_start_game() {
  local i="$1"
  (cd "${GAME_DIR[$i]}" && exec ip netns exec "${GAME_NS[$i]}" env DISPLAY="${GAME_DISPLAY[$i]}" \
    ALSOFT_CONF="$LAN_WORK/alsoft$i.conf" ZV_FRAME_STATS="$LAN_WORK/frames$i.txt" ZV_DEMO_DRIVER=1 ZV_NET_TRACE=1 LP_NUM_THREADS="$LP_NUM_THREADS" \
    ${GAME_ENV[$i]:-} \
    ./Zentravoxel >"$LAN_WORK/game$i.out" 2>"$LAN_WORK/game$i.err") &
  GAME_PID[$i]=$!
}

lan_log() { echo "${GAME_DIR[$1]}/Zentravoxel.log"; }

# Waits (at most $3 seconds) until game $1's log holds text $2.
lan_wait() {
  local i="$1" text="$2" limit="${3:-60}"
  for _ in $(seq 1 $((limit * 10))); do
    grep -q -F -- "$text" "$(lan_log "$i")" 2>/dev/null && return 0
    kill -0 "${GAME_PID[$i]}" 2>/dev/null || { echo "game $i ended while waiting for '$text'" >&2; return 1; }
    sleep 0.1
  done
  echo "game $i: timed out waiting for '$text'" >&2
  return 1
}

# How many lines of game $1's log hold text $2.
lan_count() { grep -c -F -- "$2" "$(lan_log "$1")" 2>/dev/null || true; }

# Waits (at most $4 seconds) until game $1's log holds text $2 at least $3 times.
lan_wait_count() {
  local i="$1" text="$2" count="$3" limit="${4:-60}"
  for _ in $(seq 1 $((limit * 10))); do
    [ "$(lan_count "$i" "$text")" -ge "$count" ] && return 0
    sleep 0.1
  done
  echo "game $i: timed out waiting for $count x '$text'" >&2
  return 1
}

# Waits (at most $3 seconds) until game $1's newest screen line says screen $2 was drawn: it came
# up (entered, resumed, or a message box over it) and a frame has shown it since.
lan_drawn() {
  local i="$1" name="$2" limit="${3:-30}"
  for _ in $(seq 1 $((limit * 10))); do
    [ "$(grep -E "Screen (entered|resumed|shown): " "$(lan_log "$i")" 2>/dev/null | tail -n1 | sed 's/.*Screen //')" = "shown: $name" ] &&
      return 0
    kill -0 "${GAME_PID[$i]}" 2>/dev/null || { echo "game $i ended while waiting for $name" >&2; return 1; }
    sleep 0.1
  done
  echo "game $i: timed out waiting for $name to be drawn" >&2
  return 1
}

# Game $1's newest race clock of its network race trace, seconds (0 before any); only trace
# lines after the first $2 count.
lan_clock() {
  grep -F "Remote states received" "$(lan_log "$1")" 2>/dev/null | tail -n +$((${2:-0} + 1)) | tail -n1 |
    sed -E 's/.*race clock ([0-9.]+) s.*/\1/' | awk '{print $1 + 0} END {if (NR == 0) print 0}'
}
# How many race trace lines game $1 has written.
lan_trace_lines() { lan_count "$1" "Remote states received"; }

# Waits (at most $3 seconds) until game $1's race clock reads $2 seconds or more (trace lines
# after the first $4 only: a later race of the same game).
lan_wait_clock() {
  local i="$1" seconds="$2" limit="${3:-120}" skip="${4:-0}"
  for _ in $(seq 1 $((limit * 10))); do
    awk -v c="$(lan_clock "$i" "$skip")" -v s="$seconds" 'BEGIN{exit !(c >= s)}' && return 0
    kill -0 "${GAME_PID[$i]}" 2>/dev/null || { echo "game $i ended while waiting for race clock $seconds s" >&2; return 1; }
    sleep 0.1
  done
  echo "game $i: timed out waiting for race clock $seconds s (at $(lan_clock "$i" "$skip") s)" >&2
  return 1
}

lan_x() { local i="$1"; shift; DISPLAY="${GAME_DISPLAY[$i]}" xdotool "$@"; }

# Real input on game $1's display: a click at the fraction (x, y) of its 1024 x 768 window,
# keys, or typed text (the pointer is moved into the window first: focus follows it).
lan_click() {
  local i="$1" x y
  x=$(awk -v f="$2" 'BEGIN{printf "%d", f * 1024}')
  y=$(awk -v f="$3" 'BEGIN{printf "%d", f * 768}')
  lan_x "$i" mousemove --window "${GAME_WINDOW[$i]}" "$x" "$y"
  sleep 0.3
  lan_x "$i" mousemove_relative 1 1
  sleep 0.3
  lan_x "$i" click 1
  sleep 0.6
}
lan_key() { local i="$1"; shift; lan_x "$i" mousemove --window "${GAME_WINDOW[$i]}" 20 20; sleep 0.1; lan_x "$i" key --delay 80 "$@"; }
lan_type() { local i="$1"; shift; lan_x "$i" type --delay 80 "$@"; }
lan_shot() { lan_x "$1" mousemove --window "${GAME_WINDOW[$1]}" 2 2; sleep 0.5; DISPLAY="${GAME_DISPLAY[$1]}" import -window "${GAME_WINDOW[$1]}" "$2"; }

# Boots game $1 to the main menu and answers the name prompt with $2.
lan_boot_to_menu() {
  local i="$1" name="$2"
  lan_boot "$i" prompt
  lan_type "$i" "$name"
  lan_key "$i" Return
  lan_drawn "$i" MainMenuState 20 || fail "game $i: the name prompt did not give way to the main menu"
}

# Places of the buttons, as fractions of the window (centres of the layouts' windows).
MENU_MULTIPLAYER="0.156 0.487"
MENU_QUIT="0.156 0.8167"
SEARCH_JOIN="0.8725 0.8725"
SEARCH_CREATE="0.7225 0.8725"
SEARCH_BACK="0.5725 0.8725"
SEARCH_ADDRESS="0.83 0.3075"
SEARCH_FIND="0.83 0.3825"
TRACK_NEXT="0.8725 0.8725"
SETUP_NEXT="0.8725 0.8725"
GARAGE_START="0.87 0.9167"
GARAGE_BACK="0.126 0.9167"
GARAGE_RIGHT="0.945 0.51"
ROOM_READY="0.83 0.2925"
ROOM_START="0.83 0.3825"
ROOM_BACK="0.8725 0.8725"
QUESTION_OK="0.5 0.577"      # a notice's single OK
QUESTION_CANCEL="0.592 0.577" # the exit question's Cancel

# The last count of states game $1 has received from car slot $2 ("Remote states received" lines).
lan_states_from() {
  grep -F "Remote states received" "$(lan_log "$1")" | tail -n1 | grep -o " $2:[0-9]*" | cut -d: -f2 || echo 0
}

# Opens the race setup's drop-down list whose top edge is at fraction $2 of the height and
# picks its entry number $3 (0 first), on game $1.
lan_pick() {
  local i="$1" top y
  top=$(awk -v f="$2" 'BEGIN{printf "%d", f * 768}')
  local opened picked
  opened=$(lan_count "$i" "List open: ")
  picked=$(lan_count "$i" "List picked: ")
  lan_x "$i" mousemove --window "${GAME_WINDOW[$i]}" 614 $((top + 15)); sleep 0.3; lan_x "$i" click 1
  lan_wait_count "$i" "List open: " $((opened + 1)) 10 || fail "game $i: the list at $2 did not open"
  y=$((top + 47 + 20 * $3))
  lan_x "$i" mousemove --window "${GAME_WINDOW[$i]}" 560 "$y"; sleep 0.3; lan_x "$i" click 1
  lan_wait_count "$i" "List picked: " $((picked + 1)) 10 || fail "game $i: nothing picked from the list at $2"
}

# In the garage of game $1, Right $2 times: the next cars of the catalogue.
lan_pick_car() {
  local i="$1"
  local shown
  for _ in $(seq 1 "$2"); do
    shown=$(lan_count "$i" "Car shown: ")
    lan_click "$i" $GARAGE_RIGHT
    lan_wait_count "$i" "Car shown: " $((shown + 1)) 10 || fail "game $i: Right did not show the next car"
  done
}

# Game $1 hosts: Multi Player, Create, track $2 (reached with Left from track 1), one lap,
# car $3 of the garage (0 the first), the garage's Start; it ends in the waiting room.
lan_host() {
  local i="$1" track="$2" car="${3:-0}" lefts
  lan_click "$i" $MENU_MULTIPLAYER
  lan_wait "$i" "Screen entered: SearchServerState" 20 || fail "game $i: no search screen"
  lan_click "$i" $SEARCH_CREATE
  lan_wait "$i" "Screen entered: ChooseMapState" 20 || fail "game $i: no track selection"
  lefts=$(( (11 - track) % 10 ))
  for _ in $(seq 1 "$lefts"); do lan_click "$i" 0.028 0.38; done
  lan_wait "$i" "Track shown: $track (" 10 || fail "game $i: track $track not shown"
  lan_click "$i" $TRACK_NEXT
  lan_wait "$i" "Screen entered: MapSettingState" 20 || fail "game $i: no race setup"
  lan_drawn "$i" MapSettingState 20 || fail "game $i: the race setup was not drawn"
  lan_pick "$i" 0.4605 0 # one lap
  lan_click "$i" $SETUP_NEXT
  lan_wait "$i" "laps" 10 || fail "game $i: race setup not taken"
  lan_wait "$i" "Screen entered: ChooseCarState" 60 || fail "game $i: no garage"
  lan_drawn "$i" ChooseCarState 30 || fail "game $i: the garage was not drawn"
  lan_pick_car "$i" "$car"
  lan_click "$i" $GARAGE_START
  lan_wait "$i" "Screen entered: WaitingRoomState" 20 || fail "game $i: host not in the waiting room"
}

# Game $1 opens the search screen and waits until the server at $2 is listed.
lan_search_for() {
  local i="$1" ip="$2"
  lan_click "$i" $MENU_MULTIPLAYER
  lan_wait "$i" "Screen entered: SearchServerState" 20 || fail "game $i: no search screen"
  lan_wait "$i" "Server listed: $ip " 30 || fail "game $i: server $ip never listed"
}

# Game $1 joins the chosen server: Join, car $2 of the garage, the garage's Start, and the
# server lets it in.
lan_join() {
  local i="$1"
  lan_click "$i" $SEARCH_JOIN
  lan_wait "$i" "Screen entered: ChooseCarState" 60 || fail "game $i: Join did not open the garage"
  lan_drawn "$i" ChooseCarState 30 || fail "game $i: the garage was not drawn"
  lan_pick_car "$i" "${2:-0}"
  lan_click "$i" $GARAGE_START
  lan_wait "$i" "Screen entered: WaitingRoomState" 30 || fail "game $i: never let into the waiting room"
}

# Gives game $1's profile the player name $2, so the main menu asks for none.
lan_name_player() { sed -i "s/<Player Name=\"Player\" \/>/<Player Name=\"$2\" \/>/" "${GAME_DIR[$1]}/Media/RaceOption/PlayerScript.xml"; }

# Boots game $1 (its profile already named) to the main menu and finds its window; with $2 =
# prompt, to the first-run name prompt over the main menu.
lan_boot() {
  local i="$1" id="" first="MainMenuState"
  [ "${2:-}" = prompt ] && first=MyMessageBox
  lan_wait "$i" "Intro first frame" 120 || fail "game $i: no intro"
  for _ in $(seq 1 100); do
    id=$(lan_x "$i" search --onlyvisible --name "Zentravoxel" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "game $i: no window"
  GAME_WINDOW[$i]="$id"
  lan_key "$i" space
  lan_wait "$i" "Screen entered: MainMenuState" 30 || fail "game $i: no main menu"
  lan_drawn "$i" "$first" 30 || fail "game $i: $first was not drawn"
}

# Machines 1..$1 on the bridge at 10.77.0.1 ... with games named by the rest of the arguments,
# all started and booted to the main menu.
lan_start_all() {
  local count="$1" i
  shift
  lan_make_bridge
  for i in $(seq 1 "$count"); do
    lan_add_machine "$i" "10.77.0.$i"
    lan_prepare_game "$i"
    lan_name_player "$i" "$1"
    shift
    lan_start_xvfb "$i"
    lan_start_game "$i"
  done
  for i in $(seq 1 "$count"); do lan_boot "$i"; done
}

# Everyone in the room presses Ready; the host (game 1) waits for its Start button and starts.
lan_ready_and_start() {
  local count="$1" i
  for i in $(seq 1 "$count"); do lan_click "$i" $ROOM_READY; done
  lan_wait 1 "Start allowed: yes" 20 || fail "the host's Start never showed"
  lan_click 1 $ROOM_START
  for i in $(seq 1 "$count"); do
    lan_wait "$i" "Screen entered: MultiPlayerPlayState" 30 || fail "game $i: no race"
  done
}

# Machine $1 at 10.78.0.$1 on a segment of its own behind a router (10.78.0.254), which also
# sits on the bridge (10.77.0.254) and forwards between the two. Broadcasts do not cross a
# router: discovery from this machine never reaches the bridge's hosts.
lan_add_routed_machine() {
  local i="$1" ns="${LAN_TAG}m$1" router="${LAN_TAG}rt"
  if ! ip netns list | grep -q "^$router"; then
    ip netns add "$router"
    LAN_NAMESPACES+=("$router")
    ip -n "$router" link set lo up
    ip link add zvup netns "$router" type veth peer name zvportrt netns "$LAN_BRIDGE_NS"
    ip -n "$router" addr add 10.77.0.254/24 dev zvup
    ip -n "$router" link set zvup up
    ip -n "$LAN_BRIDGE_NS" link set zvportrt master zvbr
    ip -n "$LAN_BRIDGE_NS" link set zvportrt up
    ip netns exec "$router" sysctl -q -w net.ipv4.ip_forward=1
  fi
  ip netns add "$ns"
  LAN_NAMESPACES+=("$ns")
  ip link add "zveth$i" netns "$ns" type veth peer name "zvdown$i" netns "$router"
  ip -n "$router" addr add "10.78.0.254/24" dev "zvdown$i"
  ip -n "$router" link set "zvdown$i" up
  ip -n "$ns" link set lo up
  ip -n "$ns" addr add "10.78.0.$i/24" dev "zveth$i"
  ip -n "$ns" link set "zveth$i" up
  ip -n "$ns" route add default via 10.78.0.254
  ip -n "$ns" route add 255.255.255.255/32 dev "zveth$i"
  GAME_NS[$i]="$ns"
}

# The bridge's machine $1 reaches the routed segment through the router.
lan_route_to_segment() { ip -n "${GAME_NS[$1]}" route add 10.78.0.0/24 via 10.77.0.254; }

# Game $1 (prepared, named $2) starts and boots to the main menu.
lan_start_one() {
  lan_prepare_game "$1"
  lan_name_player "$1" "$2"
  lan_start_xvfb "$1"
  lan_start_game "$1"
}
