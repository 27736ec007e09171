# The Debian package: cpack builds it, its contents hold the game, its media, the desktop entry,
# the icons, the metainfo with its screenshots and the man page, its dependencies come from the
# linked libraries, apt would install it, and the desktop entry and the metainfo pass their validators.
set -euo pipefail
work=$(mktemp -d /tmp/zv_deb_XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$ZV_BUILD_DIR/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/zentravoxel_*.deb)
[ -f "$deb" ] || fail "no zentravoxel_*.deb"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/contents"
for f in /usr/bin/zentravoxel \
         /usr/share/zentravoxel/Zentravoxel.cfg \
         /usr/share/zentravoxel/Media/RaceOption/PlayerScript.xml \
         /usr/share/zentravoxel/Media/ChooseCarState/vehicleconfig.cfg \
         /usr/share/zentravoxel/Media/HollowmereScene/1_1002/zip/road.zip \
         /usr/share/zentravoxel/Media/CommonRes/TaharezLook.scheme \
         /usr/share/zentravoxel/Media/Icons/zentravoxel-48.png \
         /usr/share/zentravoxel/demo/run-demo.sh \
         /usr/share/zentravoxel/screenshots/demo_5_race.png \
         /usr/share/applications/zentravoxel.desktop \
         /usr/share/icons/hicolor/48x48/apps/zentravoxel.png \
         /usr/share/icons/hicolor/128x128/apps/zentravoxel.png \
         /usr/share/icons/hicolor/256x256/apps/zentravoxel.png \
         /usr/share/metainfo/io.github.zentravoxel.Zentravoxel.metainfo.xml \
         /usr/share/man/man6/zentravoxel.6; do
  grep -qx -- "$f" "$work/contents" || fail "$f is not in the package"
done
# The developer's own files never ship: no screenshots of the build, no temporary files.
if grep -E 'Media/ScreenShot/.+|\.tmp$' "$work/contents"; then fail "build leftovers in the package"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libogre libcegui-mk2 libois libopenal libalut libode libtinyxml libenet; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = zentravoxel ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
# What `apt install ./zentravoxel_*.deb` would do, without doing it.
apt-get install -s "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt would not install the package"; }
grep -q "^Inst zentravoxel" "$work/apt.log" || { cat "$work/apt.log"; fail "apt does not plan to install zentravoxel"; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/zentravoxel.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;ArcadeGame;' "$root/usr/share/applications/zentravoxel.desktop" || fail "categories"
metainfo="$root/usr/share/metainfo/io.github.zentravoxel.Zentravoxel.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The whole tree: metainfo, desktop entry and icons fit together.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
# Every screenshot the metainfo names is installed.
for name in $(grep -o 'demo_[a-z0-9_]*\.png' "$metainfo" | sort -u); do
  [ -s "$root/usr/share/zentravoxel/screenshots/$name" ] || fail "screenshot $name is not installed"
  identify -format '%w %h' "$root/usr/share/zentravoxel/screenshots/$name" | grep -qx '1024 768' || fail "$name is not 1024 x 768"
done
for size in 48 128 256; do
  identify -format '%w %h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/zentravoxel.png" | grep -qx "$size $size" ||
    fail "the ${size} px icon has another size"
done
man --warnings -l "$root/usr/share/man/man6/zentravoxel.6" 2>&1 >/dev/null | grep . && fail "man page warnings"
echo PASS
