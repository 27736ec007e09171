#!/usr/bin/env python3
"""Reads the game's captured output (openal-soft's WAV writer) for the end-to-end cases.

  sound_check.py countdown WAV [G,G,G]    the countdown's beeps: three low, one high, ~1 s apart,
                                          or, given the gaps (s) between the moments the game
                                          played them, apart by those gaps; prints their gaps,
                                          the times of beeps 2 and 1 and of GO
  sound_check.py pitch WAV A0 A1 B0 B1    dominant frequency of two windows (seconds); fails unless
                                          the second is clearly higher
  sound_check.py level WAV T0 T1          peak and RMS of a window
  sound_check.py now WAV                  seconds written so far (while the game runs)
The capture is read once, mixed to mono at 8 kHz by sox.
"""
import cmath
import math
import struct
import subprocess
import sys

RATE = 8000
LOW_HZ, HIGH_HZ = 880.0, 1760.0  # the countdown's beep and the start's


def load(path, start=0.0, end=None):
    trim = ["trim", str(start)] + ([str(end - start)] if end is not None else [])
    raw = subprocess.run(["sox", path, "-t", "raw", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed",
                          "-", *trim], capture_output=True, check=True).stdout
    return [v / 32768.0 for v in struct.unpack("<%dh" % (len(raw) // 2), raw)]


def goertzel(frame, hz):
    w = 2.0 * math.pi * hz / RATE
    c = 2.0 * math.cos(w)
    s1 = s2 = 0.0
    for x in frame:
        s1, s2 = x + c * s1 - s2, s1
    return (s1 * s1 + s2 * s2 - c * s1 * s2) / (len(frame) ** 2 / 4.0)


def beeps(samples):
    """Onsets (seconds) of tone bursts at the two beep pitches, in 20 ms frames."""
    n = RATE // 50
    found = []
    active = {LOW_HZ: False, HIGH_HZ: False}
    for i in range(0, len(samples) - n, n):
        frame = samples[i:i + n]
        energy = sum(x * x for x in frame) / n
        for hz in (LOW_HZ, HIGH_HZ):
            tone = goertzel(frame, hz) / 2.0  # power of a sine is amplitude^2 / 2
            on = energy > 1e-4 and tone > 0.4 * energy
            if on and not active[hz]:
                found.append((i / RATE, hz))
            active[hz] = on
    return found


def dominant(samples):
    """Frequency (Hz) of the strongest spectral peak between 25 and 1500 Hz (Hann window, DFT)."""
    n = len(samples)
    windowed = [x * (0.5 - 0.5 * math.cos(2 * math.pi * i / n)) for i, x in enumerate(samples)]
    best, best_hz = 0.0, 0.0
    hz = 25.0
    while hz < 1500.0:
        step = cmath.exp(-2j * math.pi * hz / RATE)
        acc, rot = 0j, 1 + 0j
        for x in windowed:
            acc += x * rot
            rot *= step
        if abs(acc) > best:
            best, best_hz = abs(acc), hz
        hz *= 1.01
    return best_hz


def level(samples):
    peak = max((abs(x) for x in samples), default=0.0)
    rms = math.sqrt(sum(x * x for x in samples) / max(1, len(samples)))
    return peak, rms


def main(argv):
    what, path = argv[1], argv[2]
    if what == "countdown":
        found = beeps(load(path))
        print("beeps:", " ".join("%.2f@%d" % (t, hz) for t, hz in found))
        highs = [t for t, hz in found if hz == HIGH_HZ]
        if not highs:
            sys.exit("no start beep")
        go = highs[0]
        played = [float(g) for g in argv[3].split(",")] if len(argv) > 3 else None
        span = sum(played) + 1.5 if played else 6.0
        lows = [t for t, hz in found if hz == LOW_HZ and go - span < t < go][-3:]
        if len(lows) != 3:
            sys.exit("expected three beeps before the start, found %d" % len(lows))
        gaps = [b - a for a, b in zip(lows, lows[1:] + [go])]
        print("gaps:", " ".join("%.2f" % g for g in gaps))
        if played:
            # Heard as the game played them: the mixer runs in steps of its own (a few tenths).
            print("played:", " ".join("%.2f" % g for g in played))
            if len(played) != 3 or any(abs(g - p) > 0.35 for g, p in zip(gaps, played)):
                sys.exit("beeps not apart as the game played them")
        # The mixer runs in steps of its own, and a frame the machine stalls holds the countdown
        # (and its next beep) back: the typical gap is a second, none comes much early.
        elif not 0.8 <= sorted(gaps)[1] <= 1.25 or any(not 0.6 <= g <= 2.5 for g in gaps):
            sys.exit("beeps not about one second apart")
        print("beep2 %.2f" % lows[1])
        print("beep1 %.2f" % lows[2])
        print("go %.2f" % go)
    elif what == "pitch":
        a0, a1, b0, b1 = map(float, argv[3:7])
        low, high = dominant(load(path, a0, a1)), dominant(load(path, b0, b1))
        print("dominant %.0f Hz then %.0f Hz" % (low, high))
        if not high > 1.5 * low:
            sys.exit("the engine's pitch did not rise")
    elif what == "now":
        with open(path, "rb") as f:
            header = f.read(80)
        byte_rate = struct.unpack("<I", header[28:32])[0]
        data = header.find(b"data") + 8
        with open(path, "rb") as f:
            f.seek(0, 2)
            print("%.2f" % ((f.tell() - data) / byte_rate))
    elif what == "level":
        peak, rms = level(load(path, float(argv[3]), float(argv[4])))
        print("peak %.4f rms %.4f" % (peak, rms))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
