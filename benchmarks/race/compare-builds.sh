#!/usr/bin/env bash
# Start-up, race load and race frame of two built trees (say main before a change, and after it),
# measured interleaved (A B A B ...) on 2 and on 5 cores, as a shared machine needs; medians at
# the end. Mesa's llvmpipe takes as many threads as the game has cores (LP_NUM_THREADS is unset).
# Usage: benchmarks/race/compare-builds.sh TREE_A TREE_B [runs (3)]
#   ZV_COMPARE_CORES="12,13 10-14" (the core sets). Each tree needs its build/game; this tree's
#   scripts measure both (benchmarks/race/measure-race-load.sh, benchmarks/startup/measure-startup.sh).
set -euo pipefail
unset LP_NUM_THREADS
here="$(cd "$(dirname "$0")/../.." && pwd)"
A="$1" B="$2" RUNS="${3:-3}"
CORES="${ZV_COMPARE_CORES:-12,13 10-14}"
out=$(mktemp /tmp/zv_compare_builds_XXXXXX.tsv)
for run in $(seq 1 "$RUNS"); do
  for cores in $CORES; do
    for tree in "$A" "$B"; do
      load=$(ZV_GAME_CORES="$cores" ZV_GAME_DIR="$tree/build/game" "$here/benchmarks/race/measure-race-load.sh" 2>>"$out.err" || true)
      start=$(ZV_GAME_CORES="$cores" ZV_GAME_DIR="$tree/build/game" "$here/benchmarks/startup/measure-startup.sh" 1 2>>"$out.err" || true)
      race=$(ZV_GAME_CORES="$cores" ZV_GAME_DIR="$tree/build/game" "$here/benchmarks/race/measure-race.sh" 2>>"$out.err" || true)
      frame=$(echo "$race" | sed -n 's/^frame time median: \([0-9.]*\) ms.*/\1/p')
      p99=$(echo "$race" | sed -n 's/^frame time median: .* p99: \([0-9.]*\) ms/\1/p')
      first=$(echo "$load" | awk '/^first race/{print $(NF-1)}')
      second=$(echo "$load" | awk '/^second race/{print $(NF-1)}')
      rss=$(echo "$load" | awk '/^peak resident/{print $(NF-1)}')
      intro=$(echo "$start" | awk '/^median to first intro/{print $(NF-1)}')
      menu=$(echo "$start" | awk '/^median to main menu/{print $(NF-1)}')
      printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$tree" "$cores" "${first:--}" "${second:--}" "${intro:--}" \
        "${menu:--}" "${rss:--}" "${frame:--}" "${p99:--}" "$run" | tee -a "$out"
    done
  done
done
echo "runs: $out (their errors: $out.err)"
python3 - "$out" <<'PY'
import statistics, sys
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
names = ["race load s", "second race load s", "first frame s", "main menu s", "peak RSS MiB",
         "race frame median ms", "race frame p99 ms"]
print("median\ttree\tcores\t" + "\t".join(names))
for tree in dict.fromkeys(r[0] for r in rows):
    for cores in dict.fromkeys(r[1] for r in rows):
        sel = [r for r in rows if r[0] == tree and r[1] == cores]
        def med(i):
            v = [float(r[i]) for r in sel if r[i] not in ("-", "")]
            return "%g" % statistics.median(v) if v else "-"
        print("%d runs\t%s\t%s\t%s" % (len(sel), tree, cores, "\t".join(med(i) for i in range(2, 9))))
PY
