#include "postfx/CameraLens.h"
#include "postfx/DOFManager.h"
#include "postfx/DepthOfFieldEffect.h"

#include <OgreMath.h>

#include <gtest/gtest.h>

#include <cmath>

TEST(CameraLensTest, FortyFiveDegreeLens)
{
    CameraLens lens(Ogre::Math::PI / 4, 50.0f);
    EXPECT_NEAR(4.22487f, lens.focalLength, 1e-5);
    EXPECT_EQ(1.0f, lens.fStop);

    struct Case
    {
        float focus, farLimit;
    };
    for (const Case& c : {Case{50.0f, 100.775f}, Case{10.0f, 20.0194f}})
    {
        SCOPED_TRACE(c.focus);
        lens.focalDistance = c.focus;
        const CameraLens::FocusLimits limits = lens.computeFocusLimits();
        EXPECT_NEAR(5954.08f, lens.hyperfocalDistance, 0.01f);
        EXPECT_EQ(0.0f, limits.nearLimit); // with f-stop 1 the sharp range starts at the camera
        EXPECT_EQ(c.focus, limits.focal);
        EXPECT_NEAR(c.farLimit, limits.farLimit, c.farLimit * 1e-5f);
    }

    // Beyond the hyperfocal distance everything to infinity is sharp.
    lens.focalDistance = 6000.0f;
    EXPECT_TRUE(std::isinf(lens.computeFocusLimits().farLimit));
}

TEST(CameraLensTest, FocalLengthFollowsTheFieldOfViewAndFocusIsNeverNegative)
{
    CameraLens lens(Ogre::Math::PI / 4, -3.0f);
    EXPECT_EQ(0.0f, lens.focalDistance);
    lens.setFieldOfView(1.2f);
    EXPECT_NEAR(0.5f * 3.5f / std::tan(0.6f), lens.focalLength, 1e-5);
}

TEST(DOFManagerTest, FocusEasesFromTwentyToFiftyInThreeSecondsAtAnyFrameRate)
{
    for (float dt : {1.0f / 240, 1.0f / 60, 1.0f / 30, 0.07f, 0.25f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(dt);
        float focus = 20.0f, time = 0.0f;
        for (int step = 0; step < 10000 && focus != 50.0f; ++step)
        {
            focus = DOFManager::easeFocus(focus, 50.0f, 10.0f, dt);
            time += dt;
            ASSERT_LE(focus, 50.0f); // never beyond the target
            if (time < 3.0f - 1e-3f)
            {
                EXPECT_LT(focus, 50.0f);
            }
        }
        EXPECT_EQ(50.0f, focus);
        EXPECT_LT(time, 3.0f + dt + 1e-3f);
    }
}

TEST(DOFManagerTest, FocusEasesDownStopsOnTargetAndStaysNonNegative)
{
    EXPECT_FLOAT_EQ(49.0f, DOFManager::easeFocus(50.0f, 20.0f, 10.0f, 0.1f));
    EXPECT_EQ(20.0f, DOFManager::easeFocus(20.5f, 20.0f, 10.0f, 0.1f));
    EXPECT_EQ(12.0f, DOFManager::easeFocus(12.0f, 12.0f, 10.0f, 0.1f));
    EXPECT_EQ(0.0f, DOFManager::easeFocus(0.3f, -5.0f, 10.0f, 0.1f));
}

TEST(DOFManagerTest, FocusGoesToTheFirstHitAheadOfTheCamera)
{
    auto hits = [](std::initializer_list<float> distances)
    {
        Ogre::RaySceneQueryResult result;
        for (float d : distances)
        {
            Ogre::RaySceneQueryResultEntry entry;
            entry.distance = d;
            entry.movable = nullptr;
            entry.worldFragment = nullptr;
            result.push_back(entry);
        }
        return result;
    };
    EXPECT_EQ(30.0f, DOFManager::focusDistance(hits({30.0f, 12.0f}), 20.0f)); // in the query's order
    EXPECT_EQ(20.0f, DOFManager::focusDistance(hits({}), 20.0f));             // nothing hit: stay
    EXPECT_EQ(12.0f, DOFManager::focusDistance(hits({0.0f, 12.0f}), 20.0f));  // not the box we are in
    EXPECT_EQ(20.0f, DOFManager::focusDistance(hits({0.0f}), 20.0f));
}

TEST(DOFManagerTest, FieldOfViewLimits)
{
    struct Case
    {
        float requested, largest, camera, lens;
    };
    const Case cases[] = {
        {0.0f, 1.2f, 0.785f, 0.785f},  // setFieldOfViewDegrees(0): the normal view
        {-1.0f, 1.2f, 0.785f, 0.785f}, // narrowing below it
        {1.0f, 1.2f, 1.0f, 1.0f},
        {1.5f, 1.2f, 1.2f, 1.2f},     // widening stops at the settings' largest view
        {1.0f, 0.5f, 0.785f, 0.785f}, // a settings value below the normal view gives the normal view
        {2.9f, 3.0f, 2.9f, 2.8f},     // the lens stops at 2.8, the camera goes on
        {3.5f, 4.0f, 3.0f, 2.8f},     // a camera view near pi has no usable projection
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        const DOFManager::FieldOfView view = DOFManager::limitFieldOfView(c.requested, c.largest);
        EXPECT_FLOAT_EQ(c.camera, view.camera);
        EXPECT_FLOAT_EQ(c.lens, view.lens);
    }
}

TEST(DOFManagerTest, FocusModeFromSettingsText)
{
    EXPECT_EQ(DOFManager::DOF_Auto, DOFManager::focusModeFromText("DOF_Auto"));
    EXPECT_EQ(DOFManager::DOF_Manual, DOFManager::focusModeFromText("DOF_Manual"));
    EXPECT_EQ(DOFManager::DOF_Pinhole, DOFManager::focusModeFromText("DOF_Pinhole"));
    EXPECT_EQ(DOFManager::DOF_Auto, DOFManager::focusModeFromText("dof_manual"));
    EXPECT_EQ(DOFManager::DOF_Auto, DOFManager::focusModeFromText(""));
}

// Focused on the car a few metres ahead, the picture stays sharp from the camera down the
// road to beyond 80 m; focused far away, or with no nearest focus, the lens's own zone holds.
TEST(DOFManagerTest, TheSharpZoneReachesDownTheRoad)
{
    CameraLens                    near(Ogre::Math::PI / 4, 10.0f);
    const CameraLens::FocusLimits zone = DOFManager::sharpZone(near, 40.0f);
    EXPECT_EQ(0.0f, zone.nearLimit);
    EXPECT_GT(zone.farLimit, 80.0f);
    EXPECT_NEAR(20.0194f, DOFManager::sharpZone(near, 0.0f).farLimit, 1e-3f);
    CameraLens far(Ogre::Math::PI / 4, 200.0f);
    EXPECT_FLOAT_EQ(far.computeFocusLimits().farLimit, DOFManager::sharpZone(far, 40.0f).farLimit);
}

// The blend finds each pixel's distance from the depth buffer: whatever the camera's clips, a
// point drawn at some distance along the view reads back as that distance.
TEST(DepthOfFieldEffectTest, DepthBufferReadsBackAsDistance)
{
    const struct
    {
        float nearClip, farClip; // 0: OGRE's infinite far clip
    } cameras[] = {{1.0f, 100000.0f}, {1.0f, 0.0f}, {0.1f, 500.0f}};
    for (const auto& c : cameras)
    {
        // The projection a camera makes: 45 degrees up and down, 4:3.
        const float         top = c.nearClip * std::tan(Ogre::Math::PI / 8), right = top * 4.0f / 3.0f;
        const Ogre::Matrix4 projection =
            Ogre::Math::makePerspectiveMatrix(-right, right, -top, top, c.nearClip, c.farClip);
        const Ogre::Vector2 mapping = DepthOfFieldEffect::depthToDistance(projection);
        for (float distance : {1.0f, 12.5f, 100.0f, 190.0f, 450.0f})
        {
            const Ogre::Vector4 clip = projection * Ogre::Vector4(0.0f, 0.0f, -distance, 1.0f);
            const float         depth = 0.5f * (clip.z / clip.w) + 0.5f; // what the buffer holds
            EXPECT_NEAR(distance, mapping.x / (2.0f * depth - 1.0f + mapping.y), distance * 1e-3f)
                << "clips " << c.nearClip << " to " << c.farClip;
        }
    }
}
