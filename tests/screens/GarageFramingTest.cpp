// The garage's camera distance: the car's bounding sphere seen from there stays inside the
// picture with a margin, for tall, square and wide windows alike.
#include "screens/GarageFraming.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GarageFramingTest, TheCarsSphereFillsItsShareOfTheNarrowerAngle)
{
    const struct
    {
        float aspect;      // width / height
        float narrowHalfY; // expected narrower half angle, degrees
    } cases[] = {{4.0f / 3.0f, 22.5f}, {16.0f / 9.0f, 22.5f}, {1.0f, 22.5f}, {0.5f, 11.70f}};
    const Ogre::Radian fovY = Ogre::Degree(45);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(c.narrowHalfY,
                    Ogre::Degree(GarageFraming::narrowHalfAngle(fovY, c.aspect)).valueDegrees(), 0.05f);
        const float d = GarageFraming::distance(17.0f, fovY, c.aspect);
        // Seen from d, the sphere's angular radius is kShare of the narrower half angle: inside
        // the picture with the rest as margin.
        const float seen = std::asin(17.0f / d);
        EXPECT_NEAR(GarageFraming::kShare,
                    seen / GarageFraming::narrowHalfAngle(fovY, c.aspect).valueRadians(), 1e-3f);
    }
    // A bigger car stands further off, a narrower window pushes the camera back.
    EXPECT_GT(GarageFraming::distance(20.0f, fovY, 4.0f / 3.0f),
              GarageFraming::distance(15.0f, fovY, 4.0f / 3.0f));
    EXPECT_GT(GarageFraming::distance(17.0f, fovY, 0.6f), GarageFraming::distance(17.0f, fovY, 4.0f / 3.0f));
}
