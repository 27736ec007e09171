/*
 * Counts nanoseconds of the steady clock, which is why the frequency is a constant.
 */
#include "platform/PerformanceClock.h"

#include <chrono>

std::int64_t PerformanceClock::count()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t PerformanceClock::frequency()
{
    return 1000000000LL;
}
