/*
 * Gives each address its own bucket until the table is full; a new address then needs an idle
 * bucket to be dropped, or else draws on the shared overflow bucket.
 */
#include "net/SourceRateLimiter.h"

SourceRateLimiter::SourceRateLimiter(double perSecond, double burst)
    : mPerSecond(perSecond), mBurst(burst), mOverflow(perSecond, burst)
{
}

bool SourceRateLimiter::allow(std::uint32_t ip, std::uint64_t nowMs)
{
    auto found = mBuckets.find(ip);
    if (found == mBuckets.end())
    {
        // Idle entries are swept only when a new address meets a full table, so an address already
        // in it does not pay for the scan.
        if (mBuckets.size() >= kMaxSources)
            forgetIdle(nowMs);
        if (mBuckets.size() >= kMaxSources)
            return mOverflow.take(nowMs);
        found = mBuckets.emplace(ip, RateBucket(mPerSecond, mBurst)).first;
    }
    return found->second.take(nowMs);
}

void SourceRateLimiter::forgetIdle(std::uint64_t nowMs)
{
    for (auto it = mBuckets.begin(); it != mBuckets.end();)
        if (nowMs >= it->second.lastUsed() + kIdleMs)
            it = mBuckets.erase(it);
        else
            ++it;
}
