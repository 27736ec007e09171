#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it, and names the files.
# Usage: check-format.sh [source dir] (default: the tree this script is in). Exit 77 when there is
# no git checkout or no clang-format to judge by (a skip, not a pass).
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
command -v clang-format >/dev/null || { echo "SKIP: no clang-format"; exit 77; }
git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "SKIP: $root is no git checkout"; exit 77; }
cd "$root"
# Files in parallel batches; each batch prints the files that differ.
mapfile -t differ < <(git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 16 -P "$(nproc)" sh -c \
  'for f; do clang-format --style=file "$f" | cmp -s - "$f" || echo "$f"; done' sh | sort)
if [ ${#differ[@]} -gt 0 ]; then
  echo "${#differ[@]} files differ from .clang-format (run: clang-format -i FILE):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "every C++ file follows .clang-format"
