/*
 * Fixes the zero moment once and derives elapsed seconds from absolute timestamps.
 */
#include "race/CommonStartClock.h"

void CommonStartClock::start(std::uint64_t arrivalMs, float leadInSeconds)
{
    const float leadIn = leadInSeconds > 0.0f ? leadInSeconds : 0.0f;
    mZeroMs = arrivalMs + static_cast<std::uint64_t>(leadIn * 1000.0f + 0.5f);
    if (mZeroMs == 0)
        mZeroMs = 1; // 0 means "not started"
}

float CommonStartClock::seconds(std::uint64_t nowMs) const
{
    // Comparing first keeps the unsigned difference from wrapping before the zero.
    return started() && nowMs > mZeroMs ? float(nowMs - mZeroMs) / 1000.0f : 0.0f;
}
