/*
 * Turns a polygon of corners into a closed lap of straights and arcs, then answers where the road
 * is at a given distance. The constructor sorts the height keys and has buildPieces() lay the
 * pieces in driving order, giving each its starting distance and setting the lap length. at() and
 * height() rely on that order and length, so both must be complete before the first query. Plan
 * positions are Vector2 values whose y holds the world's z.
 */
#include "track/TrackPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using Ogre::Vector2;
using Ogre::Vector3;

namespace
{
// Horizontal left of a driving direction given as (x, z).
Vector2 leftOf(const Vector2& d)
{
    // Driving along +z, (0, 1), gives (1, 0): left is +x. at() follows the same rule.
    return Vector2(d.y, -d.x);
}

// Periodic Catmull-Rom through the height keys, u in [0, 1).
float catmullRom(float p0, float p1, float p2, float p3, float t)
{
    // Passes through p1 at t = 0 and p2 at t = 1, but may overshoot between them: heights 10, 0,
    // 0, 10 give -1.25 at t = 0.5.
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
} // namespace

TrackPath::TrackPath(const TrackDesign& design) : mHeights(design.heights), mLength(0.0f)
{
    // height() takes the last key at or before a position, which works only on sorted keys.
    std::sort(mHeights.begin(), mHeights.end(),
              [](const HeightKey& a, const HeightKey& b) { return a.fraction < b.fraction; });
    buildPieces(design);
}

// Edge i runs from corner i to corner i + 1, so corner i joins edges i - 1 and i. Neighbouring
// corners must lie apart, because each direction is divided by its edge length.
void TrackPath::buildPieces(const TrackDesign& design)
{
    const auto& c = design.corners;
    const int   n = static_cast<int>(c.size());
    if (n < 3)
        throw std::runtime_error("track " + design.key + ": fewer than three corners");
    std::vector<Vector2> dir(n);
    std::vector<float>   edge(n), turn(n), radius(n), tangentLength(n);
    for (int i = 0; i < n; ++i)
    {
        const Vector2 a(c[i].x, c[i].z), b(c[(i + 1) % n].x, c[(i + 1) % n].z);
        edge[i] = (b - a).length();
        dir[i] = (b - a) / edge[i];
    }
    for (int i = 0; i < n; ++i)
    {
        const Vector2& in = dir[(i + n - 1) % n];
        const Vector2& out = dir[i];
        // Signed angle, positive to the left: from (0, 1) to (1, 0) is +90 degrees.
        turn[i] = std::atan2(out.dotProduct(leftOf(in)), out.dotProduct(in));
        radius[i] = c[i].radius;
    }
    // Shrink radii until every straight is long enough for the arcs at both its ends.
    for (int pass = 0; pass < 8; ++pass)
    {
        // Distance from the corner back to where its arc begins; a 90 degree corner of radius 20
        // takes 20 m from both edges.
        for (int i = 0; i < n; ++i)
            tangentLength[i] = radius[i] * std::tan(std::fabs(turn[i]) * 0.5f);
        for (int i = 0; i < n; ++i)
        {
            const int   j = (i + 1) % n;
            const float need = tangentLength[i] + tangentLength[j];
            // On a 100 m edge, tangents of 60 and 60 need 120, so k = 0.8 cuts them to 48 each and
            // leaves 4 m straight. Scaling only shrinks, so an edge already within its limit stays
            // there.
            if (need > 0.96f * edge[i])
            {
                const float k = 0.96f * edge[i] / need;
                radius[i] *= k;
                radius[j] *= k;
                tangentLength[i] *= k;
                tangentLength[j] *= k;
            }
        }
    }
    auto addStraight = [this](const Vector2& from, const Vector2& to)
    {
        const float len = (to - from).length();
        // Also keeps the division by len below away from zero.
        if (len < 1e-3f)
            return;
        Piece p{};
        p.arc = false;
        p.start = from;
        p.direction = (to - from) / len;
        p.length = len;
        mPieces.push_back(p);
    };
    auto addArc = [this, &dir, &turn, &radius, &tangentLength, &c, n](int i)
    {
        if (std::fabs(turn[i]) < 1e-4f)
            return;
        const Vector2& in = dir[(i + n - 1) % n];
        const Vector2  corner(c[i].x, c[i].z);
        const Vector2  entry = corner - in * tangentLength[i];
        Piece          p{};
        p.arc = true;
        p.turn = turn[i] > 0.0f ? 1.0f : -1.0f;
        p.radius = radius[i];
        p.centre = entry + leftOf(in) * (radius[i] * p.turn);
        p.start = entry;
        p.startAngle = std::atan2(entry.y - p.centre.y, entry.x - p.centre.x);
        const Vector2 grow(-std::sin(p.startAngle), std::cos(p.startAngle));
        // Compares the direction of growing angle with the way the car enters. A left turn entered
        // along +z starts at angle pi, where growing means -z, so spin is -1 while turn is +1.
        p.spin = grow.dotProduct(in) > 0.0f ? 1.0f : -1.0f;
        p.length = radius[i] * std::fabs(turn[i]);
        mPieces.push_back(p);
    };
    auto straightEnds = [&](int i, Vector2& a, Vector2& b)
    {
        const Vector2 from(c[i].x, c[i].z), to(c[(i + 1) % n].x, c[(i + 1) % n].z);
        a = from + dir[i] * tangentLength[i];
        b = to - dir[i] * tangentLength[(i + 1) % n];
    };

    Vector2 a, b;
    straightEnds(0, a, b);
    const Vector2 start = a + (b - a) * design.startFraction;
    addStraight(start, b);
    // The first edge is split at the start line: its second part opens the lap, corner 0 comes
    // last (i = n), and its first part closes the lap. With three corners the arcs run 1, 2, 0.
    for (int i = 1; i <= n; ++i)
    {
        addArc(i % n);
        if (i < n)
        {
            straightEnds(i, a, b);
            addStraight(a, b);
        }
    }
    straightEnds(0, a, b);
    addStraight(a, start);

    float s = 0.0f;
    for (Piece& p : mPieces)
    {
        p.begin = s;
        s += p.length;
    }
    mLength = s;
}

float TrackPath::height(float distance) const
{
    if (mHeights.empty())
        return 0.0f;
    const int n = static_cast<int>(mHeights.size());
    float     u = distance / mLength;
    u -= std::floor(u);
    // Before the first key the last one still applies, carried over from the previous lap.
    int i = n - 1;
    for (int k = 0; k < n; ++k)
        if (mHeights[k].fraction <= u)
            i = k;
    // Keys i and i+1 bracket u (wrapping round the lap).
    const HeightKey& k1 = mHeights[i];
    const HeightKey& k2 = mHeights[(i + 1) % n];
    float            f1 = k1.fraction, f2 = k2.fraction;
    // Unwraps the span across the start line. With keys at 0.2 and 0.8 and u = 0.1, f2 becomes 1.2
    // and uu 1.1, so t = 0.75.
    if (f2 <= f1)
        f2 += 1.0f;
    float uu = u;
    if (uu < f1)
        uu += 1.0f;
    const float t = (f2 - f1) > 0.0f ? (uu - f1) / (f2 - f1) : 0.0f;
    return catmullRom(mHeights[(i + n - 1) % n].height, k1.height, k2.height, mHeights[(i + 2) % n].height,
                      t);
}

PathPoint TrackPath::at(float distance) const
{
    // fmod keeps the sign, so -9 on a 1000 m lap becomes 991; the start grid asks for such
    // distances behind the line.
    float s = std::fmod(distance, mLength);
    if (s < 0.0f)
        s += mLength;
    size_t i = 0;
    while (i + 1 < mPieces.size() && mPieces[i + 1].begin <= s)
        ++i;
    const Piece& p = mPieces[i];
    const float  t = s - p.begin;
    Vector2      pos, dir;
    float        curvature = 0.0f;
    if (p.arc)
    {
        const float angle = p.startAngle + p.spin * t / p.radius;
        pos = p.centre + Vector2(std::cos(angle), std::sin(angle)) * p.radius;
        dir = Vector2(-std::sin(angle), std::cos(angle)) * p.spin;
        curvature = p.turn / p.radius;
    }
    else
    {
        pos = p.start + p.direction * t;
        dir = p.direction;
    }
    const float h = 0.5f;
    const float y = height(s);
    // Rise per metre, measured over 1 m. height() wraps, so this also holds across the start line.
    const float slope = (height(s + h) - height(s - h)) / (2.0f * h);
    PathPoint   out;
    out.position = Vector3(pos.x, y, pos.y);
    out.tangent = Vector3(dir.x, slope, dir.y).normalisedCopy();
    out.left = Vector3(dir.y, 0.0f, -dir.x);
    // The distance as asked for, not wrapped into the lap.
    out.distance = distance;
    out.curvature = curvature;
    return out;
}

std::vector<float> TrackPath::ringDistances(float straightStep, float arcStep) const
{
    std::vector<float> out;
    const float        maxAngle = 4.0f * 3.14159265f / 180.0f;
    for (const Piece& p : mPieces)
    {
        // At radius 20 the 4 degree limit is about 1.4 m, so tight arcs get closer rings than
        // arcStep alone would give.
        const float step = p.arc ? std::min(arcStep, p.radius * maxAngle) : straightStep;
        // Rounding up keeps the spacing within the step: 10 m at a step of 4 gives rings at 0,
        // 3.33 and 6.67. The piece's end is left to the next piece's first ring, so no ring is
        // doubled.
        const int   count = std::max(1, static_cast<int>(std::ceil(p.length / step)));
        for (int k = 0; k < count; ++k)
            out.push_back(p.begin + p.length * k / count);
    }
    return out;
}

float TrackPath::totalTurning() const
{
    float sum = 0.0f;
    // Length over radius is an arc's angle without its sign, so left and right bends add up
    // instead of cancelling.
    for (const Piece& p : mPieces)
        if (p.arc)
            sum += p.length / p.radius;
    return sum;
}
