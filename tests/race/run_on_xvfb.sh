#!/usr/bin/env bash
# Runs a test program ($1, further arguments passed on) on a private Xvfb, stopped afterwards.
set -euo pipefail
source "$ZV_SOURCE_DIR/tools/desktop/session.sh"
trap zv_session_end EXIT
zv_start_xvfb
"$@"
