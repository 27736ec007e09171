# The game's command line, run from another folder: --help and --version print and exit 0 without
# opening a window, a bad option or argument prints one line on stderr and exits 2.
set -euo pipefail
game="$ZV_GAME_DIR/Zentravoxel"
cd "$(mktemp -d /tmp/zv_cli_XXXXXX)"
trap 'cd /; rm -rf "$OLDPWD"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY

out=$("$game" --help) || fail "--help exit status $?"
for option in --windowed --fullscreen --demo --version --help; do
  grep -q -- "$option" <<<"$out" || fail "--help does not name $option"
done
out=$("$game" --version) || fail "--version exit status $?"
grep -Eqx 'Zentravoxel [0-9]+\.[0-9]+ \([^,]+, [0-9]{4}-[0-9]{2}-[0-9]{2}\)' <<<"$out" || fail "--version said: $out"

for bad in --bogus -x stray "--windowed --nope" --help=1; do
  status=0
  # shellcheck disable=SC2086
  "$game" $bad >"out.txt" 2>"err.txt" || status=$?
  [ "$status" -eq 2 ] || fail "'$bad' exit status $status, expected 2"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "'$bad' printed $(wc -l <err.txt) lines on stderr"
  [ ! -s out.txt ] || fail "'$bad' printed on stdout"
done
[ -z "$(ls -A | grep -v -e out.txt -e err.txt)" ] || fail "files written in the working folder: $(ls -A)"
echo PASS
