/*
 * Appends one line of timings per frame to a text file that stays open until destruction; without
 * an open file, recording does nothing.
 */
#include "game/FrameStats.h"

FrameStats::FrameStats() = default;

void FrameStats::open(const std::string& path)
{
    if (mFile || path.empty())
        return;
    mFile = std::fopen(path.c_str(), "w");
    if (mFile)
        std::setvbuf(mFile, nullptr, _IOLBF, 0); // whole lines, so a watcher sees each frame
}

FrameStats::~FrameStats()
{
    if (mFile)
        std::fclose(mFile);
}

void FrameStats::record(const std::string& screen, float frameSeconds, double logicSeconds)
{
    // Both times arrive in seconds: 0.25 is written as 250.000.
    if (mFile)
        std::fprintf(mFile, "%s %.3f %.3f\n", screen.c_str(), frameSeconds * 1000.0, logicSeconds * 1000.0);
}
