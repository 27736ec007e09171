#include "race/SpeedNeedle.h"

#include <algorithm>
#include <cstdio>

float SpeedNeedle::advance(float dt)
{
    const float step = kUnitsPerSecond * dt;
    if (mTarget - mDisplayed > step)
    {
        mDisplayed += step;
        return -kDegreesPerSecond * dt;
    }
    if (mDisplayed - mTarget > step)
    {
        mDisplayed -= step;
        return kDegreesPerSecond * dt;
    }
    // Close enough: the rest of the way in one go.
    const float roll = -(mTarget - mDisplayed) * kDegreesPerUnit;
    mDisplayed = mTarget;
    return roll;
}

std::string SpeedNeedle::digits(float speed)
{
    // Three characters at most: the meter has three digit places.
    const int reading = std::clamp(static_cast<int>(speed), -99, 999);
    char      text[8];
    std::snprintf(text, sizeof text, "%3d", reading);
    return std::string(text, 3);
}
