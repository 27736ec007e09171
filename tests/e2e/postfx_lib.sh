# Shared by the post-processing cases (sourced after common.sh): the developer test scene
# (ZV_POSTFX_SCENE), its keys and picture measurements. Regions are fractions of the window:
# the scene's camera is fixed, so they always frame the same things.
LAMP_GLOW="0.71 0.38 0.76 0.45"  # dark wall just beside the lamp
GROUND="0.40 0.85 0.60 0.98"     # near ground: nothing bright around it
FAR="0.25 0.35 0.375 0.53"       # striped pillars 60 to 180 units away
FOCUS="0.44 0.37 0.555 0.65"     # the pillar 12 units ahead, where the focus settles

# Starts the game on the test scene and waits for its first frame; sets WINDOW.
start_postfx_scene() {
  rm -f "$ZV_GAME/Zentravoxel.log"
  export ZV_POSTFX_SCENE=1
  zv_start_game "$ZV_GAME" "$ZV_WORK"
  zv_wait_text "$ZV_GAME/Zentravoxel.log" "PostFx scene first frame" 90 || fail "no test scene"
  WINDOW=$(zv_wait_window "Zentravoxel" 10) || fail "no game window"
}

state_count() { grep -c "PostFx state:" "$ZV_GAME/Zentravoxel.log" || true; }
last_state() { grep "PostFx state:" "$ZV_GAME/Zentravoxel.log" | tail -n1; }

# Sends a key and waits (at most 10 s) for the scene to log its state after it.
postfx_key() {
  local before
  before=$(state_count)
  zv_key "$WINDOW" "$1"
  for _ in $(seq 1 100); do
    [ "$(state_count)" -gt "$before" ] && return 0
    sleep 0.1
  done
  fail "no state line after key $1"
}

# Expects the last state line to contain every given text.
expect_state() {
  local line
  line=$(last_state)
  for text in "$@"; do
    case "$line" in *"$text"*) ;; *) fail "state '$line' lacks '$text'" ;; esac
  done
}

# Lets the picture settle (focus easing, a few frames), then saves the game window as $1.png.
postfx_shot() {
  sleep "${2:-2}"
  import -window "$WINDOW" "$ZV_WORK/$1.png"
}

# Number of pixels that differ between two saved pictures.
differing() { compare -metric AE "$ZV_WORK/$1.png" "$ZV_WORK/$2.png" null: 2>&1 || true; }

expect_same() {
  local n
  n=$(differing "$1" "$2")
  [ "$n" = 0 ] || fail "$1 and $2 differ in $n pixels"
}

# Crop geometry of a region (x0 y0 x1 y1 as fractions) of picture $1.
region() {
  local w h
  read -r w h < <(identify -format "%w %h" "$ZV_WORK/$1.png")
  awk -v w="$w" -v h="$h" -v a="$2" -v b="$3" -v c="$4" -v d="$5" \
    'BEGIN { printf "%dx%d+%d+%d", (c - a) * w, (d - b) * h, a * w, b * h }'
}

# Mean grey level (0..1) and mean edge strength (local max - min) in a region of a picture.
brightness_in() { convert "$ZV_WORK/$1.png" -crop "$(region "$@")" +repage -colorspace Gray -format "%[fx:mean]" info:; }
edges_in() {
  convert "$ZV_WORK/$1.png" -crop "$(region "$@")" +repage -colorspace Gray -morphology Edge Diamond:1 \
    -format "%[fx:mean]" info:
}

# Fails with $2 unless the awk condition $1 holds.
check() { awk "BEGIN { exit !($1) }" || fail "$2 ($1)"; }
