/*
 * Splits a single system clock reading into UTC fields and milliseconds, so both parts belong to
 * the same instant.
 */
#include "platform/TimeOfDay.h"

#include <chrono>
#include <ctime>

TimeOfDay TimeOfDay::nowUtc()
{
    using namespace std::chrono;
    const auto        now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm           utc{};
    gmtime_r(&secs, &utc);
    // The remainder drops whole seconds: 12345 ms leaves 345.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return TimeOfDay{utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms)};
}
