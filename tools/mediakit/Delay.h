#pragma once

#include "mediakit/AudioBuffer.h"

namespace mediakit
{

// A stereo ping-pong echo with darkening repeats, timed to the beat by the caller.
class Delay
{
public:
    // Echo times per side in seconds, feedback 0..0.95, damping 0..1 (high cut in the repeats).
    Delay(double leftSeconds, double rightSeconds, float feedback, float damping);

    // The echoes of `send` (wet only). A looping send is run through twice so echoes cross the seam.
    AudioBuffer render(const AudioBuffer& send) const;

private:
    double mLeftSeconds;  // echo time of the left side, seconds
    double mRightSeconds; // echo time of the right side, seconds
    float  mFeedback;     // share of each echo fed to the next
    float  mDamping;      // lowpass amount in the feedback path
};

} // namespace mediakit
