#!/usr/bin/env bash
# Sets up, builds and starts Zentravoxel. Without a display it plays a short demonstration
# on a private Xvfb and saves screenshots under build/game/Media/ScreenShot.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target Zentravoxel zv_send_close
if [ -n "${DISPLAY:-}" ]; then
  cd build/game
  exec ./Zentravoxel
fi
exec tools/demo/run-demo.sh "$PWD/build/game"
