# Boot: the window titled with the build stamp, the intro picture on screen, the music heard.
source "$(dirname "$0")/common.sh"
start_to_intro
xdotool getwindowname "$WINDOW" | grep -q "Zentravoxel ( Build On " || fail "window title"
sleep 3
zv_screenshot "$ZV_WORK/intro.png"
bright=$(zv_brightness "$ZV_WORK/intro.png")
echo "intro brightness $bright"
awk "BEGIN{exit !($bright > 0.08)}" || fail "intro too dark ($bright)"
sleep 2 # more music for the measure below
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30
rms=$(sox "$ZV_WORK/out.wav" -n stat 2>&1 | awk '/RMS +amplitude/{print $3}')
echo "music RMS $rms"
awk "BEGIN{exit !($rms > 0.01)}" || fail "no music heard (RMS $rms)"
echo PASS
