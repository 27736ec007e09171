#!/usr/bin/env python3
"""Figures from Mesa's GALLIUM_HUD dump (one value per frame with GALLIUM_HUD_PERIOD=0).

Usage: hud-figures.py DUMP_DIR FIRST_FRAME_S [RACE_FROM_S RACE_SECONDS]
FIRST_FRAME_S is the wall time from the game's start to its first dumped frame. Prints
key=value lines: menu (start to the end of the last frame of 0.25 s or more in the first 20 s,
the loading stalls of the start), and over the race window (seconds after the start) the frame
median and 99th percentile, and the median of fragments (ps-invocations) per frame.
"""
import os
import sys


def read(path):
    try:
        with open(path) as f:
            return [float(line) for line in f if line.strip()]
    except OSError:
        return []


def pick(values, q):
    if not values:
        return float("nan")
    values = sorted(values)
    return values[max(0, min(len(values) - 1, int(q * len(values))))]


def main():
    dump, first = sys.argv[1], float(sys.argv[2])
    frames = read(os.path.join(dump, "frametime_(ms)"))
    fragments = read(os.path.join(dump, "ps_invocations"))
    # Frame i ends `first` plus the frame times after the first one.
    ends, t = [], first
    for i, ms in enumerate(frames):
        if i > 0:
            t += ms / 1000.0
        ends.append(t)
    stalls = [ends[i] for i, ms in enumerate(frames) if i > 0 and ms >= 250 and ends[i] <= 20]
    print("frames=%d" % len(frames))
    print("menu=%.3f" % (stalls[-1] if stalls else first))
    if len(sys.argv) > 4:
        lo, hi = float(sys.argv[3]), float(sys.argv[3]) + float(sys.argv[4])
        window = [i for i, e in enumerate(ends) if lo <= e <= hi]
        race = [frames[i] for i in window]
        print("race_frames=%d" % len(race))
        print("frame_median=%.1f" % pick(race, 0.5))
        print("frame_p99=%.1f" % pick(race, 0.99))
        print("fragments=%.0f" % pick([fragments[i] for i in window if i < len(fragments)], 0.5))


main()
