/*
 * Finds the two samples around a clock reading by binary search and blends them, which needs the
 * samples sorted by time.
 */
#include "race/GhostPlayback.h"

#include <algorithm>

GhostPlayback::GhostPlayback(std::vector<GhostSample> samples) : mSamples(std::move(samples))
{
}

GhostSample GhostPlayback::at(float time) const
{
    if (mSamples.empty())
        return GhostSample();
    // The first sample later than time: with samples at 0, 0.04 and 0.08, a time of 0.05 lies
    // between the last two and f is 0.25.
    auto after = std::upper_bound(mSamples.begin(), mSamples.end(), time,
                                  [](float t, const GhostSample& s) { return t < s.time; });
    if (after == mSamples.begin())
        return mSamples.front();
    if (after == mSamples.end())
        return mSamples.back();
    const GhostSample& a = *(after - 1);
    const GhostSample& b = *after;
    const float        span = b.time - a.time;
    const float        f = span > 0.0f ? (time - a.time) / span : 0.0f;
    GhostSample        between;
    between.time = time;
    between.position = a.position + (b.position - a.position) * f;
    // Recorded orientations are stored with w >= 0, so neighbours can have opposite signs for
    // nearly the same turn; the last argument avoids the long way round.
    between.orientation = Ogre::Quaternion::Slerp(f, a.orientation, b.orientation, true);
    between.orientation.normalise();
    between.steer = a.steer + (b.steer - a.steer) * f;
    return between;
}
