#include "driving/StartGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A round lap of radius 100 m driven anticlockwise seen from above, one point every 10 degrees;
// the last point lies on the start line at angle 0.
std::vector<RoadPoint> circle()
{
    std::vector<RoadPoint> loop;
    for (int i = 1; i <= 36; ++i)
    {
        const float a = Ogre::Math::TWO_PI * float(i) / 36.0f;
        RoadPoint   p;
        p.position = Ogre::Vector3(100 * std::cos(a), 0.5f, -100 * std::sin(a));
        p.direction = Ogre::Vector3(-std::sin(a), 0, -std::cos(a));
        loop.push_back(p);
    }
    return loop;
}

// Where a car at angle a on the circle, `side` metres left of the line, faces along the lap.
StartGrid::Slot slotAt(float metresBehind, float side)
{
    const float     a = -metresBehind / 100.0f;
    StartGrid::Slot slot;
    // Driving with the angle growing, the left is toward the centre.
    slot.position = Ogre::Vector3((100.0f - side) * std::cos(a), 0.8f, -(100.0f - side) * std::sin(a));
    const Ogre::Vector3 forward(-std::sin(a), 0, -std::cos(a));
    slot.orientation = Ogre::Vector3::UNIT_Z.getRotationTo(forward);
    return slot;
}
} // namespace

// Rows beyond the track's four slots continue the staggered grid backwards along the line.
TEST(StartGridTest, RowsBeyondFourContinueTheGridBackwards)
{
    std::vector<StartGrid::Slot> given;
    for (int k = 0; k < 4; ++k)
        given.push_back(slotAt(9.0f + 7.0f * k, k % 2 == 0 ? -2.8f : 2.8f));
    const std::vector<StartGrid::Slot> slots = StartGrid::extend(given, circle(), 7);
    ASSERT_EQ(7u, slots.size());
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(given[k].position, slots[k].position);
    for (size_t k = 4; k < 7; ++k)
    {
        const StartGrid::Slot expected = slotAt(9.0f + 7.0f * k, k % 2 == 0 ? -2.8f : 2.8f);
        // The line cuts the circle's arcs by up to 0.4 m and turns by 10 degrees a point; the grid
        // follows the line.
        EXPECT_LT(expected.position.distance(slots[k].position), 0.8f) << "slot " << k;
        EXPECT_NEAR(0.8f, slots[k].position.y, 1e-3f) << "slot " << k;
        const Ogre::Vector3 facing = slots[k].orientation * Ogre::Vector3::UNIT_Z;
        EXPECT_GT(facing.dotProduct(expected.orientation * Ogre::Vector3::UNIT_Z), 0.99f) << "slot " << k;
    }
}

TEST(StartGridTest, TooFewSlotsOrPointsAreReturnedAsGiven)
{
    std::vector<StartGrid::Slot> three(3, slotAt(10, 0));
    EXPECT_EQ(3u, StartGrid::extend(three, circle(), 6).size());
    std::vector<StartGrid::Slot> four(4, slotAt(10, 0));
    EXPECT_EQ(4u, StartGrid::extend(four, std::vector<RoadPoint>(2), 6).size());
    EXPECT_EQ(4u, StartGrid::extend(four, circle(), 2).size());
}
