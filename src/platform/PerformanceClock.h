#pragma once

#include <cstdint>

// Monotonic high-resolution counter for frame timing.
class PerformanceClock
{
public:
    // Current count of the monotonic clock.
    static std::int64_t count();
    // Counts per second.
    static std::int64_t frequency();
};
