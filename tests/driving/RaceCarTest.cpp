// The race car: construction from the catalogue, the command queue and its effects, the
// handbrake, freezing, placement, and the network race's sending and blending.
#include "FlatRace.h"

#include "config/RaceSetup.h"
#include "driving/CarStateSender.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "driving/VehicleConfig.h"
#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsBoxGeometry.h"
#include "driving/physics/PhysicsHinge2Joint.h"
#include "driving/physics/PhysicsTransformGeometry.h"

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreParticleSystem.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
// Drives one car, "Bot", through a race world and reads the outcome back from the car, its engine,
// its wheels and its physics bodies. SetUp builds a new race for each test. A command only waits
// in the car's queue until the next update takes it, so a test either uses apply() or queues
// several commands and steps the world itself. RaceSetup and the test scene are reached through
// static calls and not rebuilt here, so a test that turns on multiplayer or adds the exhaust
// template puts that back before it ends.
class RaceCarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRace = std::make_unique<FlatRace>();
        mCar = mRace->addCar("Bot");
    }

    // Only queues. A refused command is a fatal failure, but a fatal assertion leaves just this
    // helper: the calling test carries on after it.
    void send(int code, float param = 0)
    {
        ASSERT_TRUE(mCar->enqueueCommand(CarCommand("Bot", code, param)));
    }
    // Queues a command and lets the car take it.
    void apply(int code, float param = 0)
    {
        // The update takes the front of the queue, so if earlier commands are still waiting, one
        // of those takes effect here and not the one just queued. It also costs 0.01 s of race
        // time, which the timed tests below count in.
        send(code, param);
        mRace->world->update(0.01f);
    }
    Vehicle::Engine* engine() const { return mCar->getVehicle()->getEngine(); }
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear. The even ones are on the left, at
    // positive x, because the car faces +z and its right is -x.
    Vehicle::Wheel*  wheel(int i) const { return mCar->getVehicle()->getWheel(size_t(i)); }
    float            rearMotor() const
    {
        // Parameter group 2 belongs to the joint's second axis, the one the wheel spins about; the
        // first is the steering axis. The value is the speed the motor aims for, not the speed the
        // wheel has reached.
        return wheel(2)->getJoint()->getParameter(PhysicsHinge2Joint::MotorVelocity, 2);
    }

    std::unique_ptr<FlatRace> mRace;
    // Not owned here: the car goes when the race's world goes, so the pointer must not be used
    // after the world is reset.
    RaceCar*                  mCar = nullptr;
};

// Stands in for the network side of a car. The car asks carIndexOf for its own number, and the
// tests make that equal to RaceSetup's carIndex or different from it to choose whether this
// machine drives the car. Without an expectation gMock would answer 0, so each test sets the
// number it needs.
class FakeSender : public CarStateSender
{
public:
    MOCK_METHOD(int, carIndexOf, (const std::string&), (const, override));
    MOCK_METHOD(void, sendOperate, (int, int, float), (override));
    MOCK_METHOD(void, sendState, (const CarPhysicsState&), (override));
};
} // namespace

TEST_F(RaceCarTest, IsBuiltFromItsCatalogueEntry)
{
    Ogre::SceneManager* scene = DrivingTestScene::sceneManager();
    // The cube stands in for the vehicle's entity and is never drawn.
    ASSERT_TRUE(scene->hasEntity("Bot"));
    EXPECT_FALSE(scene->getEntity("Bot")->isAttached());
    // The name is made of the catalogue key, "Body" and the car's name. Entity names must be
    // unique within a scene, so the car's name is what lets two cars of one type share it.
    ASSERT_TRUE(scene->hasEntity("TestCoupeBodyBot"));
    Ogre::Entity* body = scene->getEntity("TestCoupeBodyBot");
    // Two parents up, because the body hangs on a node of its own below the trans node.
    EXPECT_EQ(mCar->getVehicle()->getTransNode(), body->getParentSceneNode()->getParentSceneNode());
    EXPECT_EQ("testcoupe_paint.png", body->getSubEntity(0)
                                         ->getMaterial()
                                         ->getTechnique(0)
                                         ->getPass(0)
                                         ->getTextureUnitState("bodymask")
                                         ->getTextureName());

    Vehicle* vehicle = mCar->getVehicle();
    // The same offset has to reach both the node that carries the visible parts and the collision
    // box checked below. If only one of them had it, the car would be drawn 0.5 away from the
    // shape it collides with.
    EXPECT_EQ(Ogre::Vector3(0, 0.5f, 0), vehicle->getOffset());
    EXPECT_EQ(Ogre::Vector3(0, 0.5f, 0), vehicle->getTransNode()->getPosition());
    // The cast is unchecked and holds only while the chassis geometry is a box. getGeometry()
    // gives the inner box, which the transform geometry wraps, and not the wrapper itself.
    auto* box = static_cast<PhysicsBoxGeometry*>(vehicle->getGeometry());
    EXPECT_TRUE(box->getSize().positionEquals(body->getBoundingBox().getSize(), 1e-4f));
    EXPECT_TRUE(box->getPosition().positionEquals(Ogre::Vector3(0, 0.5f, 0)));
    EXPECT_EQ(box, vehicle->getTransformGeometry()->getEncapsulatedGeometry());
    dMass mass;
    // Asks ODE directly, so the figure checked is the one the simulation works with.
    dBodyGetMass(vehicle->getBody()->getBodyID(), &mass);
    EXPECT_NEAR(5.0, mass.mass, 1e-9);

    ASSERT_EQ(4u, vehicle->getWheelCount());
    EXPECT_EQ(0u, mCar->getExhaustFireCount()); // no particle template: no fires, no trouble
    EXPECT_FLOAT_EQ(90, engine()->getRevLimit());
    EXPECT_FLOAT_EQ(30, engine()->getBrakeForce());
}

TEST_F(RaceCarTest, WheelsSitWhereTheCatalogueSaysWithTheirTuning)
{
    // Built at the origin before it was placed: the wheel offsets from the chassis are kept.
    const float         y = 0.29f - 0.719054f + 0.5f;
    // Here y comes to 0.29 - 0.719054 + 0.5 = 0.070946, so the wheel centres sit slightly above
    // the chassis body's position. With the 0.06 allowed below, heights from about 0.011 to 0.131
    // pass.
    const Ogre::Vector3 expected[] = {
        {0.75f, y, 1.14f}, {-0.75f, y, 1.14f}, {0.75f, y, -1.305f}, {-0.75f, y, -1.305f}};
    const Ogre::Vector3 chassis = mCar->getVehicle()->getBody()->getPosition();
    for (int i = 0; i < 4; ++i)
    {
        const Ogre::Vector3 offset = wheel(i)->getBody()->getPosition() - chassis;
        EXPECT_NEAR(expected[i].x, offset.x, 0.01f) << i;
        EXPECT_NEAR(expected[i].z, offset.z, 0.01f) << i;
        EXPECT_NEAR(expected[i].y, offset.y, 0.06f) << i; // the springs give a little under load
        EXPECT_FLOAT_EQ(0.2f, wheel(i)->getBounce());
        EXPECT_FLOAT_EQ(0.002f, wheel(i)->getSlipGain());
    }
    // The mesh depends on the side: wheel 0 on the left has the name ending in l, wheel 3 on the
    // right the one ending in r.
    EXPECT_EQ("TestCoupe_Wheell.mesh", wheel(0)->getEntity()->getMesh()->getName());
    EXPECT_EQ("TestCoupe_Wheelr.mesh", wheel(3)->getEntity()->getMesh()->getName());
    // The axles share the work: the front pair steers, gets no engine power and has the larger
    // brake factor, while the rear pair is driven and does not steer. That is why rearMotor()
    // reads a rear wheel.
    for (int i : {0, 1})
    {
        EXPECT_FLOAT_EQ(1, wheel(i)->getSteerFactor());
        EXPECT_FLOAT_EQ(0.75f, wheel(i)->getSteerLimit());
        EXPECT_FLOAT_EQ(8, wheel(i)->getSteerForce());
        EXPECT_FLOAT_EQ(4, wheel(i)->getSteerSpeed());
        EXPECT_FLOAT_EQ(0, wheel(i)->getPowerFactor());
        EXPECT_FLOAT_EQ(0.75f, wheel(i)->getBrakeFactor());
        EXPECT_FLOAT_EQ(1.5f, wheel(i)->getFriction());
    }
    for (int i : {2, 3})
    {
        EXPECT_FLOAT_EQ(0, wheel(i)->getSteerFactor());
        EXPECT_FLOAT_EQ(1, wheel(i)->getPowerFactor());
        EXPECT_FLOAT_EQ(0.25f, wheel(i)->getBrakeFactor());
        EXPECT_FLOAT_EQ(2.2f, wheel(i)->getFriction());
    }
    EXPECT_NEAR(2.9f / 3.85f, wheel(0)->getJoint()->getParameter(PhysicsHinge2Joint::SuspensionERP), 1e-5f);
}

TEST_F(RaceCarTest, ExhaustFiresBurnOnlyWhileStarted)
{
    // Has to come before the car is built, since the fires are made during construction. A car
    // built without the template, as Bot was in SetUp, has none.
    DrivingTestScene::addExhaustTemplate();
    RaceCar*            car = mRace->addCar("Fire", 10, 0, false);
    Ogre::SceneManager* scene = DrivingTestScene::sceneManager();
    ASSERT_EQ(2u, car->getExhaustFireCount());
    for (const char* name : {"Fire_TestCoupe_exhaust_0", "Fire_TestCoupe_exhaust_1"})
    {
        ASSERT_TRUE(scene->hasParticleSystem(name)) << name;
        Ogre::ParticleSystem* fire = scene->getParticleSystem(name);
        EXPECT_FALSE(fire->getEmitting()) << name;
        EXPECT_EQ(car->getVehicle()->getTransNode(), fire->getParentSceneNode()->getParentSceneNode());
    }
    // Relative to the trans node: x = -0.4 is on the car's right, and z = -2.2 lies behind the
    // rear wheels at -1.305.
    EXPECT_EQ(Ogre::Vector3(-0.4f, -0.25f, -2.2f),
              scene->getParticleSystem("Fire_TestCoupe_exhaust_1")->getParentSceneNode()->getPosition());
    EXPECT_FALSE(car->isExhaustBurning());
    car->startExhaust();
    EXPECT_TRUE(car->isExhaustBurning());
    EXPECT_TRUE(scene->getParticleSystem("Fire_TestCoupe_exhaust_0")->getEmitting());
    car->stopExhaust();
    EXPECT_FALSE(car->isExhaustBurning());
    EXPECT_FALSE(scene->getParticleSystem("Fire_TestCoupe_exhaust_1")->getEmitting());
    // Destroying the world destroys its cars and their particle systems with them. The template
    // goes only after that, when no fire made from it is left, and both car pointers are invalid
    // from here on.
    mRace->world.reset();
    EXPECT_FALSE(scene->hasParticleSystem("Fire_TestCoupe_exhaust_0"));
    DrivingTestScene::removeExhaustTemplate();
}

TEST_F(RaceCarTest, CommandsForAnotherCarAreRefused)
{
    EXPECT_FALSE(mCar->enqueueCommand(CarCommand("Other", CarCommand::ThrottleOn)));
    // The start of the car's own name is not enough: the whole name has to match. A refused
    // command leaves no trace in the queue.
    EXPECT_FALSE(mCar->enqueueCommand(CarCommand("Bo", CarCommand::ThrottleOn)));
    EXPECT_EQ(0u, mCar->getQueuedCommandCount());
}

// Three commands need three updates, taken from the front in the order they were queued. Whoever
// queues faster than frames run therefore builds up a delay; neighbouring Steer commands are the
// exception, tested further down.
TEST_F(RaceCarTest, OneCommandTakesEffectPerFrame)
{
    send(CarCommand::ThrottleOn);
    send(CarCommand::LeftOn);
    send(CarCommand::BrakeOn);
    mRace->world->update(0.01f);
    EXPECT_TRUE(mCar->isThrottleHeld());
    EXPECT_FALSE(mCar->isLeftHeld());
    mRace->world->update(0.01f);
    EXPECT_TRUE(mCar->isLeftHeld());
    EXPECT_FALSE(mCar->isBrakeHeld());
    mRace->world->update(0.01f);
    EXPECT_TRUE(mCar->isBrakeHeld());
    EXPECT_EQ(0u, mCar->getQueuedCommandCount());
}

TEST_F(RaceCarTest, EachCodeHasItsEffect)
{
    // All cases run in order on the same car, so each Off case relies on the On case before it
    // having set the flag. Against the forward limit of 90, reverse sets -180 and nitrous 450, and
    // releasing either returns to 90.
    struct Case
    {
        int                                             code;
        std::function<bool(RaceCar*, Vehicle::Engine*)> holds;
    } cases[] = {
        {CarCommand::ThrottleOn, [](RaceCar* c, Vehicle::Engine*) { return c->isThrottleHeld(); }},
        {CarCommand::ThrottleOff, [](RaceCar* c, Vehicle::Engine*) { return !c->isThrottleHeld(); }},
        {CarCommand::LeftOn, [](RaceCar* c, Vehicle::Engine*) { return c->isLeftHeld(); }},
        {CarCommand::LeftOff, [](RaceCar* c, Vehicle::Engine*) { return !c->isLeftHeld(); }},
        {CarCommand::RightOn, [](RaceCar* c, Vehicle::Engine*) { return c->isRightHeld(); }},
        {CarCommand::RightOff, [](RaceCar* c, Vehicle::Engine*) { return !c->isRightHeld(); }},
        {CarCommand::ReverseOn,
         [](RaceCar* c, Vehicle::Engine* e) { return c->isReverseHeld() && e->getRevLimit() == -180; }},
        {CarCommand::ReverseOff,
         [](RaceCar* c, Vehicle::Engine* e) { return !c->isReverseHeld() && e->getRevLimit() == 90; }},
        {CarCommand::BrakeOn, [](RaceCar* c, Vehicle::Engine*) { return c->isBrakeHeld(); }},
        {CarCommand::BrakeOff, [](RaceCar* c, Vehicle::Engine*) { return !c->isBrakeHeld(); }},
        {CarCommand::NitrousOn,
         [](RaceCar* c, Vehicle::Engine* e) { return c->isNitrousOn() && e->getRevLimit() == 450; }},
        {CarCommand::NitrousOff,
         [](RaceCar* c, Vehicle::Engine* e) { return !c->isNitrousOn() && e->getRevLimit() == 90; }},
        {CarCommand::HandbrakeOn,
         [](RaceCar* c, Vehicle::Engine*) { return c->isHandbrakeHeld() && c->getRearGrip() == 1.5f; }},
        {CarCommand::HandbrakeOff,
         [](RaceCar* c, Vehicle::Engine*) { return !c->isHandbrakeHeld() && c->isGripRecovering(); }},
        {CarCommand::Freeze, [](RaceCar* c, Vehicle::Engine*) { return c->isFrozen(); }},
    };
    for (const Case& c : cases)
    {
        // The 0.5 matters to Freeze, which takes it as seconds: the update uses up 0.01 of them,
        // so the car is still frozen when it is checked.
        apply(c.code, 0.5f);
        EXPECT_TRUE(c.holds(mCar, engine())) << "code " << c.code;
        // Limit and inverse must agree after each code, also for the negative limit of reverse,
        // where the inverse is -1/180. A code that changed one without the other would fail here.
        EXPECT_NEAR(1.0f / engine()->getRevLimit(), engine()->getInverseRevLimit(), 1e-7f);
    }
}

// The wish is the stick amount, plus 1 for the right key and minus 1 for the left, held within -1
// to 1. Left with 0.5 gives -0.5, right with 0.5 gives 1.5 and so 1, and both keys together cancel
// out, leaving the 0.2.
TEST_F(RaceCarTest, SteerCarriesItsAmountAndAddsToTheSteerKeys)
{
    struct Case
    {
        bool  left, right;
        float amount;
        float wish;
    } cases[] = {
        {false, false, 0.3f, 0.3f}, {false, false, -0.75f, -0.75f}, {true, false, 0, -1},
        {false, true, 0, 1},        {false, true, 0.5f, 1},         {true, false, 0.5f, -0.5f},
        {false, false, 1.7f, 1},    {false, false, -4, -1},         {true, true, 0.2f, 0.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.wish, RaceCar::steeringWish(c.left, c.right, c.amount))
            << c.left << c.right << c.amount;

    // The amount stays in force until the next Steer and is kept apart from the key flags, so
    // pressing right afterwards gives -0.4 + 1 = 0.6.
    apply(CarCommand::Steer, -0.4f);
    EXPECT_FLOAT_EQ(-0.4f, mCar->getSteerAmount());
    EXPECT_FALSE(mCar->isLeftHeld());
    apply(CarCommand::RightOn);
    EXPECT_FLOAT_EQ(0.6f, mCar->getSteeringWish());
    // Beyond full lock or not a number: kept within full lock, a broken amount centres.
    apply(CarCommand::Steer, 3);
    EXPECT_FLOAT_EQ(1, mCar->getSteerAmount());
    // A NaN compares false with every number, so range checks alone may let it pass. It ends as 0
    // here, and the full lock set just before is not kept.
    apply(CarCommand::Steer, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(0, mCar->getSteerAmount());
}

TEST_F(RaceCarTest, AStickAmountIsTheSteeringShareAtOnceWhileKeysRampToTheirs)
{
    apply(CarCommand::Steer, 0.5f); // at a standstill: no speed limit
    EXPECT_FLOAT_EQ(0.5f, mCar->getSteeringAssist().getShare());
    apply(CarCommand::Steer, -0.25f);
    // From 0.5 to -0.25 within a single 0.01 s frame: the ramp has no part in a stick amount.
    EXPECT_FLOAT_EQ(-0.25f, mCar->getSteeringAssist().getShare());
    apply(CarCommand::Steer, 0);
    mRace->run(0.2f); // back to the middle
    apply(CarCommand::RightOn);
    // At a steady rate over 0.25 s, one frame of 0.01 s brings the share to about 0.04, between
    // the two bounds.
    EXPECT_LT(mCar->getSteeringAssist().getShare(), 0.1f); // a key turns in over a quarter second
    EXPECT_GT(mCar->getSteeringAssist().getShare(), 0.0f);
}

// Steer commands lying next to each other at the front of the queue are taken in one update and
// the last one wins, here 0.4. ThrottleOn ends the run, so the -0.5 behind it has to wait for the
// third update and the order between different commands is kept.
TEST_F(RaceCarTest, ARunOfSteerAmountsTakesOneFrameAndTheLastCounts)
{
    for (float amount : {0.1f, 0.2f, 0.3f, 0.4f})
        send(CarCommand::Steer, amount);
    send(CarCommand::ThrottleOn);
    send(CarCommand::Steer, -0.5f);
    mRace->world->update(0.01f);
    EXPECT_FLOAT_EQ(0.4f, mCar->getSteerAmount());
    EXPECT_FALSE(mCar->isThrottleHeld());
    mRace->world->update(0.01f);
    EXPECT_TRUE(mCar->isThrottleHeld());
    mRace->world->update(0.01f);
    EXPECT_FLOAT_EQ(-0.5f, mCar->getSteerAmount());
    EXPECT_EQ(0u, mCar->getQueuedCommandCount());
}

TEST_F(RaceCarTest, AHeldStickAmountTurnsTheCarLessThanFullLock)
{
    // Driving straight, then half lock to the right, then full lock from the keys: the car's
    // heading changes, more with full lock.
    auto heading = [this]
    {
        // The heading is the angle from +z toward +x, so a right turn, toward -x, makes it
        // smaller.
        const Ogre::Vector3 forward = mCar->getOrientation() * Ogre::Vector3::UNIT_Z;
        return std::atan2(forward.x, forward.z);
    };
    auto turnOver = [&](float seconds)
    {
        const float before = heading();
        mRace->run(seconds);
        // The angle jumps by a full turn behind the car. Going from 3.1 to -3.1 would read as
        // -6.2; the remainder turns that into about 0.08, the short way round.
        return std::remainder(heading() - before, 2 * float(M_PI));
    };
    apply(CarCommand::ThrottleOn);
    mRace->run(1.0f);
    apply(CarCommand::Steer, 0.5f);
    const float half = turnOver(0.5f);
    apply(CarCommand::Steer, 0);
    // The throttle stays held throughout. This half second lets the first turn die away before the
    // heading is measured again.
    mRace->run(0.5f);
    apply(CarCommand::RightOn);
    const float full = turnOver(0.5f);
    EXPECT_GT(std::fabs(half), 0.05f);
    // The key spends about half of its 0.5 s ramping in, and at speed the steering share can be
    // limited, so full lock is asked to turn the car 1.2 times as far and not twice.
    EXPECT_GT(std::fabs(full), std::fabs(half) * 1.2f);
    EXPECT_GT(half * full, 0); // the same way round
}

TEST_F(RaceCarTest, LocalFreezeFreezesAndUnknownCodesAreDropped)
{
    apply(CarCommand::ThrottleOn);
    mRace->run(1.0f);
    EXPECT_GT(mCar->getVehicle()->getSpeed(), 3);
    send(CarCommand::FreezeLocalOnly, 2);
    // Codes without a meaning are still accepted into the queue, as send() asserts, and are
    // dropped only when taken. The two further updates below give each of them its turn.
    send(17);
    send(-3);
    mRace->world->update(0.01f);
    EXPECT_TRUE(mCar->isFrozen());
    EXPECT_FLOAT_EQ(2 - 0.01f, mCar->getFreezeTime()); // the frame that froze it counts
    // The freeze stopped the chassis dead; one step later it has barely moved off.
    EXPECT_LT(mCar->getVehicle()->getSpeed(), 0.5f);
    mRace->world->update(0.01f);
    mRace->world->update(0.01f);
    EXPECT_EQ(0u, mCar->getQueuedCommandCount());
    // Neither the freeze nor the dropped codes clear a held key, so the car drives off without a
    // new command once the freeze is over.
    EXPECT_TRUE(mCar->isThrottleHeld());
}

TEST_F(RaceCarTest, ReverseThenNitrousDrivesForwardAtTheNitrousTarget)
{
    apply(CarCommand::ReverseOn);
    // Nitrous replaces the limit instead of scaling it: -180 from reverse becomes 450, so the car
    // is driven forward although the reverse key is down.
    apply(CarCommand::NitrousOn);
    EXPECT_FLOAT_EQ(450, engine()->getRevLimit());
    mRace->world->update(0.01f);
    EXPECT_FLOAT_EQ(450, rearMotor()); // reverse still counts as throttle
    apply(CarCommand::NitrousOff);
    EXPECT_FLOAT_EQ(90, engine()->getRevLimit()); // the forward limit, though reverse is held
    apply(CarCommand::ReverseOff);
    mRace->world->update(0.01f);
    // With no drive key held the motor aims for 0, even though the rev limit still stands at 90.
    EXPECT_FLOAT_EQ(0, rearMotor());
}

// A release starts a recovery that adds 0.45 a second to 1.5 and stops at 2.2, so it lasts 0.7 /
// 0.45, about 1.56 s. A new pull resets the grip but does not cancel a running recovery.
TEST_F(RaceCarTest, HandbrakeGripRecoversAtItsOwnPaceEvenWhileHeldAgain)
{
    apply(CarCommand::HandbrakeOn);
    EXPECT_FLOAT_EQ(1.5f, mCar->getRearGrip());
    EXPECT_FLOAT_EQ(1.5f, wheel(2)->getFriction());
    EXPECT_FLOAT_EQ(1.5f, wheel(3)->getFriction());
    EXPECT_FLOAT_EQ(1.5f, wheel(0)->getFriction()); // the front tyres keep theirs
    mRace->run(1.0f);
    EXPECT_FLOAT_EQ(1.5f, mCar->getRearGrip()); // held: no recovery

    apply(CarCommand::HandbrakeOff);
    mRace->run(0.5f);
    // The 0.51 s are the 0.01 s update inside apply() plus the 0.5 s run, which gives 1.7295.
    EXPECT_NEAR(1.5f + 0.45f * 0.51f, mCar->getRearGrip(), 0.01f);
    // Pulled again while recovering: back to 1.5, and the recovery carries on while held.
    apply(CarCommand::HandbrakeOn);
    // The pull sets 1.5, and the same update already adds its share of the recovery: 0.45 * 0.01 =
    // 0.0045.
    EXPECT_NEAR(1.5f + 0.0045f, mCar->getRearGrip(), 1e-3f);
    mRace->run(1.0f);
    EXPECT_NEAR(1.5f + 0.45f * 1.01f, mCar->getRearGrip(), 0.01f);
    EXPECT_TRUE(mCar->isHandbrakeHeld());
    mRace->run(0.6f);
    // After 1.61 s the sum would be 2.2245, so this also shows that the grip is capped at its full
    // value, where the recovery ends.
    EXPECT_FLOAT_EQ(2.2f, mCar->getRearGrip());
    EXPECT_FALSE(mCar->isGripRecovering());
    EXPECT_FLOAT_EQ(2.2f, wheel(3)->getFriction());

    // After full recovery a pull holds 1.5 until released.
    apply(CarCommand::HandbrakeOn);
    // Unlike the second pull, this one finds no recovery running and starts none, so a whole
    // second changes nothing.
    mRace->run(1.0f);
    EXPECT_FLOAT_EQ(1.5f, mCar->getRearGrip());
}

TEST_F(RaceCarTest, GripIsBackAboutOneAndAHalfSecondsAfterRelease)
{
    apply(CarCommand::HandbrakeOn);
    apply(CarCommand::HandbrakeOff);
    mRace->run(1.5f);
    // Only just: 1.51 s after the release the grip is 1.5 + 0.45 * 1.51 = 2.1795. Another 0.1 s
    // would carry it past 2.2, which ends the recovery.
    EXPECT_TRUE(mCar->isGripRecovering());
    mRace->run(0.1f);
    EXPECT_FALSE(mCar->isGripRecovering());
}

TEST_F(RaceCarTest, FrozenCarIgnoresHeldKeysUntilTheFreezeEnds)
{
    apply(CarCommand::Freeze, 5);
    // Commands are still taken while the car is frozen. The key is remembered, but the motor's
    // target stays at 0 until the freeze is over.
    apply(CarCommand::ThrottleOn);
    const Ogre::Vector3 start = mCar->getVehicle()->getPosition();
    // Each apply() has used 0.01 s of the 5, so 4.98 s are left here and 0.08 s after this run.
    mRace->run(4.9f);
    EXPECT_TRUE(mCar->isFrozen());
    EXPECT_FLOAT_EQ(0, rearMotor());
    EXPECT_LT(mCar->getVehicle()->getPosition().distance(start), 0.05f);
    // Enough to use up the remaining 0.08 s. The loop below allows up to three more frames,
    // because rounding adds up over so many small steps.
    mRace->run(0.1f);
    // The first frame after the freeze sets the held throttle.
    for (int i = 0; i < 3 && mCar->isFrozen(); ++i)
        mRace->world->update(0.01f);
    ASSERT_FALSE(mCar->isFrozen());
    mRace->world->update(0.01f);
    EXPECT_FLOAT_EQ(90, rearMotor());
    mRace->run(1.0f);
    EXPECT_GT(mCar->getVehicle()->getPosition().z - start.z, 2.0f);
}

TEST_F(RaceCarTest, PlacementMovesTheWholeCarAndStopKillsItsMotion)
{
    apply(CarCommand::ThrottleOn);
    mRace->run(1.0f);
    const Ogre::Vector3 chassis = mCar->getVehicle()->getBody()->getPosition();
    // Measured on the moving car, with whatever the springs have given, because setPosition() must
    // carry the wheels along exactly as they stand and not put them back at their catalogue
    // places.
    const Ogre::Vector3 offset = wheel(1)->getBody()->getPosition() - chassis;
    const Ogre::Vector3 target(100, 5, -40);
    mCar->setPosition(target);
    EXPECT_EQ(target, mCar->getVehicle()->getBody()->getPosition());
    EXPECT_EQ(target, mCar->getPosition()); // the node moves along at once
    EXPECT_TRUE((wheel(1)->getBody()->getPosition() - target).positionEquals(offset, 1e-4f));
    EXPECT_TRUE(wheel(1)->getSceneNode()->getPosition().positionEquals(target + offset, 1e-4f));

    const Ogre::Quaternion turned(Ogre::Degree(90), Ogre::Vector3::UNIT_Y);
    mCar->setOrientation(turned);
    EXPECT_TRUE(mCar->getVehicle()->getOrientation().equals(turned, Ogre::Radian(1e-3f)));
    EXPECT_TRUE(wheel(2)->getBody()->getOrientation().equals(turned, Ogre::Radian(1e-3f)));
    // Each body was turned on the spot, so the wheels keep their old places relative to the
    // chassis. That strains the joints until later steps pull the wheels round.
    EXPECT_TRUE((wheel(1)->getBody()->getPosition() - target).positionEquals(offset, 1e-4f));

    mCar->stop();
    for (int i = -1; i < 4; ++i)
    {
        // Index -1 stands for the chassis, so one loop covers it and the four wheels. A wheel left
        // moving would drag the stopped chassis along through its joint.
        PhysicsBody* body = i < 0 ? mCar->getVehicle()->getBody() : wheel(i)->getBody();
        EXPECT_EQ(Ogre::Vector3::ZERO, body->getLinearVelocity());
        EXPECT_EQ(Ogre::Vector3::ZERO, body->getAngularVelocity());
    }
    // Turned in place, the joints pull the wheels round and the car lands upright.
    apply(CarCommand::ThrottleOff);
    mRace->run(3.0f);
    // A height of 0.95 for the car's up direction allows a lean of about 18 degrees.
    EXPECT_GT((mCar->getVehicle()->getOrientation() * Ogre::Vector3::UNIT_Y).y, 0.95f);
    const Ogre::Vector3 frontLeft =
        wheel(0)->getBody()->getPosition() - mCar->getVehicle()->getBody()->getPosition();
    // A quarter turn about y takes (x, z) to (z, -x), so the front left wheel moves from (0.75,
    // 1.14) to (1.14, -0.75).
    EXPECT_NEAR(1.14f, frontLeft.x, 0.1f); // the front now points along +x
}

TEST_F(RaceCarTest, RemoteStatesSetTheMotionAndBlendThePlaceOrSnapIt)
{
    mCar->stop();
    CarPhysicsState state = mCar->captureState(3);
    EXPECT_EQ(3, state.carIndex);
    const Ogre::Vector3 here = state.chassis.position;
    state.chassis.position += Ogre::Vector3(2, 0, 0);
    state.chassis.linearVelocity = Ogre::Vector3(0, 0, 10);
    state.chassis.orientation =
        Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y) * state.chassis.orientation;
    // The wheels are reported as bodies of their own, with their own positions, so they have to be
    // shifted along with the chassis to describe a whole car.
    for (CarBodyState& wheelState : state.wheels)
        wheelState.position += Ogre::Vector3(2, 0, 0);
    mCar->applyRemoteState(state);
    PhysicsBody* chassis = mCar->getVehicle()->getBody();
    // The motion is the owner's at once; the place is not changed yet, there is no jump.
    EXPECT_TRUE(chassis->getPosition().positionEquals(here, 1e-3f));
    EXPECT_TRUE(chassis->getLinearVelocity().positionEquals(Ogre::Vector3(0, 0, 10), 1e-3f));
    // The next frames make up the distance and the turn, without moving anything else.
    for (int frame = 0; frame < 3; ++frame)
        mCar->update(1.0f / 60.0f);
    // Only the car was updated and the world not stepped, so the 10 m/s along z has carried
    // nothing yet and the change in x is the blend's own work. Three frames make up between a
    // quarter and a half of the 2 m.
    const Ogre::Vector3 part = chassis->getPosition() - here;
    EXPECT_GT(part.x, 0.5f);
    EXPECT_LT(part.x, 1.0f) << "spread over several frames";
    EXPECT_GT(chassis->getOrientation().getYaw().valueRadians(), 0.3f);
    for (int frame = 0; frame < 30; ++frame)
        mCar->update(1.0f / 60.0f);
    // After 33 frames, 0.55 s in all, the blend has closed to within 2 cm.
    EXPECT_NEAR(2.0f, (chassis->getPosition() - here).x, 0.02f);
    EXPECT_NEAR(Ogre::Math::PI / 2, chassis->getOrientation().getYaw().valueRadians(), 0.02f);

    // With snap set, chassis, wheels and scene node are in place when the call returns, with no
    // update needed.
    state.snap = true;
    mCar->applyRemoteState(state);
    EXPECT_TRUE(chassis->getPosition().positionEquals(state.chassis.position, 1e-4f));
    EXPECT_TRUE(mCar->getPosition().positionEquals(state.chassis.position, 1e-4f));
    EXPECT_TRUE(wheel(3)->getBody()->getPosition().positionEquals(state.wheels[3].position, 1e-4f));

    // A damaged state changes nothing.
    CarPhysicsState broken = state;
    broken.snap = false;
    // The bad number sits in one wheel's velocity, while the change that would show is in the
    // chassis position: a state is taken whole or not at all.
    broken.wheels[2].linearVelocity.x = std::numeric_limits<float>::quiet_NaN();
    broken.chassis.position += Ogre::Vector3(50, 0, 0);
    mCar->applyRemoteState(broken);
    EXPECT_TRUE(chassis->getPosition().positionEquals(state.chassis.position, 1e-4f));
}

TEST_F(RaceCarTest, LocalNetworkCarSendsItsCommandsButNotLocalFreezes)
{
    RaceSetup& setup = RaceSetup::instance();
    setup.multiplayer = true;
    setup.carIndex = 1;
    FakeSender sender;
    // Set on the world after the car was made, and still the car uses it. The next tests give the
    // sender to the car directly.
    mRace->world->setStateSender(&sender);
    EXPECT_CALL(sender, carIndexOf("Bot")).WillRepeatedly(::testing::Return(1));
    EXPECT_CALL(sender, sendOperate(1, CarCommand::Freeze, 5.0f));
    EXPECT_CALL(sender, sendOperate(1, CarCommand::ThrottleOn, 0.0f));
    // The mock compares floats exactly, which works because 0.625 is 5/8 and has an exact binary
    // form.
    EXPECT_CALL(sender, sendOperate(1, CarCommand::Steer, -0.625f)); // the amount goes along
    // The command is accepted and queued like the others; only the report to the other machines is
    // left out.
    EXPECT_CALL(sender, sendOperate(::testing::_, CarCommand::FreezeLocalOnly, ::testing::_)).Times(0);
    // No update runs in this test, so the reports must go out while a command is being queued, not
    // when the car takes it.
    send(CarCommand::Freeze, 5);
    send(CarCommand::FreezeLocalOnly, 5);
    send(CarCommand::ThrottleOn);
    send(CarCommand::Steer, -0.625f);
    // A refused command must not be sent either: a BrakeOn call would match none of the
    // expectations above and fail the test.
    EXPECT_FALSE(mCar->enqueueCommand(CarCommand("Other", CarCommand::BrakeOn)));
    setup.multiplayer = false;
}

TEST_F(RaceCarTest, LocalNetworkCarSendsItsStateTenTimesASecond)
{
    RaceSetup& setup = RaceSetup::instance();
    setup.multiplayer = true;
    setup.carIndex = 2;
    FakeSender sender;
    mCar->setStateSender(&sender);
    EXPECT_CALL(sender, carIndexOf("Bot")).WillRepeatedly(::testing::Return(2));
    int             sent = 0;
    CarPhysicsState last;
    EXPECT_CALL(sender, sendState(::testing::_))
        .WillRepeatedly(
            [&](const CarPhysicsState& s)
            {
                ++sent;
                // Copied, because the reference need not be valid after the call.
                last = s;
            });
    // Fifty frames of 0.02 s with a state due every fifth make ten. Rounding in the summed time
    // can push the last one past the end, so nine are accepted as well.
    mRace->run(1.0f, 0.02f);
    EXPECT_GE(sent, 9);
    EXPECT_LE(sent, 10);
    EXPECT_EQ(2, last.carIndex);
    EXPECT_FALSE(last.snap);
    EXPECT_TRUE(last.wheels[3].position.positionEquals(wheel(3)->getBody()->getPosition(), 0.05f));
    setup.multiplayer = false;
}

// Two conditions are switched in turn. First the race is not multiplayer, then it is, but the
// car's number 0 differs from this machine's 3. Each half runs 0.5 s, long enough for several
// states to go out if the car were sending.
TEST_F(RaceCarTest, RemoteCarsAndSinglePlayerRacesSendNothing)
{
    RaceSetup& setup = RaceSetup::instance();
    FakeSender sender;
    mCar->setStateSender(&sender);
    EXPECT_CALL(sender, sendOperate(::testing::_, ::testing::_, ::testing::_)).Times(0);
    EXPECT_CALL(sender, sendState(::testing::_)).Times(0);
    EXPECT_CALL(sender, carIndexOf("Bot")).WillRepeatedly(::testing::Return(0));
    setup.multiplayer = false;
    send(CarCommand::ThrottleOn);
    mRace->run(0.5f);
    setup.multiplayer = true;
    setup.carIndex = 3; // another machine drives this car
    send(CarCommand::ThrottleOff);
    mRace->run(0.5f);
    setup.multiplayer = false;
}

// The catalogue's handling figures reach the engine, the tyres (the handbrake takes the same
// share of each car's grip) and the chassis.
TEST_F(RaceCarTest, DrivesWithItsOwnHandlingFigures)
{
    // A copy, so the changed figures do not reach the catalogue that other cars are built from.
    VehicleConfig config = VehicleCatalogue::instance().entry("TestCoupe");
    config.torque = {1.0f, 2.0f, 5.0f};
    config.revLimit = 96;
    config.grip = 2.64f;
    config.mass = 6.5f;
    // Built directly and not through the race, so the test owns it. As a local it is destroyed
    // before the fixture's world, whose physics world it uses.
    RaceCar          own("Own", "TestCoupe", config, mRace->world->getWorld());
    Vehicle*         vehicle = own.getVehicle();
    Vehicle::Engine* engine = vehicle->getEngine();
    EXPECT_FLOAT_EQ(96, engine->getRevLimit());
    // The torque figures are spread evenly from 0 to the rev limit, so with 96 the middle one
    // applies at 48.
    EXPECT_FLOAT_EQ(1.0f, engine->getPowerAtRPM(0));
    EXPECT_FLOAT_EQ(2.0f, engine->getPowerAtRPM(48));
    EXPECT_FLOAT_EQ(5.0f, engine->getPowerAtRPM(96));
    // The front tyres get 1.5 / 2.2 of the car's grip: 2.64 * 1.5 / 2.2 = 1.8. The handbrake below
    // brings the rear tyres down to the same 1.8.
    EXPECT_FLOAT_EQ(2.64f * 1.5f / 2.2f, vehicle->getWheel(0)->getFriction());
    EXPECT_FLOAT_EQ(2.64f, vehicle->getWheel(2)->getFriction());
    dMass mass;
    dBodyGetMass(vehicle->getBody()->getBodyID(), &mass);
    EXPECT_NEAR(6.5, mass.mass, 1e-5);
    own.enqueueCommand(CarCommand("Own", CarCommand::HandbrakeOn));
    // The race world did not make this car, so the car is updated by hand to take the command.
    own.update(0.01f);
    EXPECT_FLOAT_EQ(2.64f * 1.5f / 2.2f, vehicle->getWheel(3)->getFriction());
    // The full value is kept apart from the current grip, so the handbrake does not lower it.
    EXPECT_FLOAT_EQ(2.64f, own.getFullRearGrip());
}
