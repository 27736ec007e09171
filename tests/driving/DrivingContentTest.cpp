// The generated cars and tracks: every car stands on a start grid and drives off, and the
// bot laps every track. Physics runs headless; the content comes from build/game/Media.
#include "BotRun.h"
#include "DrivingTestScene.h"
#include "GameContent.h"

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
#include <iostream>

namespace
{
const int kCarCount = 8;

// Fails the test with the reason when the content it needs has not been generated.
#define REQUIRE_CONTENT()                                                                                    \
    do                                                                                                       \
    {                                                                                                        \
        std::string missing;                                                                                 \
        ASSERT_TRUE(GameContent::enter(missing)) << missing;                                                 \
    } while (false)

std::string trackKey(int track)
{
    return VehicleCatalogue::instance().trackNames.at(size_t(track));
}

// A race world on a loaded track; unloads the track when done.
struct TrackRace
{
    explicit TrackRace(const std::string& trackKey) : key(trackKey)
    {
        GameContent::loadParticles();
        GameContent::loadCars();
        GameContent::loadTrack(key);
        world = std::make_unique<RaceWorld>(DrivingTestScene::sceneManager(), &listener);
        world->loadTrackMesh(key);
    }
    ~TrackRace()
    {
        world.reset();
        GameContent::unloadTrack(key);
    }

    void run(float seconds)
    {
        for (int frames = int(seconds * 100 + 0.5f); frames > 0; --frames)
            world->update(0.01f);
    }

    std::string                key;
    TrackContactListener       listener;
    std::unique_ptr<RaceWorld> world;
};

float heightOf(RaceCar* car)
{
    return car->getVehicle()->getBody()->getPosition().y;
}

float uprightness(RaceCar* car)
{
    return (car->getVehicle()->getOrientation() * Ogre::Vector3::UNIT_Y).y;
}
} // namespace

TEST(DrivingContentTest, TheCatalogueHoldsEightCarsWithWheelsAndTheDefaultCar)
{
    REQUIRE_CONTENT();
    VehicleCatalogue::destroyInstance();
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    EXPECT_EQ(size_t(kCarCount + 1), catalogue.vehicleNames.size());
    EXPECT_EQ(1u, catalogue.entries.count("UPG06000"));
    for (const auto& entry : catalogue.entries)
        EXPECT_NE("", entry.second->wheelBase()) << entry.first;
}

class CarOnGridTest : public ::testing::TestWithParam<int>
{
};

// Car n stands on the grid of track n (so eight of the ten grids are tried), on slot 0.
TEST_P(CarOnGridTest, SettlesOnTheStartGridAndDrivesOffUnderThrottle)
{
    REQUIRE_CONTENT();
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    ASSERT_LT(size_t(GetParam()), catalogue.vehicleNames.size()) << "the catalogue has no car " << GetParam();
    const std::string vehicle = catalogue.vehicleNames[size_t(GetParam())];
    const std::string key = trackKey(GetParam());
    std::string       missing;
    ASSERT_TRUE(GameContent::trackPresent(key, missing)) << missing;
    const std::vector<GameContent::StartSlot> slots = GameContent::startSlots(key);
    ASSERT_EQ(4u, slots.size()) << "no start slots for " << key << " in the profile";

    TrackRace race(key);
    RaceCar*  car = race.world->createCar("Grid", vehicle);
    // The game's "ExhaustFire" script gives every tail pipe its flame.
    EXPECT_EQ(catalogue.entry(vehicle).exhaustPoints.size(), car->getExhaustFireCount());
    EXPECT_GT(car->getExhaustFireCount(), 0u);
    car->setPosition(slots[0].position);
    car->setOrientation(slots[0].orientation);
    // Over the first second it may drop onto its springs but neither sink nor jump.
    float low = heightOf(car), high = heightOf(car);
    for (int frame = 0; frame < 100; ++frame)
    {
        race.world->update(0.01f);
        low = std::min(low, heightOf(car));
        high = std::max(high, heightOf(car));
    }
    EXPECT_LT(high - slots[0].position.y, 0.15f) << vehicle << " jumps on " << key;
    EXPECT_GT(low - slots[0].position.y, -0.6f) << vehicle << " sinks on " << key;
    // From the first second on it only rocks on its springs around where it comes to rest.
    std::vector<Ogre::Vector3> track;
    for (int frame = 0; frame < 200; ++frame)
    {
        race.world->update(0.01f);
        track.push_back(car->getVehicle()->getPosition());
    }
    const Ogre::Vector3 settled = track.back();
    float               bounce = 0, drift = 0;
    for (const Ogre::Vector3& at : track)
    {
        bounce = std::max(bounce, std::fabs(at.y - settled.y));
        drift = std::max(drift, Ogre::Vector2(at.x - settled.x, at.z - settled.z).length());
    }
    const float drop = slots[0].position.y - (settled.y - car->getVehicle()->getOffset().y);
    std::cout << "[ grid     ] " << vehicle << " on " << key << ": comes to rest " << drop
              << " below its slot, bounce after 1 s " << bounce << ", drift " << drift << std::endl;
    // The suspension is soft and lightly damped: after a drop onto the grid the body rocks a
    // few centimetres for a second more, which the eye takes for settling; more is a fault.
    EXPECT_LT(bounce, 0.08f) << vehicle << " still bouncing on " << key;
    EXPECT_LT(drift, 0.05f) << vehicle << " rolls away on " << key;
    EXPECT_GT(uprightness(car), 0.98f) << vehicle << " not upright on " << key;

    const Ogre::Vector3 forward = slots[0].orientation * Ogre::Vector3::UNIT_Z;
    race.world->routeCommand(CarCommand("Grid", CarCommand::ThrottleOn));
    race.run(3.0f);
    EXPECT_GT((car->getVehicle()->getPosition() - settled).dotProduct(forward), 15.0f)
        << vehicle << " on " << key;
    EXPECT_GT(uprightness(car), 0.95f);
    car->startExhaust();
    race.run(0.5f);
    car->stopExhaust();
    EXPECT_FALSE(car->isExhaustBurning());
}

INSTANTIATE_TEST_SUITE_P(EveryCar, CarOnGridTest, ::testing::Range(1, kCarCount + 1));

class BotLapTest : public ::testing::TestWithParam<int>
{
};

TEST_P(BotLapTest, TheBotCompletesALapAndTheTrackerSaysSo)
{
    REQUIRE_CONTENT();
    const std::string key = trackKey(GetParam());
    std::string       missing;
    ASSERT_TRUE(GameContent::trackPresent(key, missing)) << missing;
    const std::vector<GameContent::StartSlot> slots = GameContent::startSlots(key);
    const std::vector<RoadPoint>              points = GameContent::roadPoints(key);
    ASSERT_EQ(4u, slots.size()) << "no start slots for " << key << " in the profile";
    ASSERT_GT(points.size(), 10u);

    TrackRace     race(key);
    Ogre::Vector3 flareA, flareB;
    ASSERT_TRUE(GameContent::startFlares(key, flareA, flareB))
        << "road.scene of " << key << " lacks its start flares";
    RaceCar* car = race.world->createCar("Bot", "UPG06000");
    car->setPosition(slots[0].position);
    car->setOrientation(slots[0].orientation);
    race.run(1.0f);

    RoadPointTracker tracker;
    tracker.load(0.1f, key, 1, flareA, flareB);
    BotRun run(*race.world, tracker, "Bot", points);
    // Bounded: a lap at no less than 8 m/s on average, and never more than ten minutes.
    const float limit = std::min(600.0f, std::max(120.0f, GameContent::lapLength(points) / 8.0f));
    const bool  done = run.runUntilFinish(limit);
    std::cout << "[ lap      ] " << key << " " << (done ? run.finishTime : -1.0f) << " s over "
              << GameContent::lapLength(points) << " m, top " << 5 * run.topSpeed << " (HUD), " << run.resets
              << " resets" << std::endl;
    RecordProperty("lap_seconds", std::to_string(run.finishTime));
    ASSERT_TRUE(done) << "no finish on " << key << " within " << limit << " s; reached "
                      << tracker.progress("Bot") << " of " << tracker.getLapLength();
    EXPECT_EQ((std::vector<int>{2}), run.laps);
    EXPECT_EQ(0, run.resets) << "the bot needed resets on " << key;
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, BotLapTest, ::testing::Range(1, VehicleCatalogue::kTrackCount + 1));

// Four bots from the four grid slots: a race start with cars side by side, all to the line.
TEST(DrivingContentTest, FourBotsFromTheGridAllFinishALap)
{
    REQUIRE_CONTENT();
    const std::string key = trackKey(1);
    std::string       missing;
    ASSERT_TRUE(GameContent::trackPresent(key, missing)) << missing;
    const std::vector<GameContent::StartSlot> slots = GameContent::startSlots(key);
    const std::vector<RoadPoint>              points = GameContent::roadPoints(key);
    ASSERT_EQ(4u, slots.size());
    TrackRace     race(key);
    Ogre::Vector3 flareA, flareB;
    ASSERT_TRUE(GameContent::startFlares(key, flareA, flareB));
    RoadPointTracker tracker;
    tracker.load(0.1f, key, 1, flareA, flareB);
    const VehicleCatalogue&              catalogue = VehicleCatalogue::instance();
    std::vector<std::unique_ptr<BotRun>> runs;
    for (size_t i = 0; i < 4; ++i)
    {
        const std::string name = "Bot" + std::to_string(i);
        RaceCar*          car = race.world->createCar(name, catalogue.vehicleNames.at(1 + 2 * i));
        car->setPosition(slots[i].position);
        car->setOrientation(slots[i].orientation);
    }
    race.run(1.0f);
    for (size_t i = 0; i < 4; ++i)
        runs.push_back(std::make_unique<BotRun>(*race.world, tracker, "Bot" + std::to_string(i), points));
    // One world and one tracker for all: step the bots, then the world and tracker once.
    float clock = 0;
    auto  allDone = [&]
    { return std::all_of(runs.begin(), runs.end(), [](const auto& run) { return run->finishTime >= 0; }); };
    for (int frame = 0; frame < 30000 && !allDone(); ++frame, clock += 0.01f)
    {
        for (auto& run : runs)
            run->think(0.01f);
        race.world->update(0.01f);
        tracker.update(0.01f);
        for (auto& run : runs)
            run->clock = clock;
    }
    for (auto& run : runs)
    {
        EXPECT_GE(run->finishTime, 0) << "a bot did not finish on " << key;
        std::cout << "[ race     ] finish " << run->finishTime << " s, " << run->resets << " resets"
                  << std::endl;
    }
}
