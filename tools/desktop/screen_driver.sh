#!/bin/bash
# A simple keyboard driver that reads the screen: it holds Up and, a few times a second, looks
# at two rows of the picture ahead of the car, finds the grey tarmac between the green verges
# and taps Left or Right to keep the tarmac centred. It stands in for a new player on the
# keyboard. Prints how far the car got along track 1 in the given time (default 60 s), from the
# game's car trace. Needs the end-to-end environment (ZV_GAME_DIR, ZV_BIN_DIR, ZV_SOURCE_DIR):
#   ZV_GAME_DIR=$PWD/build/game ZV_BIN_DIR=$PWD/build/bin ZV_SOURCE_DIR=$PWD tools/desktop/screen_driver.sh [seconds]
SECONDS_TO_DRIVE="${1:-60}"
source "$ZV_SOURCE_DIR/tests/e2e/common.sh"
export ZV_CAR_TRACE=1
# RAW_KEYS=1: the settings file switches the steering assistance off.
if [ "${RAW_KEYS:-0}" = 1 ]; then
  sed -i 's|<DriveSetting_SteeringAssist type="bool" value="true" />|<DriveSetting_SteeringAssist type="bool" value="false" />|' \
    "$ZV_GAME/Zentravoxel.cfg"
fi
to_main_menu
to_garage 0 1
start_race
zv_wait_text "$(LOG)" "Player car:" 30 || fail "no car trace"
python3 - "$WINDOW" "$SECONDS_TO_DRIVE" "$(LOG)" "$ZV_GAME/Media/HollowmereScene/RoadPoint/1_1002roadpoint.dat" <<'PY'
import math, struct, subprocess, sys, time
window, seconds, log, points_file = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
geometry = subprocess.run(["xdotool", "getwindowgeometry", window], capture_output=True, text=True).stdout
pos = [l for l in geometry.splitlines() if "Position" in l][0].split()[1].split(",")
wx, wy = int(pos[0]), int(pos[1])
key = lambda action, name: subprocess.run(["xdotool", action, "--window", window, name])

def row(y):
    rgb = subprocess.run(["import", "-window", "root", "-crop", "1024x1+%d+%d" % (wx, wy + y), "-depth", "8", "rgb:-"],
                         capture_output=True).stdout
    return [tuple(rgb[3 * i:3 * i + 3]) for i in range(len(rgb) // 3)]

def tarmac_centre(pixels):
    # The longest run of grey pixels (tarmac, kerbs' grey, lines) is the road.
    best, start, run = (0, 0), None, 0
    for i, (r, g, b) in enumerate(pixels + [(0, 255, 0)]):
        grey = max(r, g, b) - min(r, g, b) < 28 and 45 < (r + g + b) / 3 < 200
        if grey:
            start = i if start is None else start
        elif start is not None:
            if i - start > best[1] - best[0]:
                best = (start, i)
            start = None
    return (best[0] + best[1]) / 2 if best[1] - best[0] > 40 else None

key("keydown", "Up")
end = time.time() + seconds
taps = 0
while time.time() < end:
    centres = [c for c in (tarmac_centre(row(y)) for y in (430, 470)) if c is not None]
    if not centres:
        time.sleep(0.1)
        continue
    error = (sum(centres) / len(centres) - 512) / 512
    if abs(error) > 0.06:
        side = "Right" if error > 0 else "Left"
        key("keydown", side)
        time.sleep(min(0.3, 0.05 + abs(error) * 0.5))
        key("keyup", side)
        taps += 1
key("keyup", "Up")

# How far along the lap: the road gained from road point to road point in driving order,
# never more than a few points at a time (a car that cuts across the infield gains nothing).
data = open(points_file, "rb").read()
points = [struct.unpack_from("<3f", data, 48 * i) + (struct.unpack_from("<f", data, 48 * i + 40)[0],)
          for i in range(len(data) // 48)]
trace = []
for line in open(log, errors="replace"):
    if "Player car:" in line:
        f = line.split()
        trace.append((float(f[f.index("x") + 1]), float(f[f.index("z") + 1]), float(f[f.index("speed") + 1]),
                      float(f[f.index("grass") + 1]) if "grass" in f else 0.0))
reached, index, off, widest, moving, stopped = 0.0, -1, 0, 0.0, None, None
for n, (x, z, speed, grass) in enumerate(trace):
    near = min(range(len(points)), key=lambda i: (points[i][0] - x) ** 2 + (points[i][2] - z) ** 2)
    d = math.hypot(points[near][0] - x, points[near][2] - z)
    step = (near - index) % len(points) if index >= 0 else 0
    if d < 15 and (index < 0 or step <= 5):
        if index >= 0:
            reached += (points[near][3] - points[index][3]) % points[-1][3]
        index = near
    # Beyond the 8 m of tarmac either side of the centre line: on the kerb, grass or barrier.
    off += d > 9
    if moving is None and speed > 1:
        moving = n
    if moving is not None and speed > 1:
        widest = max(widest, d)
        stopped = n
# Traces come every 0.5 s: from the first moving one to the last (the finish stops the car).
driven = 0.5 * (stopped - moving) if moving is not None else 0
print("screen driver: %d taps, reached %.0f m of the %.0f m lap (road point %d) in %.1f s of driving, "
      "%d of %d traces off the tarmac (over 9 m from the centre line), at most %.1f m from it"
      % (taps, reached, points[-1][3], index, driven, off, len(trace), widest))
PY
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30 || true
