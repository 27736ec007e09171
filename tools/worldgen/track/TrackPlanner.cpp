#include "track/TrackPlanner.h"

#include <algorithm>
#include <cmath>

namespace TrackPlanner
{
namespace
{
// A typical car of the catalogue, as driven well: top speed, cornering and longitudinal
// accelerations (m/s and m/s^2). The driving tests measure the real cars against these.
const float kTopSpeed = 29.0f;
const float kLateralGrip = 8.0f;
const float kAcceleration = 3.0f;
const float kBraking = 6.5f;
const float kMargin = 1.12f;    // target = estimate of a clean lap x margin
const float kBotMargin = 1.10f; // target = measured bot lap x margin
} // namespace

Ogre::Quaternion carOrientation(const PathPoint& p)
{
    const Ogre::Vector3 z = p.tangent;
    const Ogre::Vector3 x = p.left;
    const Ogre::Vector3 y = z.crossProduct(x).normalisedCopy();
    Ogre::Quaternion    q;
    q.FromAxes(x, y, z);
    q.normalise();
    return q;
}

std::vector<float> roadPointDistances(const TrackPath& path)
{
    const int          count = std::max(8, static_cast<int>(std::lround(path.length() / 10.0f)));
    std::vector<float> out;
    for (int k = 1; k < count; ++k)
        out.push_back(path.length() * k / count);
    return out;
}

void startGrid(const TrackPath& path, TrackSummary& summary)
{
    for (int k = 0; k < 4; ++k)
    {
        const PathPoint p = path.at(-(9.0f + 7.0f * k));
        const float     side = (k % 2 == 0) ? -2.8f : 2.8f; // pole on the right
        summary.slotPositions[k] = p.position + p.left * side + Ogre::Vector3(0, kCarLift, 0);
        summary.slotOrientations[k] = carOrientation(p);
    }
}

float estimatedLapTime(const TrackPath& path)
{
    const float        step = 2.0f;
    const int          n = static_cast<int>(path.length() / step);
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i)
    {
        const float k = std::fabs(path.at(i * step).curvature);
        v[i] = k > 1e-5f ? std::min(kTopSpeed, std::sqrt(kLateralGrip / k)) : kTopSpeed;
    }
    // Forward pass (acceleration) and backward pass (braking), twice round for the wrap.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 1; i <= n; ++i)
        {
            const float prev = v[(i - 1) % n];
            v[i % n] = std::min(v[i % n], std::sqrt(prev * prev + 2 * kAcceleration * step));
        }
        for (int i = n - 1; i >= -1; --i)
        {
            const int   a = (i + n) % n;
            const float next = v[(a + 1) % n];
            v[a] = std::min(v[a], std::sqrt(next * next + 2 * kBraking * step));
        }
    }
    float t = 0.0f;
    for (int i = 0; i < n; ++i)
        t += step / std::max(1.0f, v[i]);
    return t;
}

float targetLapTime(const TrackDesign& design, const TrackPath& path)
{
    const float t = design.botLap > 0.0f ? design.botLap * kBotMargin : estimatedLapTime(path) * kMargin;
    return std::round(t * 10.0f) / 10.0f;
}

TrackSummary summarise(const TrackDesign& design, const TrackPath& path)
{
    TrackSummary s;
    s.key = design.key;
    s.title = design.title;
    s.description = design.description;
    s.targetLapTime = targetLapTime(design, path);
    s.length = static_cast<int>(std::lround(path.length()));
    startGrid(path, s);
    return s;
}
} // namespace TrackPlanner
