#include "driving/RemoteCarBlend.h"

#include <gtest/gtest.h>

TEST(RemoteCarBlendTest, ReportIsCarriedForwardByItsAge)
{
    CarBodyState reported;
    reported.position = Ogre::Vector3(1, 2, 3);
    reported.linearVelocity = Ogre::Vector3(0, 0, 30);
    reported.angularVelocity = Ogre::Vector3(0, 1, 0); // a turn of 1 rad/s about up
    const CarBodyState ahead = RemoteCarBlend::extrapolated(reported, 0.1f);
    EXPECT_TRUE(ahead.position.positionEquals(Ogre::Vector3(1, 2, 6), 1e-4f));
    EXPECT_NEAR(ahead.orientation.getYaw().valueRadians(), 0.1f, 1e-4f);
    EXPECT_EQ(reported.linearVelocity, ahead.linearVelocity);
    // Negative ages count as none; very old reports are carried no further than kMaxAge.
    EXPECT_TRUE(RemoteCarBlend::extrapolated(reported, -1).position.positionEquals(reported.position));
    EXPECT_NEAR(RemoteCarBlend::extrapolated(reported, 30).position.z, 3 + 30 * RemoteCarBlend::kMaxAge,
                1e-3f);
}

TEST(RemoteCarBlendTest, CorrectionIsSpreadOverTheNextFramesTheShortWay)
{
    RemoteCarBlend blend;
    EXPECT_FALSE(blend.pending());
    CarBodyState target;
    target.position = Ogre::Vector3(1, 0, 0);
    // A quarter turn about up, given as the negated quaternion: the same orientation.
    target.orientation = -Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y);
    blend.aim(Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, target, true);
    Ogre::Vector3    position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    float            firstMove = 0;
    for (int frame = 0; frame < 30; ++frame) // half a second at 60 frames a second
    {
        const RemoteCarBlend::Step step = blend.step(1.0f / 60.0f);
        if (frame == 0)
            firstMove = step.move.length();
        position += step.move;
        orientation = step.turn * orientation;
    }
    EXPECT_LT(firstMove, 0.2f) << "no jump";
    EXPECT_NEAR(position.x, 1.0f, 0.01f);
    EXPECT_NEAR(orientation.getYaw().valueDegrees(), 90.0f, 1.0f) << "a quarter turn, not three quarters";

    // A blocked way: only the orientation is corrected.
    blend.aim(Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, target, false);
    EXPECT_EQ(Ogre::Vector3::ZERO, blend.step(0.1f).move);
    blend.clear();
    EXPECT_FALSE(blend.pending());
}
