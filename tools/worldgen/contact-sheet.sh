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
if command -v montage >/dev/null 2>&1; then
    montage "$out"/track_*_above.png "$out"/track_*_start.png -tile 4x -geometry 400x250+4+4 "$out/tracks.png" 2>/dev/null || true
    montage "$out"/car_*.png -tile 4x -geometry 400x250+4+4 "$out/cars.png" 2>/dev/null || true
fi
echo "contact sheet in $out"
