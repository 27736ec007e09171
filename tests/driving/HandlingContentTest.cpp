// How the generated cars drive on the generated tracks: off the road and against a barrier.
#include "BotRun.h"
#include "DrivingTestScene.h"
#include "GameContent.h"
#include "TrackWorld.h"

#include "driving/HandlingFigures.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/TrackContactListener.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "driving/physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace
{
const float kHudPerMetre = 5.0f; // the HUD shows 5 x m/s as km/h

// Where a car stands across the road: metres to the left of road point `point`'s centre line.
struct Across
{
    Ogre::Vector3 left;    // unit, the road's left
    Ogre::Vector3 forward; // unit, along the road
    Ogre::Vector3 centre;  // the point
};

Across across(const RoadPoint& point)
{
    return {point.orientation * Ogre::Vector3::UNIT_X, point.orientation * Ogre::Vector3::UNIT_Z,
            point.position};
}

float flatSpeed(RaceCar* car)
{
    const Ogre::Vector3 v = car->getVehicle()->getBody()->getLinearVelocity();
    return Ogre::Vector2(v.x, v.z).length();
}
} // namespace

// Track 1: road 8 m either side of the centre, a 1.2 m kerb, 5 m of grass, then the barrier.
// Road point 3 lies 30 m after the start line, with some 300 m of straight ahead.
const float  kGrassMiddle = 8.0f + 1.2f + 2.5f;
const float  kBarrierFace = 8.0f + 1.2f + 5.0f;
const size_t kStraight = 3;

class EveryCarTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        std::string missing;
        ASSERT_TRUE(GameContent::enter(missing)) << missing;
        const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
        ASSERT_LT(size_t(GetParam()), catalogue.vehicleNames.size()) << "no car " << GetParam();
        vehicle = catalogue.vehicleNames[size_t(GetParam())];
        key = catalogue.trackNames.at(1);
        ASSERT_TRUE(GameContent::trackPresent(key, missing)) << missing;
        points = GameContent::roadPoints(key);
        ASSERT_GT(points.size(), kStraight);
        road = across(points[kStraight]);
        race = std::make_unique<TrackWorld>(key);
    }

    // A car standing left of the straight's centre line, turned by yaw degrees toward the
    // left, settled for half a second.
    RaceCar* place(float left, float yawDegrees = 0)
    {
        RaceCar* car = race->world->createCar("Car", vehicle);
        car->setPosition(road.centre + road.left * left + Ogre::Vector3(0, 0.3f, 0));
        car->setOrientation(Ogre::Quaternion(Ogre::Degree(yawDegrees), Ogre::Vector3::UNIT_Y) *
                            points[kStraight].orientation);
        race->run(0.5f);
        return car;
    }
    void  press(int code) { race->world->routeCommand(CarCommand("Car", code)); }
    float leftOf(RaceCar* car) const
    {
        return (car->getVehicle()->getPosition() - road.centre).dotProduct(road.left);
    }
    float along(RaceCar* car) const
    {
        return (car->getVehicle()->getPosition() - road.centre).dotProduct(road.forward);
    }

    std::string                 vehicle, key;
    std::vector<RoadPoint>      points;
    Across                      road;
    std::unique_ptr<TrackWorld> race;
};

// Off the line and up to the car's own top speed: the driven wheels' top spin times their
// radius, within 3 %.
TEST_P(EveryCarTest, DrivesOffAndReachesItsTopSpeed)
{
    RaceCar*    car = place(0);
    const float top = car->getBaseRevLimit() * car->getVehicle()->getWheel(2)->getRadius();
    press(CarCommand::ThrottleOn);
    race->run(2);
    EXPECT_GT(along(car), 4.0f) << vehicle << " does not drive off";
    float fastest = 0;
    for (int i = 0; i < 80; ++i)
    {
        race->run(0.1f);
        fastest = std::max(fastest, flatSpeed(car));
    }
    std::cout << "[ top      ] " << vehicle << ": " << kHudPerMetre * fastest << " (HUD), expected "
              << kHudPerMetre * top << std::endl;
    EXPECT_NEAR(top, fastest, 0.03f * top) << vehicle;
    EXPECT_LT(std::fabs(leftOf(car)), 4.0f) << vehicle << " wanders off the straight";
}

// On the grass verge the car is held well below its road speed yet makes 60 on the HUD, and
// a steer takes it back onto the tarmac on its own throttle.
TEST_P(EveryCarTest, EscapesTheGrassOnItsOwnThrottle)
{
    RaceCar* car = place(kGrassMiddle);
    press(CarCommand::ThrottleOn);
    float grass = 0;
    for (int i = 0; i < 70; ++i)
    {
        race->run(0.1f);
        grass = std::max(grass, car->getGrassShare());
    }
    const float top = car->getBaseRevLimit() * car->getVehicle()->getWheel(2)->getRadius();
    const float onGrass = flatSpeed(car);
    std::cout << "[ grass    ] " << vehicle << ": " << kHudPerMetre * onGrass
              << " (HUD) after 7 s on the grass" << std::endl;
    EXPECT_GE(grass, 0.5f) << vehicle << " never felt the grass";
    EXPECT_GE(kHudPerMetre * onGrass, 60.0f) << vehicle;
    EXPECT_LT(onGrass, 0.75f * top) << vehicle << " is not slowed by the grass";
    // Steer toward the road until the car is over the tarmac, then straighten up.
    press(CarCommand::RightOn);
    float steered = 0;
    for (; steered < 3 && leftOf(car) > 8.0f; steered += 0.05f)
        race->run(0.05f);
    press(CarCommand::RightOff);
    std::cout << "[ grass    ] " << vehicle << ": over the road after " << steered << " s of steering at "
              << kHudPerMetre * flatSpeed(car) << " (HUD)" << std::endl;
    EXPECT_LT(leftOf(car), 8.0f) << vehicle << " did not get back onto the road";
    EXPECT_GT(flatSpeed(car), 0.9f * onGrass) << vehicle;
}

// Into the barrier at 25 degrees under full throttle: the car slides along it instead of
// sticking, and a steer away takes it off the barrier.
TEST_P(EveryCarTest, SlidesAlongABarrierAndDrivesAway)
{
    RaceCar* car = place(kBarrierFace - 3.0f, 25);
    press(CarCommand::ThrottleOn);
    race->run(1.5f);
    const float from = along(car);
    race->run(3);
    const float slid = along(car) - from;
    std::cout << "[ barrier  ] " << vehicle << ": slid " << slid << " m in 3 s, "
              << kHudPerMetre * flatSpeed(car) << " (HUD), " << kBarrierFace - leftOf(car)
              << " m from the barrier face" << std::endl;
    EXPECT_GT(slid, 15.0f) << vehicle << " sticks to the barrier";
    EXPECT_GT(kHudPerMetre * flatSpeed(car), 40.0f) << vehicle;
    press(CarCommand::RightOn);
    race->run(0.5f);
    press(CarCommand::RightOff);
    race->run(1.5f);
    EXPECT_LT(leftOf(car), kBarrierFace - 4.0f) << vehicle << " did not get away from the barrier";
    EXPECT_GT(kHudPerMetre * flatSpeed(car), 40.0f) << vehicle;
}

INSTANTIATE_TEST_SUITE_P(EveryCar, EveryCarTest, ::testing::Range(1, 9));

namespace
{
// One bot lap from the player's start slot, standing start: seconds, or -1 without a finish.
float botLap(const std::string& key, const std::string& vehicle, int& resets)
{
    TrackWorld                                race(key);
    const std::vector<GameContent::StartSlot> slots = GameContent::startSlots(key);
    const std::vector<RoadPoint>              points = GameContent::roadPoints(key);
    RoadPointTracker                          tracker;
    if (slots.empty() || !GameContent::loadTracker(key, tracker))
        return -1;
    RaceCar* car = race.world->createCar("Bot", vehicle);
    car->setPosition(slots[0].position + Ogre::Vector3(0, 0.03f, 0));
    car->setOrientation(slots[0].orientation);
    BotRun     run(*race.world, tracker, "Bot", points);
    const bool done = run.runUntilFinish(std::max(120.0f, GameContent::lapLength(points) / 8.0f));
    resets = run.resets;
    return done ? run.finishTime : -1.0f;
}
} // namespace

// The bot laps every track in every car. No car is best everywhere: over the ten tracks
// each car's laps come within a few percent of the field's, and every car is fastest or
// second fastest somewhere. Prints the table.
TEST(HandlingBalanceTest, EveryCarIsFastOnSomeTrackAndNoneIsBestEverywhere)
{
    std::string missing;
    ASSERT_TRUE(GameContent::enter(missing)) << missing;
    const VehicleCatalogue&  catalogue = VehicleCatalogue::instance();
    std::vector<std::string> cars(catalogue.vehicleNames.begin() + 1, catalogue.vehicleNames.end());
    ASSERT_EQ(8u, cars.size());
    const size_t                    tracks = VehicleCatalogue::kTrackCount;
    std::vector<std::vector<float>> laps(cars.size(), std::vector<float>(tracks, -1));
    for (size_t t = 0; t < tracks; ++t)
    {
        const std::string key = catalogue.trackNames.at(t + 1);
        ASSERT_TRUE(GameContent::trackPresent(key, missing)) << missing;
        for (size_t c = 0; c < cars.size(); ++c)
        {
            int resets = 0;
            laps[c][t] = botLap(key, cars[c], resets);
            EXPECT_GT(laps[c][t], 0) << cars[c] << " did not finish " << key;
            EXPECT_EQ(0, resets) << cars[c] << " needed resets on " << key;
        }
    }
    // Each lap against the track's average lap; per car the mean of those shares.
    std::vector<float> share(cars.size(), 0);
    std::vector<int>   podiums(cars.size(), 0), wins(cars.size(), 0);
    std::printf("[ balance  ] %-9s", "car");
    for (size_t t = 0; t < tracks; ++t)
        std::printf(" %7s", catalogue.trackNames[t + 1].c_str());
    std::printf("   share\n");
    for (size_t t = 0; t < tracks; ++t)
    {
        float average = 0;
        for (size_t c = 0; c < cars.size(); ++c)
            average += laps[c][t] / float(cars.size());
        std::vector<size_t> order(cars.size());
        for (size_t c = 0; c < cars.size(); ++c)
            order[c] = c;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return laps[a][t] < laps[b][t]; });
        ++wins[order[0]];
        ++podiums[order[0]];
        ++podiums[order[1]];
        for (size_t c = 0; c < cars.size(); ++c)
            share[c] += laps[c][t] / average / float(tracks);
    }
    for (size_t c = 0; c < cars.size(); ++c)
    {
        std::printf("[ balance  ] %-9s", cars[c].c_str());
        for (size_t t = 0; t < tracks; ++t)
            std::printf(" %7.1f", laps[c][t]);
        std::printf("   %5.3f  first or second %d, first %d\n", share[c], podiums[c], wins[c]);
    }
    for (size_t c = 0; c < cars.size(); ++c)
    {
        EXPECT_NEAR(1.0f, share[c], 0.03f) << cars[c] << " is off the field's pace";
        EXPECT_GE(podiums[c], 1) << cars[c] << " is never among the two fastest";
        EXPECT_LT(wins[c], int(tracks)) << cars[c] << " is fastest everywhere";
    }
}

// The figures the build measured for the garage: one line per car of the catalogue, its top
// speed the rev limit times its wheel radius, and bars that set the cars apart (no car has
// every bar full).
TEST(HandlingFiguresContentTest, TheBenchmarkMeasuredEveryCar)
{
    std::string missing;
    ASSERT_TRUE(GameContent::enter(missing)) << missing;
    const HandlingFigures   figures(GameContent::mediaDirectory() + "/" + HandlingFigures::kFileName);
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    ASSERT_EQ(catalogue.vehicleNames.size() - 1, figures.cars().size());
    TrackWorld race(catalogue.trackNames.at(1));
    for (const std::string& name : catalogue.vehicleNames)
    {
        if (name.empty())
            continue;
        const HandlingFigures::Car* car = figures.find(name);
        ASSERT_NE(nullptr, car) << name;
        RaceCar*    raced = race.world->createCar(name, name);
        const float top = raced->getBaseRevLimit() * raced->getVehicle()->getWheel(2)->getRadius();
        EXPECT_NEAR(kHudPerMetre * top, car->topSpeed, 0.5f) << name;
        EXPECT_GT(car->zeroTo100, 2.0f) << name;
        EXPECT_LT(car->zeroTo100, 8.0f) << name;
        EXPECT_GT(car->grip, 5.0f) << name;
        const HandlingFigures::Bars bars = figures.bars(name);
        EXPECT_LT(bars.speed + bars.acceleration + bars.grip + (1.2f - bars.weight), 3.9f)
            << name << " is best at everything";
        std::cout << "[ figures  ] " << name << ": top " << car->topSpeed << " (HUD), 0-100 "
                  << car->zeroTo100 << " s, grip " << car->grip << " m/s^2, mass " << car->mass << std::endl;
    }
}
