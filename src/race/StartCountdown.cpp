#include "race/StartCountdown.h"

bool StartCountdown::advance(float dt)
{
    if (!running())
        return false;
    mRemaining -= dt;
    const int second = mRemaining > 0.0f ? static_cast<int>(mRemaining) : 0;
    mPicture = "StartGame" + std::to_string(second) + ".png";
    // The fraction runs from 1 down to 0 within each second: the first 0.4 s zoom.
    const float zoom = (mRemaining - static_cast<int>(mRemaining)) - 0.6f;
    mInset = zoom > 0.0001f ? zoom : 0.0f;
    return true;
}
