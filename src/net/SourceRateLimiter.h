#pragma once

#include "net/RateBucket.h"

#include <cstddef>
#include <cstdint>
#include <map>

// One token bucket for each sending IPv4 address, for datagrams that need no connection
// (discovery pings and their answers), so that one flooding machine cannot crowd out the
// others. The table holds at most kMaxSources addresses; past that, senders not in it share
// one bucket, so a flood from forged addresses costs no more than a bounded rate either.
class SourceRateLimiter
{
public:
    static constexpr std::size_t   kMaxSources = 256; // addresses with a bucket of their own
    static constexpr std::uint64_t kIdleMs = 10000;   // a bucket unused this long may be reused

    SourceRateLimiter(double perSecond, double burst);

    // Whether one more datagram from ip (network order) may be handled at nowMs.
    bool        allow(std::uint32_t ip, std::uint64_t nowMs);
    std::size_t sources() const { return mBuckets.size(); }

private:
    void forgetIdle(std::uint64_t nowMs);

    double                              mPerSecond; // each address's rate, datagrams a second
    double                              mBurst;     // each address's burst
    std::map<std::uint32_t, RateBucket> mBuckets;   // by sender address
    RateBucket                          mOverflow;  // shared by senders beyond kMaxSources
};
