/*
 * Counts frame time to decide when a refresh starts, then deals its faces out one per call, or all
 * six at once at frequency 0.
 */
#include "race/ReflectionTimer.h"

bool ReflectionTimer::due(float frequency, float frameTime)
{
    if (frequency != 0.0f)
    {
        mAccumulated += frameTime;
        if (mAccumulated <= frequency)
            return false;
        // Subtracting keeps the overshoot: 0.52 s against 0.5 leaves 0.02 for the next interval.
        mAccumulated -= frequency;
        return true;
    }
    const bool draw = mPending;
    mPending = false;
    return draw;
}

ReflectionTimer::Faces ReflectionTimer::facesDue(float frequency, float frameTime)
{
    const bool refresh = due(frequency, frameTime);
    if (frequency == 0.0f)
        return refresh ? Faces{0, kFaces} : Faces{};
    mWanted = mWanted || refresh;
    if (mNextFace == kFaces && mWanted)
    {
        mNextFace = 0;
        mWanted = false;
    }
    if (mNextFace == kFaces)
        return Faces{};
    return Faces{mNextFace++, 1};
}
