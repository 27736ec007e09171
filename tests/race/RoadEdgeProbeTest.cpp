#include "race/RoadEdgeProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A round road of radius 100 with a point every 10 degrees, as a lap of road points runs.
std::vector<RoadPoint> ring()
{
    std::vector<RoadPoint> points(36);
    for (size_t i = 0; i < points.size(); ++i)
    {
        const float a = float(i) * 6.2831853f / float(points.size());
        points[i].position = Ogre::Vector3(100.0f * std::cos(a), 2.0f, 100.0f * std::sin(a));
    }
    return points;
}
Ogre::Vector3 at(float radius, float degrees, float height = 0.0f)
{
    const float a = degrees * 0.017453293f;
    return Ogre::Vector3(radius * std::cos(a), height, radius * std::sin(a));
}
} // namespace

TEST(RoadEdgeProbeTest, GrassBeginsBeyondTheRoadAndItsKerb)
{
    RoadEdgeProbe probe(ring(), 6.0f); // the grass starts 7.2 from the middle
    const struct
    {
        float radius, degrees;
        bool  offRoad;
    } cases[] = {
        {100.0f, 0.0f, false},   {100.0f, 5.0f, false},  // on a point and between two
        {105.0f, 45.0f, false},  {93.5f, 120.0f, false}, // on the road, either side
        {108.0f, 200.0f, true},  {91.0f, 300.0f, true},  // the grass, either side
        {100.0f, 355.0f, false},                         // across the lap's end
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.offRoad, probe.offRoad("Car", at(c.radius, c.degrees)))
            << c.radius << " at " << c.degrees;
    // Height does not matter: a jump over the road is over the road.
    EXPECT_FALSE(probe.offRoad("Car", at(100.0f, 10.0f, 30.0f)));
}

TEST(RoadEdgeProbeTest, FollowsEachCarAndFindsOneThatWasPutElsewhere)
{
    RoadEdgeProbe probe(ring(), 6.0f);
    // Two cars driving round: each keeps its own nearest point.
    for (float d = 0.0f; d < 720.0f; d += 2.0f)
    {
        EXPECT_NEAR(0.0f, probe.distanceFromMiddle("A", at(100.0f, d)), 0.5f) << d;
        EXPECT_NEAR(9.0f, probe.distanceFromMiddle("B", at(109.0f, 180.0f - d)), 0.5f) << d;
    }
    // A reset to the far side of the track is found at once.
    EXPECT_FALSE(probe.offRoad("A", at(100.0f, 181.0f)));
    EXPECT_TRUE(probe.offRoad("A", at(80.0f, 181.0f)));
    // Without road points nothing is off the road.
    RoadEdgeProbe empty({}, 6.0f);
    EXPECT_FALSE(empty.offRoad("A", at(500.0f, 0.0f)));
}
