// The vehicle model: engine curve, suspension, steering, motor targets and tyre contacts.
#include "DrivingTestScene.h"

#include "driving/Vehicle.h"
#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsContact.h"
#include "driving/physics/PhysicsHinge2Joint.h"
#include "driving/physics/PhysicsSphereGeometry.h"
#include "driving/physics/PhysicsStepHandler.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreSceneManager.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

using Joint = PhysicsHinge2Joint;

// Power is interpolated linearly at rpm / rev limit * (samples - 1). With two samples and a limit
// of 90, 45 rpm lies at 0.5 and gives 1.55 + 0.5 * 2.5 = 2.8. A small negative rpm extends the
// first segment backwards: -9 lies at -0.1 and gives 1.3. From one whole sample step below zero,
// as from the rev limit upwards, the last sample is the answer.
TEST(VehicleEngineTest, PowerFollowsTheTorqueCurveAndHoldsTheLastSampleOutside)
{
    Vehicle::Engine engine;
    engine.setRevLimit(90);
    engine.setTorque(1.55f, 4.05f);
    struct Case
    {
        const char* what;
        float       rpm;
        float       power;
    } cases[] = {
        {"at rest", 0, 1.55f},
        {"half the rev limit", 45, 2.8f},
        {"at the rev limit", 90, 4.05f},
        {"above the rev limit", 300, 4.05f},
        {"just below zero extrapolates", -9, 1.55f - 0.1f * 2.5f},
        {"one sample step below zero", -90, 4.05f},
        {"far below zero", -1e6f, 4.05f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.power, engine.getPowerAtRPM(c.rpm), 1e-5f) << c.what;
        // The engine remembers the rpm exactly as asked for, even far outside the curve where the
        // power is held.
        EXPECT_EQ(c.rpm, engine.getLastRPM());
    }
}

// A new engine already has a usable curve, from 0.5 at rest to 5.0 at its limit of 40, before
// setTorque or setRevLimit is called.
TEST(VehicleEngineTest, DefaultsAndLongerCurves)
{
    Vehicle::Engine engine;
    EXPECT_FLOAT_EQ(40, engine.getRevLimit());
    EXPECT_FLOAT_EQ(0.025f, engine.getInverseRevLimit());
    EXPECT_FLOAT_EQ(500, engine.getBrakeForce());
    EXPECT_FLOAT_EQ(0.5f, engine.getPowerAtRPM(0));
    EXPECT_FLOAT_EQ(5.0f, engine.getPowerAtRPM(40));

    // Four samples span three steps, so 5 rpm lies halfway from 1 to 2 and 25 rpm halfway from 4
    // to 8.
    const float samples[] = {1, 2, 4, 8};
    engine.setTorque(samples, 4);
    engine.setRevLimit(30); // one sample every 10 rpm
    EXPECT_FLOAT_EQ(1.5f, engine.getPowerAtRPM(5));
    EXPECT_FLOAT_EQ(6.0f, engine.getPowerAtRPM(25));
    EXPECT_FLOAT_EQ(8.0f, engine.getPowerAtRPM(30));
    EXPECT_FLOAT_EQ(8.0f, engine.getPowerAtRPM(31));
    // A negative limit keeps its sign, in the inverse too; the reversing test relies on this to
    // get a negative wheel speed.
    engine.setRevLimit(-180);
    EXPECT_FLOAT_EQ(-1 / 180.0f, engine.getInverseRevLimit());
}

namespace
{
class VehicleTest : public ::testing::Test
{
protected:
    // Also called from the motor target table, so it must cope with a car left from before: the
    // vehicle goes first, then the world it was built on, and only then is the scene cleared.
    void SetUp() override
    {
        mVehicle.reset();
        mWorld.reset();
        DrivingTestScene::clearScene();
        DrivingTestScene::makeTestCarMeshes();
        mWorld = std::make_unique<PhysicsWorld>(DrivingTestScene::sceneManager());
        mVehicle = std::make_unique<Vehicle>("Probe", mWorld.get());
        mVehicle->setOffset(Ogre::Vector3(0, 0.5f, 0));
        mFront = mVehicle->addWheel("TestCoupe_Wheell.mesh", Ogre::Vector3(0.75f, 0, 1.2f), 0.02f);
        mRear = mVehicle->addWheel("TestCoupe_Wheelr.mesh", Ogre::Vector3(-0.75f, 0, -1.3f), 0.02f);
        mFront->setSteerFactor(1);
        mFront->setSteerLimit(0.75f);
        mFront->setSteerForce(8);
        mFront->setSteerSpeed(4);
        // The two brake factors split the engine's brake force of 30 into 22.5 for the front wheel
        // and 7.5 for the rear one.
        mFront->setBrakeFactor(0.75f);
        // The front wheel gets no power factor and the rear one no steering values, so they serve
        // as the undriven and the unsteered case in the tests.
        mRear->setPowerFactor(1);
        mRear->setBrakeFactor(0.25f);
        Vehicle::Engine* engine = mVehicle->getEngine();
        engine->setRevLimit(90);
        engine->setBrakeForce(30);
        engine->setTorque(1.55f, 4.05f);
    }
    void TearDown() override { mVehicle.reset(); }

    // Axis 1 of a hinge-2 joint is the steering axis, which also carries the suspension values;
    // axis 2 is the one the wheel spins about.
    static float param(Vehicle::Wheel* wheel, Joint::Parameter p, int axis)
    {
        return wheel->getJoint()->getParameter(p, axis);
    }

    // Declared ahead of mVehicle so that it is destroyed after it, as the vehicle holds parts
    // built in this world.
    std::unique_ptr<PhysicsWorld> mWorld;
    std::unique_ptr<Vehicle>      mVehicle;
    // Both wheel pointers come from addWheel and are not deleted here; SetUp assigns them anew
    // whenever it builds another car.
    Vehicle::Wheel*               mFront = nullptr; // steered, braked
    Vehicle::Wheel*               mRear = nullptr;  // driven, braked
};
} // namespace

TEST_F(VehicleTest, NamesPartsAfterTheInstanceCount)
{
    // The fixture's own car is already counted, so names and counts are checked relative to this
    // value.
    const int before = Vehicle::getInstanceCount();
    {
        Vehicle           other("Other", mWorld.get());
        const std::string counter = std::to_string(before + 1);
        EXPECT_EQ("Other" + counter + "_Node", other.getSceneNode()->getName());
        EXPECT_EQ("Trans_Other" + counter + "_Node", other.getTransNode()->getName());
        EXPECT_EQ("Other" + counter + "_Body", other.getBody()->getName());
        Vehicle::Wheel* wheel = other.addWheel("TestCoupe_Wheell.mesh", Ogre::Vector3::ZERO, 0.02f);
        EXPECT_EQ("Other" + counter + "_Wheel1", wheel->getName());
        EXPECT_EQ("Other" + counter + "_Wheel1_Node", wheel->getSceneNode()->getName());
        // The car and its single wheel together raise the count by two, and leaving the block
        // takes both back.
        EXPECT_EQ(before + 2, Vehicle::getInstanceCount());
    }
    EXPECT_EQ(before, Vehicle::getInstanceCount());
}

TEST_F(VehicleTest, WheelsHangAtTheirPositionWithTheMeshRadius)
{
    EXPECT_NEAR(0.33f, mFront->getRadius(), 1e-5f);
    EXPECT_NEAR(0.33f, mFront->getGeometry()->getRadius(), 1e-5f);
    // The wheel was given at height 0; the 0.5 comes from the vehicle's offset, set before the
    // wheels were added.
    EXPECT_TRUE(mFront->getBody()->getPosition().positionEquals(Ogre::Vector3(0.75f, 0.5f, 1.2f)));
    EXPECT_TRUE(mRear->getSceneNode()->getPosition().positionEquals(Ogre::Vector3(-0.75f, 0.5f, -1.3f)));
    // A contact only names two shape ids, so this back pointer is what leads from a tyre's shape
    // to its wheel.
    EXPECT_EQ(mFront, mFront->getGeometry()->getUserObject());
    EXPECT_EQ(Vehicle::Wheel::kTypeId, mFront->getTypeId());
    EXPECT_EQ(Vehicle::kTypeId, mVehicle->getTypeId());
    EXPECT_FLOAT_EQ(0.1f, param(mFront, Joint::FudgeFactor, 1));
    // The position is the chassis plus the unrotated offset.
    mVehicle->getBody()->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_X));
    // Had the offset turned with the chassis, the quarter turn about x would have moved it to (0,
    // 0, 0.5).
    EXPECT_TRUE(mVehicle->getPosition().positionEquals(Ogre::Vector3(0, 0.5f, 0)));
}

TEST_F(VehicleTest, SuspensionValuesBecomeJointSoftness)
{
    // The arguments are spring rate, damping and step time. Step times spring is 2.9, so the error
    // reduction is 2.9 / (2.9 + 0.95) = 0.7532 and the softness 1 / (2.9 + 0.95) = 0.2597.
    mVehicle->setSuspension(290, 0.95f, 0.01f);
    for (Vehicle::Wheel* wheel : {mFront, mRear})
    {
        EXPECT_NEAR(0.7532f, param(wheel, Joint::SuspensionERP, 1), 1e-4f);
        EXPECT_NEAR(0.2597f, param(wheel, Joint::SuspensionCFM, 1), 1e-4f);
    }
}

TEST_F(VehicleTest, SteeringStopsFollowFactorAndLimit)
{
    struct Case
    {
        // The reach is the size of factor times limit. The sign of the factor is dropped, so -0.5
        // and 0.6 give stops at -0.3 and 0.3 and the low stop stays below the high one. A zero in
        // either closes both stops.
        float factor, limit, reach;
    } cases[] = {{1, 0.75f, 0.75f}, {-0.5f, 0.6f, 0.3f}, {0, 0.75f, 0}, {1, 0, 0}};
    for (const Case& c : cases)
    {
        mFront->setSteerFactor(c.factor);
        mFront->setSteerLimit(c.limit);
        EXPECT_FLOAT_EQ(c.reach, param(mFront, Joint::HighStop, 1)) << c.factor << " " << c.limit;
        EXPECT_FLOAT_EQ(-c.reach, param(mFront, Joint::LowStop, 1)) << c.factor << " " << c.limit;
    }
    // A fresh wheel cannot steer at all.
    EXPECT_FLOAT_EQ(0, param(mRear, Joint::HighStop, 1));
    EXPECT_FLOAT_EQ(0, param(mRear, Joint::LowStop, 1));
}

TEST_F(VehicleTest, SteeringKeysDriveTheSteeringMotor)
{
    struct Case
    {
        bool  left, right;
        // No step is run, so the wheel is still straight in each row; there steer speed 4 times
        // limit 0.75 gives 3. Right is positive, left negative, and both keys cancel out.
        float velocity;
    } cases[] = {{false, true, 3}, {true, false, -3}, {true, true, 0}, {false, false, 0}};
    for (const Case& c : cases)
    {
        mVehicle->setInputs(c.left, c.right, false, false);
        EXPECT_NEAR(c.velocity, param(mFront, Joint::MotorVelocity, 1), 1e-5f) << c.left << c.right;
        // The force stays on without a key as well, so a motor told to stand still holds the wheel
        // against being pushed round.
        EXPECT_FLOAT_EQ(8, param(mFront, Joint::MotorForce, 1));
    }
}

TEST_F(VehicleTest, UnsteeredWheelStaysStraightWhateverTheInput)
{
    // Fifty steps of 0.01 make half a second of holding right, long enough for the front wheel to
    // turn clearly.
    PhysicsStepHandler stepper(mWorld.get(), PhysicsStepHandler::QuickStep, 0.01f, 0.125f, 1);
    for (int i = 0; i < 50; ++i)
    {
        mVehicle->setInputs(false, true, false, false);
        stepper.step(0.01f);
    }
    EXPECT_NEAR(0, mRear->getJoint()->getFirstAngle(), 1e-3f);
    // Proves that the input did steer; without it the check on the rear wheel would also pass if
    // nothing had moved.
    EXPECT_GT(mFront->getJoint()->getFirstAngle(), 0.3f);
}

TEST_F(VehicleTest, MotorTargetsFromThrottleAndBrake)
{
    struct Case
    {
        const char* what;
        bool        throttle, brake;
        int         updates;
        // Throttle aims the driven wheel at the rev limit, with the power at the engine's last rpm
        // as force: 1.55 from rest, then 4.05 once the previous target of 90 is that rpm. When
        // braking, the engine's power is taken off the rear brake force. A force of 0 lets the
        // undriven wheel roll freely whatever its target speed.
        float       rearVelocity, rearForce, frontVelocity, frontForce;
    } cases[] = {
        {"coasting: engine braking on the driven wheels", false, false, 1, 0, 1.55f, 0.01f, 0},
        {"first frame of throttle: power at rest", true, false, 1, 90, 1.55f, 0.01f, 0},
        {"throttle held: power at the target speed", true, false, 2, 90, 4.05f, 0.01f, 0},
        {"braking holds every wheel", false, true, 1, 0.01f, 7.5f - 1.55f, 0.01f, 22.5f},
        // The braked wheels' target of 0.01 is what the engine runs at next.
        {"braking with throttle", true, true, 2, 0.01f, 7.5f - 1.5503f, 0.01f, 22.5f},
    };
    for (const Case& c : cases)
    {
        // The engine carries its last rpm from one update to the next, so each row needs a fresh
        // car.
        SetUp();
        for (int i = 0; i < c.updates; ++i)
        {
            mVehicle->setInputs(false, false, c.throttle, c.brake);
            mVehicle->update(0.01f);
        }
        EXPECT_NEAR(c.rearVelocity, param(mRear, Joint::MotorVelocity, 2), 1e-5f) << c.what;
        // At 0.01 rpm the power is 1.55 + 2.5 * 0.01 / 90 = 1.55028, which the table rounds to
        // 1.5503; hence the wider tolerance.
        EXPECT_NEAR(c.rearForce, param(mRear, Joint::MotorForce, 2), 1e-4f) << c.what;
        EXPECT_NEAR(c.frontVelocity, param(mFront, Joint::MotorVelocity, 2), 1e-5f) << c.what;
        EXPECT_NEAR(c.frontForce, param(mFront, Joint::MotorForce, 2), 1e-5f) << c.what;
    }
}

// Three updates go past the first frame, after which a forward car would already have 4.05. Here
// the negative target is not taken over as rpm: -180 times the inverse limit of -1 / 180 would
// land on the last sample. FLT_MIN stands in for it and reads the first one.
TEST_F(VehicleTest, ReversingKeepsTheEngineAtItsFirstSample)
{
    mVehicle->getEngine()->setRevLimit(-180);
    for (int i = 0; i < 3; ++i)
    {
        mVehicle->setInputs(false, false, true, false);
        mVehicle->update(0.01f);
    }
    EXPECT_FLOAT_EQ(-180, param(mRear, Joint::MotorVelocity, 2));
    EXPECT_NEAR(1.55f, param(mRear, Joint::MotorForce, 2), 1e-5f);
    EXPECT_EQ(FLT_MIN, mVehicle->getEngine()->getLastRPM());
}

TEST_F(VehicleTest, SteeringOrThrottleWakesRestingBodies)
{
    dBodyDisable(mVehicle->getBody()->getBodyID());
    dBodyDisable(mRear->getBody()->getBodyID());
    // Brake alone leaves the chassis asleep. This has to be checked before the steering input,
    // which wakes it.
    mVehicle->setInputs(false, false, false, true);
    EXPECT_FALSE(mVehicle->getBody()->isAwake());
    mVehicle->setInputs(true, false, false, false);
    EXPECT_TRUE(mVehicle->getBody()->isAwake());
    EXPECT_TRUE(mRear->getBody()->isAwake());
}

TEST_F(VehicleTest, TyreContactsTakeTheFirstWheelsValues)
{
    mFront->setFriction(1.5f);
    mFront->setBounce(0.2f);
    mFront->setSlipGain(0.002f);
    // The speed is 5, as 3 and 4 are the sides of a right triangle, so a slip gain of 0.002 gives
    // the slip of 0.01 checked below.
    mFront->getBody()->setLinearVelocity(Ogre::Vector3(3, 0, 4));
    mRear->setFriction(2.2f);

    dContact raw{};
    raw.geom.g1 = mFront->getGeometry()->getGeometryID();
    raw.geom.g2 = mRear->getGeometry()->getGeometryID();
    PhysicsContact contact(&raw);
    // Both shapes are wheels here, so the friction of 1.5 rather than 2.2 shows that the first
    // shape wins.
    ASSERT_TRUE(Vehicle::handleTyreCollision(&contact));
    EXPECT_FLOAT_EQ(1.5f, contact.getCoulombFriction());
    EXPECT_FLOAT_EQ(0.2f, contact.getBounce());
    EXPECT_NEAR(0.01f, contact.getSecondSlip(), 1e-6f);
    EXPECT_TRUE(contact.getFirstFrictionDirection().positionEquals(Ogre::Vector3::UNIT_Z, 1e-3f));
    EXPECT_EQ(dContactApprox1 | dContactBounce | dContactFDir1 | dContactSlip2, contact.getMode());

    // A wheel as second shape still counts; the chassis shape is no tyre.
    dContact second{};
    second.geom.g2 = mRear->getGeometry()->getGeometryID();
    PhysicsContact rearContact(&second);
    EXPECT_TRUE(Vehicle::handleTyreCollision(&rearContact));
    EXPECT_FLOAT_EQ(2.2f, rearContact.getCoulombFriction());
    // With no shape on either side the contact is refused and its mode stays untouched.
    dContact       none{};
    PhysicsContact plain(&none);
    EXPECT_FALSE(Vehicle::handleTyreCollision(&plain));
    EXPECT_EQ(0, plain.getMode());
}

TEST_F(VehicleTest, TyreGripsAlongTheSteeredForwardAxis)
{
    // Chassis turned a quarter left; the wheel steered a little further.
    mVehicle->getBody()->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y));
    dContact raw{};
    raw.geom.g1 = mRear->getGeometry()->getGeometryID();
    PhysicsContact contact(&raw);
    Vehicle::handleTyreCollision(&contact);
    // A quarter turn about y carries forward from z to x. Only the chassis was turned and the rear
    // wheel's steering stops are shut at 0, so the direction has to follow the chassis.
    EXPECT_TRUE(contact.getFirstFrictionDirection().positionEquals(Ogre::Vector3::UNIT_X, 1e-4f));
}
