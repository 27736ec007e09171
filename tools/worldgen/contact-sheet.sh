#!/bin/sh
# Renders the contact sheet of the world content: one picture per track from above and from
# the start line, one per car in the garage light, and a montage of each set.
# Usage: tools/worldgen/contact-sheet.sh [build dir] [track keys or car names...]
# Pictures land in <build dir>/contact-sheet/.
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
out="$build/contact-sheet"
mkdir -p "$out"
cmake --build "$build" --target zv_contact_sheet zv_trackgen_run zv_cargen_run >/dev/null
# A private X server on a free display number.
display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
DISPLAY=":$display" "$build/tools/worldgen/zv_contact_sheet" "$build/game/Media" "$out" "$@"
# One row per track (above, start, driver's seat) and per car (garage, front, close by the front wheel, flames).
if command -v montage >/dev/null 2>&1; then
    tracks=""
    for key in 1_1002 2_1005 3_1008 4_1010 5_1018 6_1019 7_1024 8_1025 9_2002 10_2003; do
        for view in above start drive; do
            [ -f "$out/track_${key}_$view.png" ] && tracks="$tracks $out/track_${key}_$view.png"
        done
    done
    cars=""
    for car in "$out"/car_UPG?????.png; do
        [ -f "$car" ] && cars="$cars $car ${car%.png}_front.png ${car%.png}_close.png ${car%.png}_exhaust.png"
    done
    [ -n "$tracks" ] && montage $tracks -tile 3x -geometry 400x250+4+4 "$out/tracks.png"
    [ -n "$cars" ] && montage $cars -tile 4x -geometry 400x250+4+4 "$out/cars.png"
fi
echo "contact sheet in $out"
