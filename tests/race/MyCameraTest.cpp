#include "race/MyCamera.h"

#include "config/GameSettings.h"
#include "config/ScriptData.h"
#include "game/MyGame.h"

#include "HeadlessOgre.h"
#include "ScratchDir.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace
{
class MyCameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream in(std::string(ZV_GAME_DIR) + "/Zentravoxel.cfg");
        dir.write(GameSettings::kFileName,
                  std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        Ogre::SceneManager* scene = HeadlessOgre::sceneManager();
        camera = scene->hasCamera("TestCam") ? scene->getCamera("TestCam") : scene->createCamera("TestCam");
        camera->setPosition(Ogre::Vector3(0, 50, 0));
        camera->setOrientation(Ogre::Quaternion::IDENTITY);
        MyCamera::resetSpringVelocity();
    }
    void TearDown() override
    {
        GameSettings::destroyInstance();
        ScriptData::destroyInstance();
        MyGame::destroyInstance();
    }
    GameSettings& settings() { return GameSettings::instance(); }

    ScratchDir    dir;
    Ogre::Camera* camera = nullptr;
    // A car at (10, 2, -30) turned a quarter to the left: its Z axis is world -X.
    const Ogre::Vector3    carPosition{10, 2, -30};
    const Ogre::Quaternion carHeading{Ogre::Degree(-90), Ogre::Vector3::UNIT_Y};
};

void expectNear(const Ogre::Vector3& expected, const Ogre::Vector3& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST_F(MyCameraTest, LinearFollowWithFactorOneJumpsToTheGoalAndZeroStays)
{
    settings().linearFollowFactor = 1.0f;
    settings().linearFollowDistance = 7.5f;
    settings().linearFollowHeight = 2.5f;
    settings().linearFollowLookahead = 4.0f;
    MyCamera race(camera);
    EXPECT_EQ(MyCamera::LinearFollow, race.mode());
    race.setTarget(carPosition, carHeading);
    race.update(0.016f);
    // Goal: the target minus its Z axis times the distance, raised by the height.
    const Ogre::Vector3 z = carHeading.zAxis();
    const Ogre::Vector3 goal(carPosition.x - z.x * 7.5f, carPosition.y + 2.5f, carPosition.z - z.z * 7.5f);
    expectNear(goal, camera->getPosition());
    const Ogre::Vector3 lookPoint = carPosition + z * 4.0f;
    expectNear((lookPoint - goal).normalisedCopy(), camera->getDirection());

    settings().linearFollowFactor = 0.0f;
    race.setTarget(carPosition + Ogre::Vector3(100, 0, 0), carHeading);
    race.update(0.016f);
    race.update(5.0f); // the frame's length does not matter
    expectNear(goal, camera->getPosition());

    settings().linearFollowFactor = 0.25f; // a quarter of the remaining way per frame
    race.setTarget(carPosition, carHeading);
    camera->setPosition(goal + Ogre::Vector3(0, 1.6f, 0));
    race.update(0.5f);
    expectNear(goal + Ogre::Vector3(0, 1.2f, 0), camera->getPosition());
    // But never more than 1.5 m from the goal: far away (the race's first frame, a reset)
    // the camera comes straight to the car.
    camera->setPosition(goal + Ogre::Vector3(0, 80, 0));
    race.update(0.5f);
    expectNear(goal + Ogre::Vector3(0, 1.5f, 0), camera->getPosition());
}

// At 150 on the HUD (30 m/s) and a slow renderer's ten frames a second, the chase camera
// keeps the car (1.08 m tall at its lowest) at least 8 % of the picture's height.
TEST_F(MyCameraTest, TheChaseCameraKeepsTheCarInViewAtSpeed)
{
    MyCamera      race(camera);
    const float   carHeight = 1.08f;
    const float   tanHalf = std::tan(camera->getFOVy().valueRadians() / 2);
    Ogre::Vector3 car = carPosition;
    float         smallest = 1;
    for (int frame = 0; frame < 100; ++frame)
    {
        car += carHeading.zAxis() * 30.0f * 0.1f;
        race.setTarget(car, carHeading);
        race.update(0.1f);
        const float distance = (car - camera->getPosition()).length();
        smallest = std::min(smallest, carHeight / (2 * distance * tanHalf));
    }
    EXPECT_GE(smallest, 0.08f);
    // And it looks at the car from behind.
    EXPECT_GT(camera->getDirection().dotProduct(carHeading.zAxis()), 0.8f);
}

TEST_F(MyCameraTest, SpringFollowNeverOvershootsTheGoal)
{
    settings().springFollowDistance = -7.0f;
    settings().springFollowHeight = 2.0f;
    settings().springFollowSpringLength = 0.0f;
    settings().springFollowDampingK = 0.0f;
    MyCamera race(camera);
    race.setMode(MyCamera::SpringFollow);
    race.setTarget(carPosition, carHeading);
    const Ogre::Vector3 forward = carHeading * Ogre::Vector3::NEGATIVE_UNIT_Z;
    const Ogre::Vector3 goal = carPosition + Ogre::Vector3(0, 2, 0) - forward * 7.0f;

    for (float springK : {5.0f, 60.0f, 1e4f, 1e9f})
    {
        settings().springFollowSpringK = springK;
        camera->setPosition(goal + Ogre::Vector3(40, 30, -20));
        MyCamera::resetSpringVelocity();
        float before = camera->getPosition().distance(goal);
        for (int frame = 0; frame < 200; ++frame)
        {
            const Ogre::Vector3 from = camera->getPosition();
            race.update(0.05f);
            const Ogre::Vector3 to = camera->getPosition();
            // Never past the goal: the goal is still ahead of (or at) the camera along its step.
            EXPECT_GE((goal - to).dotProduct(to - from), -1e-3f) << springK << " frame " << frame;
            before = to.distance(goal);
            if (before < 1e-4f)
                break;
        }
        if (springK >= 1e4f)
        {
            EXPECT_LT(before, 1e-3f) << springK; // stiff springs land on the goal and stop there
        }
    }
}

TEST_F(MyCameraTest, SpringVelocitySurvivesIntoTheNextRace)
{
    settings().springFollowSpringK = 30.0f;
    {
        MyCamera race(camera);
        race.setMode(MyCamera::SpringFollow);
        race.setTarget(carPosition, carHeading);
        race.update(0.02f);
        race.update(0.02f);
    }
    const Ogre::Vector3 kept = MyCamera::springVelocity();
    EXPECT_GT(kept.length(), 0.0f);
    MyCamera next(camera);
    EXPECT_EQ(kept, MyCamera::springVelocity());
    // A frame of no time keeps it too (no division by zero).
    next.setMode(MyCamera::SpringFollow);
    next.update(0.0f);
    EXPECT_EQ(kept, MyCamera::springVelocity());
}

TEST_F(MyCameraTest, SpringCameraLooksAtTheRoadAheadOfTheCarOrAtACloseLookPoint)
{
    settings().springFollowSpringK = 1e9f; // lands on the goal at once
    settings().springFollowDistance = -7.0f;
    settings().springFollowHeight = 3.0f;
    settings().springFollowLookahead = 5.0f;
    MyCamera race(camera);
    race.setMode(MyCamera::SpringFollow);
    race.setTarget(carPosition, carHeading);
    race.update(0.05f);
    // It looks down at the road 5 m beyond the car, at the car's height: the whole car is
    // in the picture.
    const Ogre::Vector3 forward = carHeading * Ogre::Vector3::NEGATIVE_UNIT_Z;
    expectNear((12.0f * forward - Ogre::Vector3(0, 3, 0)).normalisedCopy(), camera->getDirection());
    // A car pitched nose-up over a crest does not tilt the view.
    race.setTarget(carPosition, carHeading * Ogre::Quaternion(Ogre::Degree(10), Ogre::Vector3::UNIT_X));
    race.update(0.05f);
    expectNear((carPosition + 5.0f * forward - camera->getPosition()).normalisedCopy(),
               camera->getDirection());
    race.setTarget(carPosition, carHeading);

    // Goal 1 unit above the target, look point 1 unit ahead of it: 1.41 units away, looked at
    // directly, tilting the camera down.
    settings().springFollowDistance = 0.0f;
    settings().springFollowHeight = 1.0f;
    settings().springFollowLookahead = 1.0f;
    race.update(0.05f);
    expectNear(carPosition + Ogre::Vector3(0, 1, 0), camera->getPosition());
    expectNear((forward - Ogre::Vector3::UNIT_Y).normalisedCopy(), camera->getDirection());
}

TEST_F(MyCameraTest, FreeCameraMovesInItsOwnSpaceAndWPlusSCancel)
{
    settings().freeCameraSpeed = 40.0f;
    MyCamera race(camera);
    race.setMode(MyCamera::Free);
    const Ogre::Vector3 start(0, 50, 0);
    race.setMoveFlag(MyCamera::Forward, true);
    race.setMoveFlag(MyCamera::Backward, true);
    race.update(0.1f);
    expectNear(start, camera->getPosition());

    race.setMoveFlag(MyCamera::Backward, false);
    race.update(0.1f); // 4 units along the camera's -Z
    expectNear(start + Ogre::Vector3(0, 0, -4), camera->getPosition());

    // Turned left a quarter, forward is now world -X; the look input is used once.
    race.setMoveFlag(MyCamera::Forward, false);
    race.setMoveFlag(MyCamera::Right, true);
    race.setLookInput(90.0f, 0.0f);
    race.update(0.1f);
    expectNear(start + Ogre::Vector3(0, 0, -8), camera->getPosition()); // right of -X is -Z
    race.setMoveFlag(MyCamera::Right, false);
    race.update(0.1f);
    expectNear(Ogre::Vector3::NEGATIVE_UNIT_X, camera->getDirection());
}

TEST_F(MyCameraTest, IsAServiceOfTheGameAndOtherModesLeaveTheCamera)
{
    settings().linearFollowFactor = 1.0f;
    auto* race = new MyCamera(camera);
    race->setTarget(carPosition, carHeading);
    race->setMode(2); // no such mode
    MyGame::instance().runFrame();
    expectNear(Ogre::Vector3(0, 50, 0), camera->getPosition());
    race->setMode(MyCamera::LinearFollow);
    MyGame::instance().runFrame(); // the main loop updates its services
    EXPECT_NEAR(carPosition.y + settings().linearFollowHeight, camera->getPosition().y, 1e-4);
    delete race; // off the list: the next frame must not touch it
    camera->setPosition(Ogre::Vector3(0, 50, 0));
    MyGame::instance().runFrame();
    expectNear(Ogre::Vector3(0, 50, 0), camera->getPosition());
}
