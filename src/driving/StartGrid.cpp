/*
 * Lengthens a starting grid by measuring existing slots against a closed racing line and building
 * new ones further back along it. extend turns a slot into distance, side and height with place,
 * steps back by the row spacing, and turns the result into a world position with pointAt.
 * Distances are horizontal throughout, so what place measures can be fed to pointAt.
 */
#include "driving/StartGrid.h"

#include <cmath>
#include <limits>

namespace
{
Ogre::Vector3 flat(Ogre::Vector3 v)
{
    v.y = 0;
    return v;
}

// The horizontal left of a driving direction (+x when facing +z).
Ogre::Vector3 leftOf(const Ogre::Vector3& tangent)
{
    return Ogre::Vector3(tangent.z, 0, -tangent.x).normalisedCopy();
}
} // namespace

float StartGrid::length(const std::vector<RoadPoint>& loop)
{
    float total = 0;
    for (size_t i = 0; i < loop.size(); ++i)
        total += flat(loop[(i + 1) % loop.size()].position - loop[i].position).length();
    return total;
}

StartGrid::LinePlace StartGrid::place(const Ogre::Vector3& position, const std::vector<RoadPoint>& loop)
{
    LinePlace best;
    float     least = std::numeric_limits<float>::max();
    float     walked = 0;
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const Ogre::Vector3 p = loop[i].position, q = loop[(i + 1) % loop.size()].position;
        const Ogre::Vector3 segment = flat(q - p);
        const float         span = segment.length();
        // Near-coincident points are skipped because the projection divides by span squared.
        if (span > 1e-4f)
        {
            const float t =
                Ogre::Math::Clamp(flat(position - p).dotProduct(segment) / (span * span), 0.0f, 1.0f);
            const Ogre::Vector3 on = p + (q - p) * t;
            const float         d = flat(position - on).squaredLength();
            if (d < least)
            {
                least = d;
                best.along = walked + t * span;
                best.side = flat(position - on).dotProduct(leftOf(segment));
                best.height = position.y - on.y;
            }
        }
        walked += span;
    }
    return best;
}

Ogre::Vector3 StartGrid::pointAt(float along, const std::vector<RoadPoint>& loop, Ogre::Vector3& tangent)
{
    const float total = length(loop);
    // The second fmod brings negative distances into range: on a 100 m lap, -3 becomes 97.
    along = std::fmod(std::fmod(along, total) + total, total);
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const Ogre::Vector3 p = loop[i].position, q = loop[(i + 1) % loop.size()].position;
        const float         span = flat(q - p).length();
        if (span > 1e-4f && along <= span)
        {
            tangent = (q - p).normalisedCopy();
            return p + (q - p) * (along / span);
        }
        along -= span;
    }
    // Reached when rounding leaves a little distance after the last segment; the lap's start is
    // the same place.
    tangent = (loop[1].position - loop[0].position).normalisedCopy();
    return loop[0].position;
}

std::vector<StartGrid::Slot> StartGrid::extend(const std::vector<Slot>&      given,
                                               const std::vector<RoadPoint>& loop, size_t count)
{
    std::vector<Slot> slots = given;
    // The loop reads slots[k - 4], which would wrap around below four slots.
    if (given.size() < 4 || loop.size() < 3)
        return slots;
    for (size_t k = slots.size(); k < count; ++k)
    {
        // Read afresh each round, since push_back may move the slots; from the third new slot on,
        // this is itself a generated one.
        const Slot&     ahead = slots[k - 2];
        const LinePlace from = place(ahead.position, loop);
        const float     total = length(loop);
        // The rows' spacing: the distance from the slot two further ahead, along the line.
        float spacing = std::fmod(place(slots[k - 4].position, loop).along - from.along + total, total);
        // Slots at 2 m and 995 m on a 1000 m lap give 7 m; more than half a lap means the order is
        // reversed, so a fixed spacing is used.
        if (spacing <= 0 || spacing > total / 2)
            spacing = 7.0f;
        Ogre::Vector3 tangentThere, tangentHere;
        pointAt(from.along, loop, tangentThere);
        const Ogre::Vector3 on = pointAt(from.along - spacing, loop, tangentHere);
        Slot                slot;
        slot.position = on + leftOf(tangentHere) * from.side + Ogre::Vector3(0, from.height, 0);
        // Turned as the road turns between the two places.
        slot.orientation = flat(tangentThere).getRotationTo(flat(tangentHere)) * ahead.orientation;
        slots.push_back(slot);
    }
    return slots;
}
