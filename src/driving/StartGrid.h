#pragma once

#include "driving/RoadPoint.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <vector>

// The start grid of a race. A track ships four staggered slots behind the start line; a race
// with more cars gets more rows of the same grid further back along the road points: each new
// slot lies as far behind the slot two places ahead of it as that slot lies behind the one two
// places ahead again, at the same side of the racing line and height over it, facing along the
// road.
class StartGrid
{
public:
    struct Slot
    {
        Ogre::Vector3    position = Ogre::Vector3::ZERO;
        Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    };

    // The given slots (at least four, front first, alternating sides) and as many more as make
    // count. loop is the lap's racing line in driving order, closed by its last point at the
    // start line (the tracker's points with the finish point). With fewer than four slots or
    // three points the given slots are returned as they are.
    static std::vector<Slot> extend(const std::vector<Slot>& given, const std::vector<RoadPoint>& loop,
                                    size_t count);

private:
    // Where a position lies along the closed line: metres from the first point's segment start,
    // sideways offset (horizontal, + to the left of the driving direction) and height over it.
    struct LinePlace
    {
        float along = 0, side = 0, height = 0;
    };
    static LinePlace     place(const Ogre::Vector3& position, const std::vector<RoadPoint>& loop);
    static Ogre::Vector3 pointAt(float along, const std::vector<RoadPoint>& loop, Ogre::Vector3& tangent);
    static float         length(const std::vector<RoadPoint>& loop);
};
