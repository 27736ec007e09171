// The race world: stepping, routing, pausing, and a car on flat ground.
#include "FlatRace.h"

#include "driving/Vehicle.h"
#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsStepHandler.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

// Builds a flat race world, steps it and reads the results from its cars and their bodies. Each
// test has a race of its own. Commands and states go in through the world, which hands them to a
// car by name; commands then wait in that car's queue for an update. The values checked here carry
// the arithmetic of later tests, above all the 0.01 s step, the 0.125 s limit on a frame and the
// gravity.
TEST(RaceWorldTest, IsSetUpForTheRace)
{
    FlatRace      race;
    PhysicsWorld* world = race.world->getWorld();
    EXPECT_TRUE(world->getGravity().positionEquals(Ogre::Vector3(0, -9.80665f, 0)));
    EXPECT_FLOAT_EQ(0.0001f, world->getCFM());
    EXPECT_FLOAT_EQ(0.8f, world->getERP());
    EXPECT_TRUE(world->getAutoSleep());
    EXPECT_FLOAT_EQ(1.0f, world->getContactCorrectionVelocity());
    EXPECT_EQ(&race.listener, world->getCollisionListener());
    EXPECT_FLOAT_EQ(0.01f, race.world->getStepHandler()->getStepSize());
    EXPECT_FLOAT_EQ(0.125f, race.world->getStepHandler()->getMaxInterval());
    ASSERT_EQ(1u, race.world->getTrackGeometries().size());
    // The collision mesh's source entity is never drawn.
    EXPECT_FALSE(DrivingTestScene::sceneManager()->getEntity("track")->isAttached());
}

TEST(RaceWorldTest, MissingTrackMeshIsTheEnginesError)
{
    FlatRace race;
    // Ogre's exception is passed on unchanged, so a caller that wants to go on without the mesh
    // has to catch it.
    EXPECT_THROW(race.world->loadTrackMesh("NoSuchTrack"), Ogre::Exception);
}

TEST(RaceWorldTest, LongFramesAreSteppedAsAnEighthOfASecond)
{
    FlatRace race;
    RaceCar* car = race.world->createCar("Faller", "TestCoupe");
    // High enough to fall freely throughout, so that gravity alone sets the speed.
    car->setPosition(Ogre::Vector3(0, 50, 0));
    // The step listener sees the body after every step (the scene node follows once a frame).
    std::vector<float> heights;
    race.world->getStepHandler()->setStepListener(
        [&] { heights.push_back(car->getVehicle()->getBody()->getPosition().y); });
    // The 0.5 s are cut to 0.125, which is 12.5 steps of 0.01 s. The half step is rounded up to
    // 13, so slightly more time is simulated than the frame was allowed.
    race.world->update(0.5f);
    // 13 steps of 0.01 s from rest: v = g t.
    EXPECT_NEAR(9.80665f * 0.13f, car->getVehicle()->getSpeed(), 0.01f);
    ASSERT_EQ(13u, heights.size());
    for (size_t i = 1; i < heights.size(); ++i)
        EXPECT_LT(heights[i], heights[i - 1]) << "step " << i;
    // The node must show the body's place after the last step, not an earlier one.
    EXPECT_FLOAT_EQ(heights.back(), car->getPosition().y);
}

TEST(RaceWorldTest, StepsAndSynchronisesWithoutCars)
{
    FlatRace race;
    race.world->update(0.05f);
    // Rounding up to whole steps can leave the accumulator below zero, but by less than one step.
    EXPECT_GT(race.world->getStepHandler()->getAccumulator(), -0.01f);
    race.world->setShowDebugGeometry(true);
    race.world->update(0.05f);
    race.world->setShowDebugGeometry(false);
}

TEST(RaceWorldTest, RoutesToCarsByNameAndDropsTheRest)
{
    FlatRace race;
    RaceCar* alpha = race.addCar("Alpha", -5, 0, false);
    RaceCar* beta = race.addCar("Beta", 5, 0, false);
    race.world->routeCommand(CarCommand("Beta", CarCommand::LeftOn));
    // No car has this name. The command vanishes without an error and must not end up with another
    // car.
    race.world->routeCommand(CarCommand("Gamma", CarCommand::LeftOn));
    EXPECT_EQ(0u, alpha->getQueuedCommandCount());
    EXPECT_EQ(1u, beta->getQueuedCommandCount());
    EXPECT_EQ(beta, race.world->getCar("Beta"));
    EXPECT_EQ(nullptr, race.world->getCar("Gamma"));

    CarPhysicsState state = alpha->captureState(0);
    // Snapping places the car within the call, so the position can be checked without an update
    // that would also let it move.
    state.snap = true;
    state.chassis.position += Ogre::Vector3(0, 0, 7);
    race.world->routeState("Gamma", state);
    race.world->routeState("Alpha", state);
    EXPECT_TRUE(alpha->getVehicle()->getBody()->getPosition().positionEquals(state.chassis.position, 1e-4f));
}

TEST(RaceWorldTest, PausedWorldStillReadsCommandsButNothingMoves)
{
    FlatRace race;
    RaceCar* car = race.addCar("Paused");
    race.world->routeCommand(CarCommand("Paused", CarCommand::ThrottleOn));
    race.world->routeCommand(CarCommand("Paused", CarCommand::LeftOn));
    race.world->setPaused(true);
    EXPECT_TRUE(race.world->isPaused());
    const Ogre::Vector3 before = car->getVehicle()->getPosition();
    race.run(0.5f);
    // Updates go on taking commands during a pause; only the motion is held back, which is why the
    // position below can be compared exactly.
    EXPECT_EQ(0u, car->getQueuedCommandCount());
    EXPECT_TRUE(car->isLeftHeld());
    EXPECT_EQ(before, car->getVehicle()->getPosition());
    race.world->setPaused(false);
    // The throttle command was used up during the pause, so the car drives off on the remembered
    // key alone.
    race.run(0.5f);
    EXPECT_GT(car->getVehicle()->getPosition().distance(before), 0.3f);
}

TEST(RaceWorldTest, CarSettlesUprightAndDrivesOffUnderThrottle)
{
    FlatRace race;
    RaceCar* car = race.addCar("Driver", 0, 0, false);
    race.run(1.0f);
    const Ogre::Vector3 rest = car->getVehicle()->getPosition();
    race.run(1.0f);
    // The first second lets the springs settle from the placement, and the second one shows that
    // the car then stays put.
    EXPECT_LT(car->getVehicle()->getPosition().distance(rest), 0.02f);
    EXPECT_GT((car->getVehicle()->getOrientation() * Ogre::Vector3::UNIT_Y).y, 0.999f);
    EXPECT_EQ(car->getPosition(), car->getVehicle()->getSceneNode()->getPosition());

    race.world->routeCommand(CarCommand("Driver", CarCommand::ThrottleOn));
    race.run(3.0f);
    const Ogre::Vector3 moved = car->getVehicle()->getPosition() - rest;
    EXPECT_GT(moved.z, 20.0f); // forward is +z
    EXPECT_LT(std::fabs(moved.x), 1.0f);
    // Right turns toward -x, the car's right when it faces +z.
    race.world->routeCommand(CarCommand("Driver", CarCommand::RightOn));
    race.run(1.0f);
    // The x part of the forward direction is below -0.2 once the car has turned by more than about
    // 11.5 degrees.
    EXPECT_LT((car->getVehicle()->getOrientation() * Ogre::Vector3::UNIT_Z).x, -0.2f);
}

TEST(RaceWorldTest, CarsCollideWithEachOther)
{
    FlatRace race;
    RaceCar* runner = race.addCar("Runner", 0, -20, false);
    RaceCar* parked = race.addCar("Parked", 0, 0, false);
    race.run(1.0f);
    race.world->routeCommand(CarCommand("Runner", CarCommand::ThrottleOn));
    // Time enough to close the 20 m gap: the test above asks for more than that in 3 s from rest.
    race.run(4.0f);
    EXPECT_GT(parked->getVehicle()->getPosition().z, 0.5f); // pushed along, not driven through
    EXPECT_LT(runner->getVehicle()->getPosition().z, parked->getVehicle()->getPosition().z);
}

TEST(RaceWorldTest, ReplacingACarOfTheSameNameKeepsOne)
{
    FlatRace race;
    race.addCar("Twin", 0, 0, false);
    // The first car's pointer is deliberately not kept, as this call replaces that car.
    RaceCar* second = race.addCar("Twin", 10, 0, false);
    EXPECT_EQ(1u, race.world->getCars().size());
    EXPECT_EQ(second, race.world->getCar("Twin"));
}

namespace
{
// The owner's state as the copy in the next lane sees it: everything shifted by the lanes' gap.
CarPhysicsState inLane(CarPhysicsState state, const Ogre::Vector3& gap)
{
    // The state was passed by value, so the caller's stays as it was. Velocities and orientations
    // are the same in both lanes and need no change.
    state.chassis.position += gap;
    for (CarBodyState& wheel : state.wheels)
        wheel.position += gap;
    return state;
}
} // namespace

// A copy in the next lane gets its owner's commands and, ten times a second, its states 100 ms
// late: carried forward by their age, the copy keeps within 0.3 m of where its owner is now.
TEST(RaceWorldTest, CopyOfACarAtThirtyMetresASecondStaysWithinAThirdOfAMetre)
{
    FlatRace            race;
    const Ogre::Vector3 gap(10, 0, 0);
    RaceCar*            owner = race.addCar("Owner", 0, -400, false);
    RaceCar*            copy = race.addCar("Copy", 10, -400, false);
    race.run(1.0f);
    // At 30 m/s a state is 3 m behind by the time it arrives. The 0.3 m limit can therefore be met
    // only if the state's age is made up for.
    const float                                    latency = 0.1f, frame = 1.0f / 60.0f;
    std::vector<std::pair<float, CarPhysicsState>> inFlight; // arrival time, state
    float                                          now = 0, sendTimer = 0, worst = 0;
    std::size_t                                    compared = 0;
    for (const char* car : {"Owner", "Copy"})
        race.world->routeCommand(CarCommand(car, CarCommand::ThrottleOn));
    for (int i = 0; i < int(20.0f / frame) && owner->getVehicle()->getPosition().z < 380; ++i)
    {
        race.world->update(frame);
        now += frame;
        sendTimer += frame;
        if (sendTimer >= 0.1f)
        {
            // Takes off one interval instead of setting zero, so time left over counts toward the
            // next state and the average rate stays at ten a second.
            sendTimer -= 0.1f;
            inFlight.emplace_back(now + latency, inLane(owner->captureState(0), gap));
        }
        // The delay is the same for each state, so they arrive in the order sent and looking at
        // the front is enough.
        while (!inFlight.empty() && inFlight.front().first <= now)
        {
            race.world->routeState("Copy", inFlight.front().second, latency);
            inFlight.erase(inFlight.begin());
        }
        // Only frames near full speed count, where a late state does the most harm.
        if (owner->getVehicle()->getSpeed() >= 29.0f)
        {
            worst = std::max(
                worst, copy->getVehicle()->getPosition().distance(owner->getVehicle()->getPosition() + gap));
            ++compared;
        }
    }
    // Without this, an owner that stayed slow would leave worst at 0 and the test would pass
    // without comparing anything. More than 60 frames are over a second at speed.
    ASSERT_GT(compared, 60u) << "the owner never reached 30 m/s";
    EXPECT_LT(worst, 0.3f);
}

// A correction never takes a copy through the track: a report under the ground changes the
// copy's motion but not its place; one along the ground moves it there over a few frames.
TEST(RaceWorldTest, CopyIsNotMovedThroughTheTrack)
{
    FlatRace            race;
    RaceCar*            copy = race.addCar("Copy", 0, 0, true);
    const Ogre::Vector3 rest = copy->getVehicle()->getPosition();
    // The path straight down crosses the ground and is blocked, while the same distance along it
    // is free. The two reports below use these two directions.
    EXPECT_FALSE(race.world->clearPath(rest, rest - Ogre::Vector3(0, 3, 0)));
    EXPECT_TRUE(race.world->clearPath(rest, rest + Ogre::Vector3(0, 0, 3)));

    CarPhysicsState under = inLane(copy->captureState(0), Ogre::Vector3(0, -3, 0));
    race.world->routeState("Copy", under);
    race.run(0.3f);
    EXPECT_GT(copy->getVehicle()->getPosition().y, rest.y - 0.2f) << "still on the ground";

    // Captured afresh, so the 3 m count from where the copy stands now and nothing of the refused
    // report is left in it.
    CarPhysicsState ahead = inLane(copy->captureState(0), Ogre::Vector3(0, 0, 3));
    race.world->routeState("Copy", ahead);
    race.run(0.5f);
    EXPECT_NEAR(copy->getVehicle()->getPosition().z, rest.z + 3, 0.3f);
}
