#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (unit and end-to-end) through ctest.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup-deps.sh
# ccache where it is installed: a later run on the same machine, in any folder, builds from it.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
