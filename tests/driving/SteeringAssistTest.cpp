// Keyboard steering assistance: how a wish becomes the wheels' position, and what a tap at
// speed does to a car with and without it.
#include "FlatRace.h"

#include "driving/RaceCar.h"
#include "driving/SteeringAssist.h"
#include "driving/Vehicle.h"
#include "driving/physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SteeringAssistTest, TheLargestLockFallsWithSpeed)
{
    const struct
    {
        float speed, limit;
    } cases[] = {{0, 1}, {-9, 0.5f}, {9, 0.5f}, {18, 0.2f}, {27, 0.1f}, {200, SteeringAssist::kLeastLimit}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.limit, SteeringAssist::speedLimit(c.speed), 1e-4f) << "at " << c.speed << " m/s";
}

TEST(SteeringAssistTest, ThePositionFollowsTheWishOverTimeAndStaysWithinTheSpeedLimit)
{
    const struct
    {
        const char* what;
        float       from, wish, dt, speed;
        bool        handbrake;
        float       position; // handed to the vehicle
        float       share;    // followed wish afterwards
    } cases[] = {
        {"turns in at 4 a second", 0, 1, 0.1f, 0, false, 0.4f, 0.4f},
        {"stops at the wish", 0, 1, 0.3f, 0, false, 1, 1},
        {"a stick's half wish", 0, -0.5f, 0.2f, 0, false, -0.5f, -0.5f},
        {"turns out at 10 a second", 1, 0, 0.05f, 0, false, 0.5f, 0.5f},
        {"back to a smaller wish", 1, 0.5f, 0.5f, 0, false, 0.5f, 0.5f},
        {"across the middle: out, then in", 0.5f, -1, 0.1f, 0, false, -0.2f, -0.2f},
        {"at 18 m/s a full wish is a fifth of lock", 1, 1, 0.01f, 18, false, 0.2f, 1},
        {"the handbrake lifts the speed limit", 1, 1, 0.01f, 32, true, 1, 1},
        {"a wish beyond full lock is full lock", 0, 3, 1, 0, false, 1, 1},
        {"no time, no change", 0.3f, 1, 0, 0, false, 0.3f, 0.3f},
    };
    for (const auto& c : cases)
    {
        SteeringAssist assist;
        assist.update(10, c.from, 0, false); // settle on the starting share
        EXPECT_NEAR(c.position, assist.update(c.dt, c.wish, c.speed, c.handbrake), 1e-3f) << c.what;
        EXPECT_NEAR(c.share, assist.getShare(), 1e-3f) << c.what;
    }
}

TEST(SteeringAssistTest, SwitchedOffTheWishGoesStraightToTheWheels)
{
    SteeringAssist assist;
    assist.setEnabled(false);
    EXPECT_EQ(1.0f, assist.update(0.01f, 1, 40, false));
    EXPECT_EQ(-1.0f, assist.update(0.01f, -1, 40, false));
    EXPECT_EQ(0.3f, assist.motorTarget(0.3f, -0.5f, 0.01f));
}

TEST(SteeringAssistTest, TheMotorIsChasedHarderInShortFramesOnly)
{
    EXPECT_FLOAT_EQ(6.0f, SteeringAssist::gain(0.01f));
    EXPECT_FLOAT_EQ(2.0f, SteeringAssist::gain(0.1f));
    EXPECT_FLOAT_EQ(1.0f, SteeringAssist::gain(0.5f));
    SteeringAssist assist;
    EXPECT_NEAR(0.22f, assist.motorTarget(0.2f, 0.18f, 0.1f), 1e-5f); // 0.18 + 2 x 0.02
    EXPECT_EQ(1.0f, assist.motorTarget(0.5f, 0, 0.01f));              // held at full lock
    EXPECT_NEAR(0.2f, assist.motorTarget(0.2f, 0.2f, 0.01f), 1e-6f);  // on target: the target
}

namespace
{
float heading(RaceCar* car)
{
    const Ogre::Vector3 forward = car->getVehicle()->getOrientation() * Ogre::Vector3::UNIT_Z;
    return std::atan2(forward.x, forward.z);
}

// Drives the test coupe to its top speed, taps Right for tapSeconds, then lets it run for a
// second: the heading change, and the sideways speed at the end (a spin shows as a large one).
struct TapResult
{
    float turn;     // radians
    float sideways; // m/s
    float speed;    // m/s along the ground at the end
};

TapResult tapAtSpeed(bool assisted, float tapSeconds)
{
    FlatRace race;
    race.world->setSteeringAssist(assisted);
    RaceCar* car = race.addCar("Tap");
    race.world->routeCommand(CarCommand("Tap", CarCommand::ThrottleOn));
    race.run(8);
    const float before = heading(car);
    race.world->routeCommand(CarCommand("Tap", CarCommand::RightOn));
    race.run(tapSeconds);
    race.world->routeCommand(CarCommand("Tap", CarCommand::RightOff));
    race.run(1);
    const Ogre::Vector3 velocity = car->getVehicle()->getBody()->getLinearVelocity();
    const Ogre::Vector3 side = car->getVehicle()->getOrientation() * Ogre::Vector3::UNIT_X;
    return {std::fabs(heading(car) - before), std::fabs(velocity.dotProduct(side)),
            Ogre::Vector2(velocity.x, velocity.z).length()};
}
} // namespace

// The raw keys throw the car into a slide at speed; assisted, a tap bends the line and the
// car keeps rolling straight on its wheels.
TEST(SteeringAssistTest, ATapAtSpeedBendsTheLineWithoutASpin)
{
    const TapResult raw = tapAtSpeed(false, 0.4f);
    const TapResult assisted = tapAtSpeed(true, 0.4f);
    std::cout << "[ tap      ] raw: turn " << raw.turn << " rad, sideways " << raw.sideways << " m/s, speed "
              << raw.speed << "; assisted: turn " << assisted.turn << ", sideways " << assisted.sideways
              << ", speed " << assisted.speed << std::endl;
    EXPECT_GT(assisted.turn, 0.03f);
    EXPECT_LT(assisted.turn, 0.5f * raw.turn);
    EXPECT_LT(assisted.sideways, 1.0f);
    EXPECT_GT(assisted.speed, 0.9f * raw.speed);
}
