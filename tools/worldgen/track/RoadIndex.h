#pragma once

#include "track/TrackPath.h"

#include <unordered_map>
#include <vector>

// Finds the centre-line sample nearest to a ground position: a hash of 32 m cells for
// the near field and a sparse sample list for anything farther.
class RoadIndex
{
public:
    struct Hit
    {
        float distance; // horizontal metres to the centre line
        int   sample;   // index into samples()
    };

    // samples: the centre line every few metres, in driving order.
    explicit RoadIndex(std::vector<PathPoint> samples);

    const std::vector<PathPoint>& samples() const { return mSamples; }
    // Nearest sample; searched exactly within 96 m, approximately beyond.
    Hit nearest(float x, float z) const;
    // Nearest sample among those whose flag is set (e.g. road on the ground, not a bridge).
    Hit nearestWhere(float x, float z, const std::vector<bool>& flags) const;

private:
    long long cellKey(int cx, int cz) const
    {
        // Shifted unsigned: a negative cell index shifted as signed would be undefined.
        return static_cast<long long>((static_cast<unsigned long long>(cx) << 32) ^ (cz & 0xFFFFFFFFull));
    }

    std::vector<PathPoint>                          mSamples; // the centre line
    std::unordered_map<long long, std::vector<int>> mCells;   // 32 m cell -> sample indices
    std::vector<int>                                mSparse;  // every eighth sample
};
