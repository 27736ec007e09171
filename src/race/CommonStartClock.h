#pragma once

#include <cstdint>

// The race clock of a network race: real time from the common start, which is the moment the
// server's start reached this game plus the lead-in (start scene and countdown) that every
// game runs. Frame times do not enter it, so games at different frame rates agree on it (to
// within the start's delivery time).
class CommonStartClock
{
public:
    // The start arrived at arrivalMs (milliseconds of a monotonic clock); the race clock reads
    // zero leadInSeconds later.
    void start(std::uint64_t arrivalMs, float leadInSeconds);
    void reset() { mZeroMs = 0; }
    bool started() const { return mZeroMs != 0; }
    // Seconds of race at nowMs; 0 before the zero or before the start.
    float seconds(std::uint64_t nowMs) const;

private:
    std::uint64_t mZeroMs = 0; // the clock's zero, ms; 0 while not started
};
