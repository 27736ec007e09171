# The installed game: `cmake --install` into a prefix made read-only, started from another folder
# with HOME and the XDG folders in a private home. The profile is made there on the first run and
# keeps the name typed, a user settings file wins, a screenshot of the race (not the white flash)
# lands in the pictures folder that xdg-user-dir names, two shots in one second both stay, the logs
# go to the state folder, the window carries the game's class and icon, and nothing is written
# into the prefix or the folder the game was started from.
source "$(dirname "$0")/common.sh"
prefix="$ZV_WORK/prefix"
cmake --install "$ZV_BUILD_DIR" --prefix "$prefix" >"$ZV_WORK/install.log" 2>&1 || { cat "$ZV_WORK/install.log"; fail "install failed"; }
chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$ZV_WORK/prefix.before"
# A test may leave the prefix read-only: clean-up has to be able to remove it.
trap 'rc=$?; chmod -R u+w "$ZV_WORK" 2>/dev/null; (exit $rc); zv_cleanup' EXIT

home="$ZV_WORK/home"
mkdir -p "$home/config/zentravoxel" "$ZV_WORK/elsewhere"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
cp "$prefix/share/zentravoxel/Zentravoxel.cfg" "$XDG_CONFIG_HOME/zentravoxel/Zentravoxel.cfg"
export ZV_LOG="$XDG_STATE_HOME/zentravoxel/Zentravoxel.log"
export ZV_GAME_EXE="$prefix/bin/zentravoxel"
ZV_GAME="$ZV_WORK/elsewhere"   # where the game is started from

"$ZV_GAME_EXE" --version | grep -q '^Zentravoxel 0\.' || fail "--version of the installed game"
# --demo runs the installed demonstration script; here, on a PATH without its tools, it says what is missing.
mkdir "$ZV_WORK/bin" && ln -s "$(command -v bash)" "$(command -v dirname)" "$ZV_WORK/bin/"
status=0
(cd "$ZV_GAME" && env PATH="$ZV_WORK/bin" DISPLAY= "$ZV_GAME_EXE" --demo >"$ZV_WORK/demo.out" 2>"$ZV_WORK/demo.err") || status=$?
[ "$status" = 1 ] || fail "--demo without its tools: status $status"
grep -q "Demonstration: $prefix/share/zentravoxel/demo/run-demo.sh" "$ZV_WORK/demo.out" || fail "--demo: $(cat "$ZV_WORK/demo.out")"
grep -q "The demonstration needs: xdotool import convert Xvfb" "$ZV_WORK/demo.err" || fail "--demo: $(cat "$ZV_WORK/demo.err")"
export ZV_GAME_ARGS="--windowed"   # the real game takes the desktop entry's second action
export ZV_CAR_TRACE=1              # the car's speed in the log
to_main_menu "Installed"
profile="$XDG_DATA_HOME/zentravoxel/PlayerScript.xml"
[ -f "$profile" ] || fail "no profile in $XDG_DATA_HOME/zentravoxel"
grep -q "settings $XDG_CONFIG_HOME/zentravoxel/Zentravoxel.cfg" "$ZV_WORK/game.out" || fail "the user's settings file was not read"
for _ in $(seq 1 50); do grep -q 'Name="Installed"' "$profile" && break; sleep 0.1; done
grep -q 'Name="Installed"' "$profile" || fail "the typed name is not in the profile"

xprop -id "$WINDOW" WM_CLASS | grep -q '"zentravoxel", "Zentravoxel"' || fail "window class: $(xprop -id "$WINDOW" WM_CLASS)"
xprop -id "$WINDOW" -notype 32c _NET_WM_ICON >"$ZV_WORK/icon.txt"   # large: to a file, grep -q would cut the pipe
grep -q '^_NET_WM_ICON = 16, 16, ' "$ZV_WORK/icon.txt" || fail "the window has no icon: $(head -c 200 "$ZV_WORK/icon.txt")"

to_garage 0 1
start_race
zv_wait_text "$(LOG)" "Race started" 60 || fail "the countdown did not end"
# Up held until the car rolls: the race runs, past the start's flash.
xdotool mousemove --window "$WINDOW" 20 20 keydown Up
wait_car "v > 2" 30 speed || { xdotool keyup Up; fail "the car did not move: $(car speed)"; }
xdotool keyup Up
zv_key "$WINDOW" Print Print
# The game logs each saved file once; the on-screen notice of it is logged as "Notice: ...".
saved_shots() { grep -F "Screenshot saved: $home/Bilder/Zentravoxel/screen_" "$(LOG)" | grep -vc "Notice: " || true; }
for _ in $(seq 1 200); do [ "$(saved_shots)" -ge 2 ] && break; sleep 0.1; done
[ "$(saved_shots)" -ge 2 ] || fail "no two screenshots in the pictures folder"
shots=("$home"/Bilder/Zentravoxel/screen_*.jpg)
[ "${#shots[@]}" -eq 2 ] || fail "${#shots[@]} screenshot files, expected 2: ${shots[*]}"
for shot in "${shots[@]}"; do
  identify "$shot" | grep -q JPEG || fail "$shot is not a JPEG"
  mean=$(zv_brightness "$shot")
  echo "$shot: mean brightness $mean"
  python3 -c "import sys; sys.exit(0 if 0.05 < $mean < 0.8 else 1)" || fail "$shot is mostly white or black (mean $mean)"
done
zv_key "$WINDOW" Escape
wait_drawn MyMessageBox 20 || fail "no exit question"
click_question_ok
zv_wait_count "$(LOG)" "Screen entered: MainMenuState" 2 20 || fail "not back in the main menu"
"$ZV_BIN_DIR/zv_send_close" "$WINDOW"
expect_exit 0 30

[ -s "$XDG_STATE_HOME/zentravoxel/Zentravoxel.log" ] || fail "no game log in the state folder"
[ -s "$XDG_STATE_HOME/zentravoxel/CEGUI.log" ] || fail "no GUI log in the state folder"
snapshot | diff "$ZV_WORK/prefix.before" - || fail "the game changed the install prefix"
[ -z "$(ls -A "$ZV_WORK/elsewhere")" ] || fail "files in the start folder: $(ls -A "$ZV_WORK/elsewhere")"
echo PASS
