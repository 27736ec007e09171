// The garage's display model.
#include "DrivingTestScene.h"

#include "driving/Car.h"
#include "driving/VehicleCatalogue.h"

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

namespace
{
class CarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrivingTestScene::enterTestData();
        // Entity names are unique within an Ogre scene manager, so a TestCoupeBody left by an
        // earlier test would clash with the one the next Car creates.
        DrivingTestScene::clearScene();
        DrivingTestScene::makeTestCarMeshes();
    }
};
} // namespace

TEST_F(CarTest, ShowsTheBodyPartsAndWheelsOfItsEntry)
{
    Car                 car(DrivingTestScene::sceneManager(), "TestCoupe");
    Ogre::SceneManager* scene = DrivingTestScene::sceneManager();
    ASSERT_TRUE(scene->hasEntity("TestCoupeBody"));
    // The body entity hangs on a node of its own below the body node, hence the two steps up.
    EXPECT_EQ(car.getBodyNode(),
              scene->getEntity("TestCoupeBody")->getParentSceneNode()->getParentSceneNode());
    EXPECT_FLOAT_EQ(VehicleCatalogue::instance().entry("TestCoupe").rideHeight, car.getRideHeight());
    // Its 0.33 wheels are a centimetre short of the reference: the garage lowers it by that.
    EXPECT_NEAR(0.33f, car.getWheelRadius(), 1e-3f);
    EXPECT_NEAR(-0.01f, car.getGroundLift(), 1e-3f);
    EXPECT_TRUE(car.getBoundingBox().getSize().positionEquals(Ogre::Vector3(1.7f, 1.1f, 4.4f), 0.1f));

    // Right wheels lie at -x and front wheels at +z. The axles are unevenly placed, 1.305 ahead
    // and 1.14 behind, so swapping front and back would be noticed.
    struct Case
    {
        Ogre::SceneNode* node;
        const char*      entity;
        const char*      mesh;
        Ogre::Vector3    position;
    } cases[] = {
        {car.getFrontRightWheel(),
         "TestCoupe_WheelF_Right",
         "TestCoupe_Wheelr.mesh",
         {-0.75f, -0.379f, 1.305f}},
        {car.getFrontLeftWheel(), "TestCoupe_WheelF_Left", "TestCoupe_Wheell.mesh", {0.75f, -0.379f, 1.305f}},
        {car.getBackRightWheel(),
         "TestCoupe_WheelB_Right",
         "TestCoupe_Wheelr.mesh",
         {-0.75f, -0.379f, -1.14f}},
        {car.getBackLeftWheel(), "TestCoupe_WheelB_Left", "TestCoupe_Wheell.mesh", {0.75f, -0.379f, -1.14f}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(car.getWheelsNode(), c.node->getParentSceneNode()) << c.entity;
        // The position is relative to the wheels node, so it does not depend on where the car
        // stands.
        EXPECT_TRUE(c.node->getPosition().positionEquals(c.position, 1e-5f)) << c.entity;
        ASSERT_TRUE(scene->hasEntity(c.entity));
        EXPECT_EQ(c.mesh, scene->getEntity(c.entity)->getMesh()->getName());
    }
}

TEST_F(CarTest, PlacementOperationsMoveBodyAndWheelsTogether)
{
    Car car(DrivingTestScene::sceneManager(), "TestCoupe");
    car.setScale(2, 2, 2);
    car.setPosition(1, 2, 3);
    for (Ogre::SceneNode* node : {car.getBodyNode(), car.getWheelsNode()})
    {
        // A node's scale acts on its children and not on its own position, so the position stays
        // 1, 2, 3 although the scale was set first.
        EXPECT_EQ(Ogre::Vector3(2, 2, 2), node->getScale());
        EXPECT_EQ(Ogre::Vector3(1, 2, 3), node->getPosition());
    }
    // +x turned to +z is a quarter turn; two calls add up to a half turn.
    car.turnTowards(0, 0, 1);
    // If the call set an absolute direction, this one would change nothing and +x would end at +z,
    // failing the check below.
    car.turnTowards(0, 0, 1);
    for (Ogre::SceneNode* node : {car.getBodyNode(), car.getWheelsNode()})
        EXPECT_TRUE((node->getOrientation() * Ogre::Vector3::UNIT_X)
                        .positionEquals(Ogre::Vector3::NEGATIVE_UNIT_X, 1e-4f));

    // Steering adds up as well: 0.2 and 0.1 give 0.3 rad, where a call that replaced the angle
    // would leave 0.1.
    car.steerFrontWheels(0.2f);
    car.steerFrontWheels(0.1f);
    // The yaw is read from the wheel's own node, so the half turn of its parent does not enter
    // into it.
    EXPECT_NEAR(0.3f, car.getFrontLeftWheel()->getOrientation().getYaw().valueRadians(), 1e-4f);
    EXPECT_NEAR(0.3f, car.getFrontRightWheel()->getOrientation().getYaw().valueRadians(), 1e-4f);
    // For the same reason the back wheels still show identity: turning the car turned the node
    // above them.
    EXPECT_TRUE(
        car.getBackLeftWheel()->getOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-5f)));
}
