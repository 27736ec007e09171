#pragma once

#include "mediakit/AudioBuffer.h"

#include <string>
#include <vector>

// The cars' engines, one seamless loop each, recorded at kReferenceRpm: the game plays a loop
// faster or slower to follow the engine. What makes one car sound unlike another is how many
// cylinders fire, how evenly, and how its exhaust resonates.
class EngineSounds
{
public:
    static constexpr double kReferenceRpm = 3000.0; // engine speed the loops are rendered at

    struct Voice
    {
        std::string car;        // catalogue name, or "default"
        int         cylinders;  // firings per two crank turns
        double      unevenness; // 0: even firing, 1: a strongly lumpy (cross-plane) beat
        double      bodyHz;     // the exhaust's main resonance
        double      edgeHz;     // a second, brighter resonance
        double      rasp;       // share of combustion noise, 0..1
        double      idleRpm;    // engine speed at idle
        double      limitRpm;   // engine speed at the rev limiter
        unsigned    seed;       // the voice's own irregularities
    };

    static const std::vector<Voice>& voices();
    // One second of the engine at kReferenceRpm, looping without a seam (mono in both channels).
    static mediakit::AudioBuffer render(const Voice& voice, int sampleRate);
    // The table the game reads: which loop each car plays and its idle and limiter speeds.
    static std::string manifest();
};
