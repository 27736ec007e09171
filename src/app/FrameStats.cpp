/*
 * Writes one line of timings per record call to the file named by ZV_FRAME_STATS, which the
 * constructor opens and empties; without a file, record does nothing.
 */
#include "app/FrameStats.h"

#include <cstdlib>

FrameStats::FrameStats()
{
    const char* path = std::getenv("ZV_FRAME_STATS");
    if (path && *path)
    {
        mFile = std::fopen(path, "w");
        if (mFile)
            std::setvbuf(mFile, nullptr, _IOLBF, 0); // whole lines, so a watcher sees each frame
    }
}

FrameStats::~FrameStats()
{
    if (mFile)
        std::fclose(mFile);
}

// Both times arrive in seconds and are written in milliseconds: 0.0125 becomes 12.500.
void FrameStats::record(const std::string& screen, float frameSeconds, double logicSeconds)
{
    if (mFile)
        std::fprintf(mFile, "%s %.3f %.3f\n", screen.c_str(), frameSeconds * 1000.0, logicSeconds * 1000.0);
}
