#pragma once

#include <cstdio>
#include <string>

// Frame figures for the benchmarks: once opened on a file (ZV_FRAME_STATS), every frame appends one
// line "screen frame_ms logic_ms", the logic being the top screen's frameStarted (physics, HUD,
// tracker) apart from rendering. Off, it costs one branch a frame.
class FrameStats
{
public:
    FrameStats();
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Starts writing the figures to `path`; an empty path leaves them off.
    void open(const std::string& path);

    bool enabled() const { return mFile != nullptr; }
    void record(const std::string& screen, float frameSeconds, double logicSeconds);

private:
    std::FILE* mFile = nullptr; // the figures file, null when off
};
