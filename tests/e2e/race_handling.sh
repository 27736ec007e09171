# Keyboard handling with real keys (not the bot), on the start straight of track 1 with the
# default car: holding Up drives the car off and its speed and distance grow; a tap of Left and
# then of Right at speed turns the heading a little without leaving the tarmac; held Left takes
# the car onto the grass, where it slows but keeps going, and Right brings it back onto the road.
# The game's car trace (ZV_CAR_TRACE) writes the car's position, heading, speed and the share of
# its wheels on grass twice a second.
source "$(dirname "$0")/common.sh"
export ZV_CAR_TRACE=1
traces() { grep -c -F "Player car:" "$(LOG)"; }
# Signed heading change from $1 to the newest trace, degrees.
turned() { awk -v a="$1" -v b="$(car heading)" 'BEGIN{d = b - a; if (d > 180) d -= 360; if (d < -180) d += 360; print d}'; }
# Most grass seen in the traces after line $1.
grass_since() { grep -F "Player car:" "$(LOG)" | tail -n +"$(($1 + 1))" | awk '{for (i = 1; i < NF; i++) if ($i == "grass" && $(i + 1) > m) m = $(i + 1)} END{print m + 0}'; }
down() { xdotool keydown --window "$WINDOW" "$1"; }
up() { xdotool keyup --window "$WINDOW" "$1"; }

to_main_menu
to_garage 0 1
start_race
zv_wait_text "$(LOG)" "Player car:" 30 || fail "no car trace"
xdotool mousemove --window "$WINDOW" 20 20
# Hold Up: off the line, faster and further.
x0=$(car x); z0=$(car z)
down Up
wait_car "v > 3" 30 speed || fail "Up did not drive the car off: speed $(car speed)"
from_grid() { awk -v a="$x0" -v b="$z0" -v c="$(car x)" -v d="$(car z)" 'BEGIN{print sqrt((c-a)^2 + (d-b)^2)}'; }
slow=$(car speed)
near=$(from_grid)
wait_car "v > $slow + 8" 20 speed || fail "the speed did not grow under Up: $slow -> $(car speed)"
far=$(from_grid)
# From 3 to 11 m/s a car covers some 12 m whatever its acceleration; 5 m leaves room for the trace's
# half-second steps.
awk -v f="$far" -v n="$near" 'BEGIN{exit !(f > n + 5)}' || fail "the car got only from $near to $far m from the grid"
echo "held Up: speed $slow -> $(car speed), $near -> $far m from the grid"
wait_car "v > 18" 20 speed || fail "no speed for the taps: $(car speed)"
# Taps at speed: the line bends, the car stays on the tarmac.
from=$(traces)
for key in Left Right; do
  h=$(car heading)
  down "$key"; sleep 0.25; up "$key"
  n=$(traces)
  zv_wait_count "$(LOG)" "Player car:" $((n + 2)) 10 || fail "no trace after the $key tap"
  d=$(turned "$h")
  awk -v d="$d" 'BEGIN{exit !(d > 0.5 || d < -0.5)}' || fail "a tap of $key did not turn the car: $d degrees"
  awk -v d="$d" 'BEGIN{exit !(d < 30 && d > -30)}' || fail "a tap of $key spun the car: $d degrees"
  echo "tap $key at $(car speed) m/s: heading changed $d degrees"
done
g=$(grass_since "$from")
awk -v g="$g" 'BEGIN{exit !(g == 0)}' || fail "the taps put the car on the grass ($g)"
# Onto the grass with Left held, then back with Right.
h=$(car heading)
down Left
wait_car "v > 0.4" 10 grass || { up Left; fail "held Left never reached the grass: $(car grass)"; }
up Left
echo "on the grass at $(car speed) m/s, heading $(turned "$h") degrees off the straight"
down Right
for _ in $(seq 1 50); do awk -v d="$(turned "$h")" 'BEGIN{exit !(d < -8)}' && break; sleep 0.1; done
up Right
wait_car "v == 0" 15 grass || fail "the car did not get back onto the road: grass $(car grass)"
speed=$(car speed)
awk -v v="$speed" 'BEGIN{exit !(v > 8)}' || fail "the car crawled back at $speed m/s"
echo "back on the road at $speed m/s"
up Up
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30
echo PASS
