#pragma once

#include "race/GhostRun.h"

#include <vector>

// The time between the player and the ghost, taken where the road tracker sees the player
// reach a new distance: the player's race clock there minus the ghost's at the same distance.
class GhostGap
{
public:
    explicit GhostGap(std::vector<GhostSplit> splits = {});

    // The player's distance and race clock; true when the gap was taken anew (a new distance the
    // ghost also reached).
    bool update(float progress, float raceTime);
    bool known() const { return mKnown; }
    // Seconds; below 0 the player is ahead.
    float seconds() const { return mSeconds; }
    // "-1.23" ahead, "+0.45" behind.
    static std::string text(float seconds);

private:
    std::vector<GhostSplit> mSplits;               // the ghost's, in progress order
    float                   mLastProgress = -1.0f; // the player's distance at the last gap
    float                   mSeconds = 0.0f;
    bool                    mKnown = false;
};
