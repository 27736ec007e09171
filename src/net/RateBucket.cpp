/*
 * Starts with a full bucket and refills it only when a token is asked for, from the time passed
 * since the last refill.
 */
#include "net/RateBucket.h"

#include <algorithm>

RateBucket::RateBucket(double perSecond, double burst) : mPerSecond(perSecond), mBurst(burst), mTokens(burst)
{
}

bool RateBucket::take(std::uint64_t nowMs)
{
    // At 2 tokens a second, 250 ms add 0.5. A time not later than mLastMs adds nothing.
    if (mStarted && nowMs > mLastMs)
        mTokens = std::min(mBurst, mTokens + double(nowMs - mLastMs) * mPerSecond / 1000.0);
    if (!mStarted || nowMs > mLastMs)
        mLastMs = nowMs;
    mStarted = true;
    if (mTokens < 1.0)
        return false;
    mTokens -= 1.0;
    return true;
}
