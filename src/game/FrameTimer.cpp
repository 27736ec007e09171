/*
 * Turns counter readings into frame times by subtracting the previous call's elapsed seconds from
 * the current one's.
 */
#include "game/FrameTimer.h"

#include "platform/PerformanceClock.h"

float FrameTimer::nextFrameTime()
{
    float now = 0.0f;
    if (!mStarted)
    {
        mStart = PerformanceClock::count();
        mFreq = PerformanceClock::frequency();
        mStarted = true;
    }
    else
        now = static_cast<float>(static_cast<double>(PerformanceClock::count() - mStart) / mFreq);
    // Elapsed 0.50 s after 0.48 s gives 0.02 s.
    const float frameTime = now - mPrevious;
    mPrevious = now;
    return frameTime;
}
