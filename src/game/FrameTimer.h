#pragma once

#include <cstdint>

// Frame time from the performance counter: seconds since the first frame as a float,
// so the first frame lasts exactly 0 s. No cap and no clamp.
class FrameTimer
{
public:
    // The time since the previous call, in seconds; 0 on the first call.
    float nextFrameTime();

private:
    bool         mStarted = false; // the start count has been taken
    std::int64_t mStart = 0;       // counter value at the first frame
    std::int64_t mFreq = 1;        // counts per second
    float        mPrevious = 0.0f; // seconds since the first frame, at the previous frame
};
