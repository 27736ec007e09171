#pragma once

#include "mediakit/AudioBuffer.h"

// "bc01": the title theme. Driving synthwave at 120 BPM in A minor, 32 bars (64 s): intro, verse,
// chorus, breakdown, chorus, and a drum fill that leads back into the intro, so it loops.
class TitleTheme
{
public:
    static mediakit::AudioBuffer render(int sampleRate);
};
