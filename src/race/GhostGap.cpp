#include "race/GhostGap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

GhostGap::GhostGap(std::vector<GhostSplit> splits) : mSplits(std::move(splits))
{
}

bool GhostGap::update(float progress, float raceTime)
{
    if (progress <= mLastProgress)
        return false;
    mLastProgress = progress;
    // The ghost's first split at or beyond the player's distance; the same road point when both
    // drove the same laps.
    auto split = std::lower_bound(mSplits.begin(), mSplits.end(), progress - 0.01f,
                                  [](const GhostSplit& s, float p) { return s.progress < p; });
    if (split == mSplits.end())
        return false;
    mSeconds = raceTime - split->time;
    mKnown = true;
    return true;
}

std::string GhostGap::text(float seconds)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%c%.2f", seconds < 0.0f ? '-' : '+', std::fabs(seconds));
    return buffer;
}
