#pragma once

#include "race/GhostRun.h"

// Where a recorded run's car is at any race clock reading, between its samples: positions
// and steering linearly, orientations along the shorter arc.
class GhostPlayback
{
public:
    explicit GhostPlayback(std::vector<GhostSample> samples = {});

    bool empty() const { return mSamples.empty(); }
    // Before the first sample: the first; after the last: the last (the ghost waits at the line).
    GhostSample at(float time) const;
    float       endTime() const { return mSamples.empty() ? 0.0f : mSamples.back().time; }

private:
    std::vector<GhostSample> mSamples; // in time order
};
