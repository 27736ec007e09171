/*
 * Measures how far a car is from a closed line of road points on the x-z plane and compares that
 * with a fixed edge. The index of the nearest point is kept per car name, so the next query
 * searches only round it; a new car, or one that has moved far, gets a full search. The distance
 * is then taken to the two segments that meet at that point.
 */
#include "race/RoadEdgeProbe.h"

#include <algorithm>
#include <limits>

namespace
{
const size_t kSearch = 6;   // points looked at on each side of the last nearest one
const float  kLost = 30.0f; // farther than this from the last nearest point: search everywhere
} // namespace

RoadEdgeProbe::RoadEdgeProbe(const std::vector<RoadPoint>& points, float roadHalfWidth)
    : mEdge(roadHalfWidth + kKerbWidth)
{
    for (const RoadPoint& point : points)
        mPoints.emplace_back(point.position.x, point.position.z);
}

bool RoadEdgeProbe::offRoad(const std::string& car, const Ogre::Vector3& position)
{
    return !mPoints.empty() && distanceFromMiddle(car, position) > mEdge;
}

float RoadEdgeProbe::distanceFromMiddle(const std::string& car, const Ogre::Vector3& position)
{
    if (mPoints.empty())
        return 0.0f;
    const auto          known = mNearest.find(car);
    const bool          fresh = known == mNearest.end();
    const size_t        hint = fresh ? 0 : known->second;
    const Ogre::Vector2 at(position.x, position.z);
    const bool          lost = fresh || at.distance(mPoints[hint]) > kLost;
    const size_t        near = nearestPoint(hint, position, lost);
    mNearest[car] = near;
    // The road runs on both sides of the nearest point: the nearer of its two segments.
    const size_t n = mPoints.size();
    // Adding n first keeps the unsigned index from wrapping below zero: near 0 of 100 points gives
    // 99, the segment that closes the loop.
    const size_t before = (near + n - 1) % n;
    return std::min(distanceToSegment(before, position), distanceToSegment(near, position));
}

size_t RoadEdgeProbe::nearestPoint(size_t hint, const Ogre::Vector3& position, bool everywhere) const
{
    const Ogre::Vector2 at(position.x, position.z);
    const size_t        n = mPoints.size();
    const size_t        count = everywhere ? n : std::min(n, 2 * kSearch + 1);
    // The window starts six points back: hint 2 of 100 starts at 96, and its 13 points run on to
    // 8.
    const size_t        first = everywhere ? 0 : (hint + n - std::min(n - 1, kSearch)) % n;
    size_t              best = hint;
    float               bestDistance = std::numeric_limits<float>::max();
    for (size_t k = 0; k < count; ++k)
    {
        const size_t i = (first + k) % n;
        const float  d = at.squaredDistance(mPoints[i]);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

float RoadEdgeProbe::distanceToSegment(size_t from, const Ogre::Vector3& position) const
{
    const Ogre::Vector2  at(position.x, position.z);
    const Ogre::Vector2& a = mPoints[from];
    const Ogre::Vector2& b = mPoints[(from + 1) % mPoints.size()];
    const Ogre::Vector2  ab = b - a;
    const float          length = ab.squaredLength();
    // Two points in the same place give length 0; t is then 0 and the distance is to the point
    // itself.
    const float          t = length > 0.0f ? std::clamp((at - a).dotProduct(ab) / length, 0.0f, 1.0f) : 0.0f;
    return at.distance(a + ab * t);
}
