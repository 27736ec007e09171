#pragma once

#include "mediakit/AudioBuffer.h"

#include <vector>

namespace mediakit
{

// A stereo room reverb (parallel damped combs into series all-passes, the Schroeder-Moorer design).
class Reverb
{
public:
    // roomSize 0..1 (tail length), damping 0..1 (how fast highs die away), sample rate in Hz.
    Reverb(float roomSize, float damping, int sampleRate);

    // The reverb's wet output for `send`. For a looping send the reverb first runs once through the
    // whole loop, so the tail of the last bar is already ringing when the first bar starts.
    AudioBuffer render(const AudioBuffer& send);

private:
    struct Comb
    {
        std::vector<float> line;      // delay line
        std::size_t        index = 0; // read/write position
        float              store = 0; // damped feedback state
    };
    struct AllPass
    {
        std::vector<float> line;      // delay line
        std::size_t        index = 0; // read/write position
    };
    float processChannel(std::vector<Comb>& combs, std::vector<AllPass>& allPasses, float input);

    float                mFeedback;                       // comb feedback from the room size
    float                mDamping;                        // one-pole lowpass amount inside the combs
    std::vector<Comb>    mCombsLeft, mCombsRight;         // eight combs per side
    std::vector<AllPass> mAllPassesLeft, mAllPassesRight; // four all-passes per side
};

} // namespace mediakit
