#!/usr/bin/env bash
# Where a race frame's drawing time goes at 800 x 600 under a private Xvfb: the GL counters
# preloaded under the game (build/benchmarks/race/libzv_gl_counters.so) time every stretch of
# drawing into one framebuffer, waiting for the GL at each change. Over 15 s of a bot-driven race
# on the first track it prints, per stretch (framebuffer id and its place in the frame), how many
# frames had it, its median draw calls, fragments and milliseconds. The waits cost the overlap of
# game and rasteriser: the stretches give each pass's share, not the frame time.
# Usage (after a build): benchmarks/race/measure-passes.sh [seconds, default 15]
# ZV_SETTINGS="RenderSetting_UseDOF=false ..." overrides settings file switches for the run.
# ZV_GL_EACH_DRAW=1 makes every draw call a stretch of its own, told by its texture on the first
# unit (GL name and size): its n-th stretch is then the n-th draw with that texture in the frame.
source "$(dirname "$0")/counted_race.sh"
counted_race measure-passes "${1:-15}" ZV_GL_PASSES "ZV_GL_EACH_DRAW=${ZV_GL_EACH_DRAW:-}"
echo "settings: ${ZV_SETTINGS:-as shipped}; frames: $(wc -l <"$ZV_WORK/race-gl.txt")"
python3 - "$ZV_WORK/race-gl.txt" <<'EOS'
import statistics, sys
frames = [line.split() for line in open(sys.argv[1]) if line.strip()]
stretches = {}
for words in frames:
    seen = {}
    for word in words:
        fbo, draws, fragments, ms, *texture = word.split(":")
        texture = texture[0] if texture else ""
        seen[fbo, texture] = seen.get((fbo, texture), 0) + 1
        stretches.setdefault((int(fbo), texture, seen[fbo, texture]), []).append((int(draws), int(fragments), float(ms)))
print("| framebuffer | texture | its n-th stretch | in frames | draw calls | fragments | ms (median) | ms (mean per frame) |")
print("|---|---|---|---|---|---|---|---|")
total = 0.0
for (fbo, texture, nth), rows in sorted(stretches.items()):
    share = sum(r[2] for r in rows) / len(frames)
    total += share
    print("| %d | %s | %d | %d %% | %d | %.3f M | %.2f | %.2f |" % (fbo, texture, nth, 100 * len(rows) // len(frames),
          statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows) / 1e6,
          statistics.median(r[2] for r in rows), share))
print("all stretches, mean per frame: %.2f ms" % total)
EOS
