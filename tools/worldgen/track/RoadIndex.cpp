/*
 * Answers nearest-sample queries in up to three passes: the cells around the point, then the
 * sparse list, then a full scan. One running best is carried through them, so a later pass can
 * only improve it.
 */
#include "track/RoadIndex.h"

#include <cmath>
#include <limits>

namespace
{
const float kCell = 32.0f;
const int   kReach = 3; // cells searched each way: 96 m
} // namespace

RoadIndex::RoadIndex(std::vector<PathPoint> samples) : mSamples(std::move(samples))
{
    for (int i = 0; i < static_cast<int>(mSamples.size()); ++i)
    {
        // Floor, not a plain cast: x = -5 belongs to cell -1, while a cast would put it in cell 0
        // together with x = 5.
        const int cx = static_cast<int>(std::floor(mSamples[i].position.x / kCell));
        const int cz = static_cast<int>(std::floor(mSamples[i].position.z / kCell));
        mCells[cellKey(cx, cz)].push_back(i);
        if (i % 8 == 0)
            mSparse.push_back(i);
    }
}

RoadIndex::Hit RoadIndex::nearest(float x, float z) const
{
    static const std::vector<bool> none;
    return nearestWhere(x, z, none);
}

RoadIndex::Hit RoadIndex::nearestWhere(float x, float z, const std::vector<bool>& flags) const
{
    // The distance stays squared until the last step. With no sample accepted, the index remains
    // -1, which callers must test.
    Hit       best{std::numeric_limits<float>::max(), -1};
    const int cx = static_cast<int>(std::floor(x / kCell));
    const int cz = static_cast<int>(std::floor(z / kCell));
    auto      consider = [&](int i)
    {
        if (!flags.empty() && !flags[i])
            return;
        const float dx = mSamples[i].position.x - x, dz = mSamples[i].position.z - z;
        const float d = dx * dx + dz * dz;
        if (d < best.distance)
            best = Hit{d, i};
    };
    for (int ix = cx - kReach; ix <= cx + kReach; ++ix)
        for (int iz = cz - kReach; iz <= cz + kReach; ++iz)
        {
            const auto it = mCells.find(cellKey(ix, iz));
            if (it != mCells.end())
                for (int i : it->second)
                    consider(i);
        }
    // A hit beyond 96 m may sit in a corner of the searched square while a nearer sample lies just
    // outside it.
    if (best.sample < 0 || best.distance > (kReach * kCell) * (kReach * kCell))
        for (int i : mSparse)
            consider(i);
    // A flagged stretch shorter than eight samples can miss the sparse list altogether.
    if (best.sample < 0)
        for (int i = 0; i < static_cast<int>(mSamples.size()); ++i)
            consider(i);
    best.distance = std::sqrt(best.distance);
    return best;
}
