#pragma once

#include <cstdio>
#include <string>

// Frame figures for the benchmarks: when ZV_FRAME_STATS names a file, every frame appends one
// line "screen frame_ms logic_ms", the logic being the top screen's frameStarted (physics, HUD,
// tracker) apart from rendering. Off, it costs one branch a frame.
class FrameStats
{
public:
    FrameStats();
    ~FrameStats();
    FrameStats(const FrameStats&)            = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    bool enabled() const { return mFile != nullptr; }
    void record(const std::string& screen, float frameSeconds, double logicSeconds);

private:
    std::FILE* mFile = nullptr; // the figures file, null when off
};
