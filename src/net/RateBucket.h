#pragma once

#include <cstdint>

// A token bucket: up to `burst` events at once, refilled at `perSecond` events a second.
// Bounds how often one sender may make us work (pings, remote calls).
class RateBucket
{
public:
    RateBucket(double perSecond, double burst);

    // Takes one token at nowMs (milliseconds of any monotonic clock); false when none is left.
    bool take(std::uint64_t nowMs);
    // When the bucket was last used, ms.
    std::uint64_t lastUsed() const { return mLastMs; }

private:
    double        mPerSecond;       // refill rate, tokens a second
    double        mBurst;           // most tokens held
    double        mTokens;          // tokens now
    std::uint64_t mLastMs = 0;      // time of the last refill, ms
    bool          mStarted = false; // mLastMs holds a time
};
