/*
 * Builds a text of step times from two time stamps: each mark measures from the previous one,
 * elapsedMs from the last restart.
 */
#include "platform/StepClock.h"

#include "platform/PerformanceClock.h"

#include <cstdio>

namespace
{
double toMs(std::int64_t counts)
{
    return 1000.0 * double(counts) / double(PerformanceClock::frequency());
}
} // namespace

StepClock::StepClock()
{
    restart();
}

StepClock& StepClock::startup()
{
    static StepClock clock;
    return clock;
}

void StepClock::restart()
{
    mStart = mLastMark = PerformanceClock::count();
    mText.clear();
}

void StepClock::mark(const char* name)
{
    const std::int64_t now = PerformanceClock::count();
    char               step[96];
    // snprintf cuts a step at 95 characters, so a very long name loses its tail and the time after
    // it.
    std::snprintf(step, sizeof step, "%s%s %.0f ms", mText.empty() ? "" : ", ", name, toMs(now - mLastMark));
    mText += step;
    mLastMark = now;
}

double StepClock::elapsedMs() const
{
    return toMs(PerformanceClock::count() - mStart);
}
