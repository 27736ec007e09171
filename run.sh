#!/usr/bin/env bash
# Sets up, builds and starts Zentravoxel. With --demo, or without a display, it plays the
# demonstration instead (menus, a one-lap race driven by the driver bot, the result) and saves
# screenshots under build/game/Media/ScreenShot.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target Zentravoxel zv_send_close zv_media
if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != "--demo" ]; then
  cd build/game
  exec ./Zentravoxel
fi
exec tools/demo/run-demo.sh "$PWD/build/game"
