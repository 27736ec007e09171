#pragma once

#include "mediakit/AudioBuffer.h"

// The race's sounds besides the engines. The loops (squeal, grass, nitrous) join end to start
// without a seam; the rest start and end at silence.
class RaceEffects
{
public:
    static constexpr double kCountdownHz = 880.0; // the beep of 3, 2 and 1
    static constexpr double kGoHz = 1760.0;       // the beep of GO, an octave higher

    // Tyres sliding on tarmac: a loop of about one second.
    static mediakit::AudioBuffer squeal(int sampleRate);
    // Tyres rolling and slipping over grass and soil: a loop.
    static mediakit::AudioBuffer grass(int sampleRate);
    // A body hitting a wall or another car, about 0.6 s.
    static mediakit::AudioBuffer impact(int sampleRate);
    // Nitrous burning: a bright hiss over a roar, a loop.
    static mediakit::AudioBuffer nitrous(int sampleRate);
    // The countdown's beep, 0.18 s, and the longer, higher beep of the start.
    static mediakit::AudioBuffer countdownBeep(int sampleRate);
    static mediakit::AudioBuffer goBeep(int sampleRate);
    // The chequered flag: a short rising fanfare, about 1.4 s.
    static mediakit::AudioBuffer finish(int sampleRate);
};
