#pragma once

#include "mediakit/AudioBuffer.h"

// The game's four short sound effects, synthesised: each starts and ends at silence, so no click.
class SoundEffects
{
public:
    // A crisp button click, about 60 ms.
    static mediakit::AudioBuffer click(int sampleRate);
    // A whoosh sliding past, about 0.5 s ("huaguo").
    static mediakit::AudioBuffer whoosh(int sampleRate);
    // A short low rumble, about 0.6 s.
    static mediakit::AudioBuffer rumble(int sampleRate);
    // A two-tone system chime, about 0.5 s.
    static mediakit::AudioBuffer chime(int sampleRate);
};
