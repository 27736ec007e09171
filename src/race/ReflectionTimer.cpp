#include "race/ReflectionTimer.h"

bool ReflectionTimer::due(float frequency, float frameTime)
{
    if (frequency != 0.0f)
    {
        mAccumulated += frameTime;
        if (mAccumulated <= frequency)
            return false;
        mAccumulated -= frequency;
        return true;
    }
    const bool draw = mPending;
    mPending        = false;
    return draw;
}
