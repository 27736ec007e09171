# Shell helpers for driving the game on a private X server (sourced, bash).
# Every wait is bounded; every process started here is stopped by zv_session_end.

ZV_XVFB_PID=""
ZV_GAME_PID=""
ZV_NETNS=""

# Starts Xvfb (1280x1024) on a display number it picks itself and exports DISPLAY. Each try is
# given 30 s: a busy or briefly stalled machine has taken more than 10 to bring it up. Xvfb names
# its display before it takes connections, so xdpyinfo is tried until it answers. Servers started
# at the same moment can pick the same number, and the loser ends at once: it is started again
# (three tries, a moment apart).
zv_start_xvfb() {
  local fdfile try
  for try in 1 2 3; do
    fdfile=$(mktemp /tmp/zv_display_XXXXXX)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    ZV_XVFB_PID=$!
    for _ in $(seq 1 300); do
      if [ -s "$fdfile" ]; then
        export DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
        if timeout 5 xdpyinfo >/dev/null 2>&1; then
          rm -f "$fdfile"
          return 0
        fi
      fi
      zv_alive "$ZV_XVFB_PID" || break
      sleep 0.1
    done
    rm -f "$fdfile"
    kill "$ZV_XVFB_PID" 2>/dev/null || true
    wait "$ZV_XVFB_PID" 2>/dev/null || true
    echo "Xvfb did not start (try $try)" >&2
    sleep "0.$((RANDOM % 9 + 1))"
  done
  ZV_XVFB_PID=""
  return 1
}

# Whether process $1 runs (an ended child that nobody has waited for yet does not).
zv_alive() { [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# A private copy of the laid-out game $1 in $2 with the shipped default profile $3: media
# hard-linked (the game replaces its profile by rename and writes only new files), no old logs.
# An installed game ($1 = share/zentravoxel, on another file system) is linked symbolically, and
# its executable $4 copied in as Zentravoxel: the copy is a portable game of its own.
zv_copy_game() {
  local from="$1" to="$2" profile="$3" exe="${4:-$1/Zentravoxel}"
  mkdir -p "$to"
  cp -al "$from/Media" "$to/Media" 2>/dev/null || { rm -rf "$to/Media"; cp -as "$from/Media" "$to/Media"; }
  cp "$exe" "$to/Zentravoxel"
  cp "$from/Zentravoxel.cfg" "$to/"
  rm -f "$to/Media/RaceOption/PlayerScript.xml"
  cp "$profile" "$to/Media/RaceOption/PlayerScript.xml"
  rm -rf "$to/Media/ScreenShot" && mkdir -p "$to/Media/ScreenShot"
}

# Makes a network namespace with only loopback for the game, when we may (root): nothing it
# does on the network can leave it. Prints nothing; sets ZV_NETNS.
zv_make_netns() {
  if [ -n "$ZV_NETNS" ]; then ip netns del "$ZV_NETNS" 2>/dev/null || true; ZV_NETNS=""; fi
  [ "$(id -u)" -eq 0 ] || return 0
  command -v ip >/dev/null || return 0
  local ns="zv_e2e_$$_$RANDOM"
  if ip netns add "$ns" 2>/dev/null; then
    ip -n "$ns" link set lo up
    ZV_NETNS="$ns"
  fi
}

# Starts the game in directory $1 (the laid-out game), stdout/stderr to $2/game.out|err.
# ZV_GAME_EXE names another executable (an installed game), started from $1 all the same;
# ZV_GAME_ARGS are its command-line options; ZV_GAME_CORES (a taskset list, "12,13") pins the
# game alone to those cores, for the benchmarks' 2- and 5-core figures.
zv_start_game() {
  local dir="$1" logdir="$2" exe="${ZV_GAME_EXE:-./Zentravoxel}"
  local -a args pin=()
  read -r -a args <<<"${ZV_GAME_ARGS:-}"
  [ -z "${ZV_GAME_CORES:-}" ] || pin=(taskset -c "$ZV_GAME_CORES")
  zv_make_netns
  if [ -n "$ZV_NETNS" ]; then
    (cd "$dir" && exec ip netns exec "$ZV_NETNS" env DISPLAY="$DISPLAY" "${pin[@]}" "$exe" "${args[@]}" \
      >"$logdir/game.out" 2>"$logdir/game.err") &
  else
    (cd "$dir" && exec "${pin[@]}" "$exe" "${args[@]}" >"$logdir/game.out" 2>"$logdir/game.err") &
  fi
  ZV_GAME_PID=$!
}

# Waits (at most $2 seconds) for a window whose name contains $1; prints its id.
zv_wait_window() {
  local name="$1" limit="${2:-60}" id=""
  for _ in $(seq 1 $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits (at most $3 seconds) until file $1 contains text $2.
zv_wait_text() {
  local file="$1" text="$2" limit="${3:-60}"
  for _ in $(seq 1 $((limit * 10))); do
    grep -q -F -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "timed out waiting for '$text' in $file" >&2
  return 1
}

# Waits (at most $4 seconds) until file $1 holds text $2 at least $3 times.
zv_wait_count() {
  local file="$1" text="$2" count="$3" limit="${4:-60}"
  for _ in $(seq 1 $((limit * 10))); do
    [ "$(grep -c -F -- "$text" "$file" 2>/dev/null || true)" -ge "$count" ] && return 0
    sleep 0.1
  done
  echo "timed out waiting for $count x '$text' in $file" >&2
  return 1
}

# Waits (at most $1 seconds) for the game to end; sets ZV_EXIT_STATUS (124 on time-out).
zv_wait_exit() {
  local limit="${1:-30}"
  ZV_EXIT_STATUS=124
  for _ in $(seq 1 $((limit * 10))); do
    if ! kill -0 "$ZV_GAME_PID" 2>/dev/null; then
      ZV_EXIT_STATUS=0
      wait "$ZV_GAME_PID" || ZV_EXIT_STATUS=$?
      ZV_GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
}

# Real input through XTEST: the pointer into the window (focus follows it without a window
# manager), then keys or clicks at window coordinates.
zv_key() { local w="$1"; shift; xdotool mousemove --window "$w" 20 20 && sleep 0.1 && xdotool key --delay 80 "$@"; }
zv_type() { local w="$1"; shift; xdotool mousemove --window "$w" 20 20 && sleep 0.1 && xdotool type --delay 80 "$@"; }
zv_click() { xdotool mousemove --window "$1" "$2" "$3" && sleep 0.3 && xdotool mousemove_relative 1 1 && sleep 0.3 && xdotool click 1; }

# Saves the whole screen to $1 (PNG or JPG by extension).
zv_screenshot() { import -window root "$1"; }

# Mean brightness (0..1) of a picture.
zv_brightness() { convert "$1" -colorspace Gray -format "%[fx:mean]" info:; }

zv_session_end() {
  if [ -n "$ZV_GAME_PID" ]; then
    kill "$ZV_GAME_PID" 2>/dev/null || true
    sleep 0.5
    kill -9 "$ZV_GAME_PID" 2>/dev/null || true
  fi
  if [ -n "$ZV_XVFB_PID" ]; then kill "$ZV_XVFB_PID" 2>/dev/null || true; fi
  # Every namespace this session made, also those made in subshells.
  local ns
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}' | grep "^zv_e2e_$$_" || true); do
    ip netns del "$ns" 2>/dev/null || true
  done
  ZV_GAME_PID=""; ZV_XVFB_PID=""; ZV_NETNS=""
}
