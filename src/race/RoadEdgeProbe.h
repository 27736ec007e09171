#pragma once

#include "driving/RoadPoint.h"

#include <OgreVector.h>

#include <map>
#include <string>
#include <vector>

// Tells whether a car is off the road, on the grass beyond the kerbs: farther from the line of
// road points (the middle of the road) than half the road's width and its kerb. Each car's
// nearest point is remembered, so a frame looks at a few points only.
class RoadEdgeProbe
{
public:
    static constexpr float kKerbWidth = 1.2f; // beyond the road's edge, units

    // roadHalfWidth: middle of the road to its edge (half the start line).
    RoadEdgeProbe(const std::vector<RoadPoint>& points, float roadHalfWidth);

    bool offRoad(const std::string& car, const Ogre::Vector3& position);
    // Distance across the ground from the line of road points, units (0 without points).
    float distanceFromMiddle(const std::string& car, const Ogre::Vector3& position);

private:
    size_t nearestPoint(size_t hint, const Ogre::Vector3& position, bool everywhere) const;
    float  distanceToSegment(size_t from, const Ogre::Vector3& position) const;

    std::vector<Ogre::Vector2>    mPoints;  // the road points across the ground (x, z)
    float                         mEdge;    // middle to the grass, units
    std::map<std::string, size_t> mNearest; // each car's nearest point last time
};
