#pragma once

#include "mediakit/AudioBuffer.h"

// "bc05": the credits theme. A calm, reflective groove at 90 BPM in D major, 24 bars (64 s):
// electric piano, warm pad, round bass, a soft bell melody over a laid-back beat; loops seamlessly.
class CreditsTheme
{
public:
    static mediakit::AudioBuffer render(int sampleRate);
};
