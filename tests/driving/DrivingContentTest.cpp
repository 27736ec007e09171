// The generated cars and tracks: every car stands on a start grid and drives off, and the
// bot laps every track. Physics runs headless; the content comes from build/game/Media.
#include "BotRun.h"
#include "DrivingTestScene.h"
#include "GameContent.h"
#include "TrackWorld.h"

#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/StartGrid.h"
#include "driving/TrackContactListener.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "driving/physics/PhysicsBody.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <tuple>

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

    TrackWorld race(key, true);
    RaceCar*   car = race.world->createCar("Grid", vehicle);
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
    // At rest on its springs every wheel sits in the middle of its arch: where the catalogue
    // puts the wheel centres in the body's frame (the garage's display model shows them there).
    const VehicleConfig& config = catalogue.entry(vehicle);
    Vehicle*             v = car->getVehicle();
    const Ogre::Vector3  arches[4] = {{config.width, config.height, config.lengthF},
                                      {-config.width, config.height, config.lengthF},
                                      {config.width, config.height, -config.lengthZ},
                                      {-config.width, config.height, -config.lengthZ}};
    ASSERT_EQ(4u, v->getWheelCount());
    for (size_t i = 0; i < 4; ++i)
    {
        const Ogre::Vector3 at =
            v->getBody()->getOrientation().Inverse() *
                (v->getWheel(i)->getBody()->getPosition() - v->getBody()->getPosition()) -
            v->getOffset();
        std::cout << "[ grid     ] " << vehicle << " wheel " << i << " rests " << (at - arches[i])
                  << " off its arch centre" << std::endl;
        EXPECT_LT((at - arches[i]).length(), 0.01f)
            << vehicle << " wheel " << i << " rests at " << at << ", its arch centre is " << arches[i];
    }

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

// The lamp glass as the race switches it: unlit by day, lit for the night, the tail lamps
// brighter under the brake and back to the night's glow after it; another car of the same
// model keeps its own lamps.
TEST(CarLampsContentTest, LampsLightForTheNightAndTheTailLampsForTheBrake)
{
    REQUIRE_CONTENT();
    TrackWorld race(trackKey(1));
    RaceCar*   car = race.world->createCar("Lamps", "UPG04000");
    RaceCar*   other = race.world->createCar("Other", "UPG04000");
    ASSERT_NE(nullptr, car);
    ASSERT_NE(nullptr, other);
    // The lamp pieces' materials, head lamps first: "<car>/Headlight..." and "<car>/Taillight...".
    auto lamps = [&](const std::string& name)
    {
        Ogre::Entity* lights = DrivingTestScene::sceneManager()->getEntity("UPG04000_Lights" + name);
        std::vector<std::string> head, tail;
        for (size_t i = 0; i < lights->getNumSubEntities(); ++i)
        {
            const std::string m = lights->getSubEntity(i)->getMaterialName();
            (m.find("/Head") != std::string::npos ? head : tail).push_back(m);
        }
        EXPECT_EQ(1u, head.size()) << name;
        EXPECT_EQ(1u, tail.size()) << name;
        return head.empty() || tail.empty() ? std::string() : head[0] + " " + tail[0];
    };
    EXPECT_EQ(2u, car->getLamps().getLampCount());
    EXPECT_EQ("UPG04000/Headlight UPG04000/Taillight", lamps("Lamps"));
    car->getLamps().setLit(true);
    EXPECT_EQ("UPG04000/HeadlightOn UPG04000/TaillightOn", lamps("Lamps"));
    EXPECT_EQ("UPG04000/Headlight UPG04000/Taillight", lamps("Other"));
    const struct
    {
        CarCommand::Code code;
        const char*      expected;
    } steps[] = {{CarCommand::BrakeOn, "UPG04000/HeadlightOn UPG04000/TaillightBrake"},
                 {CarCommand::BrakeOff, "UPG04000/HeadlightOn UPG04000/TaillightOn"}};
    for (const auto& step : steps)
    {
        race.world->routeCommand(CarCommand("Lamps", step.code));
        race.run(0.05f);
        EXPECT_EQ(step.expected, lamps("Lamps"));
    }
    // By day the brake lights the tail lamps too, and letting go puts them out.
    car->getLamps().setLit(false);
    race.world->routeCommand(CarCommand("Lamps", CarCommand::BrakeOn));
    race.run(0.05f);
    EXPECT_EQ("UPG04000/Headlight UPG04000/TaillightBrake", lamps("Lamps"));
    race.world->routeCommand(CarCommand("Lamps", CarCommand::BrakeOff));
    race.run(0.05f);
    EXPECT_EQ("UPG04000/Headlight UPG04000/Taillight", lamps("Lamps"));
}

class ExtendedGridTest : public ::testing::TestWithParam<int>
{
};

// A fifth car's slot, and two more rows, on every track: behind the start line, facing along
// the road, clear of every other slot, and a car set there comes to rest upright on the road.
TEST_P(ExtendedGridTest, SlotsBeyondFourLieOnTheRoadBehindTheLine)
{
    REQUIRE_CONTENT();
    const std::string key = trackKey(GetParam());
    std::string       missing;
    ASSERT_TRUE(GameContent::trackPresent(key, missing)) << missing;
    std::vector<StartGrid::Slot> given;
    for (const GameContent::StartSlot& slot : GameContent::startSlots(key))
        given.push_back({slot.position, slot.orientation});
    ASSERT_EQ(4u, given.size());
    TrackWorld       race(key, true);
    RoadPointTracker tracker;
    ASSERT_TRUE(GameContent::loadTracker(key, tracker));
    const std::vector<StartGrid::Slot> slots = StartGrid::extend(given, tracker.getPoints(), 7);
    ASSERT_EQ(7u, slots.size());

    const RoadPoint&    finish = tracker.getPoints().back();
    const Ogre::Vector3 ahead = given[0].orientation * Ogre::Vector3::UNIT_Z;
    for (size_t k = 4; k < slots.size(); ++k)
    {
        const StartGrid::Slot& slot = slots[k];
        EXPECT_LT((slot.position - finish.position).dotProduct(finish.direction), -30.0f)
            << key << " slot " << k;
        const Ogre::Vector3 facing = slot.orientation * Ogre::Vector3::UNIT_Z;
        EXPECT_GT(facing.dotProduct(ahead), 0.9f) << key << " slot " << k;
        for (size_t other = 0; other < slots.size(); ++other)
        {
            if (other == k)
                continue;
            EXPECT_GT(slot.position.distance(slots[other].position), 5.0f)
                << key << " slots " << k << ", " << other;
        }
        // Same side of the line and the same height over the road as the row ahead.
        EXPECT_NEAR(slots[k - 2].position.y, slot.position.y, 1.5f) << key << " slot " << k;

        const std::string name = "Grid" + std::to_string(k);
        RaceCar*          car = race.world->createCar(name, "UPG06000");
        car->setPosition(slot.position + Ogre::Vector3(0, 0.03f, 0));
        car->setOrientation(slot.orientation);
    }
    race.run(2.0f);
    for (size_t k = 4; k < slots.size(); ++k)
    {
        RaceCar* car = race.world->getCar("Grid" + std::to_string(k));
        EXPECT_GT(uprightness(car), 0.98f) << key << " slot " << k;
        EXPECT_LT(car->getVehicle()->getPosition().distance(slots[k].position), 1.0f)
            << key << " slot " << k << ": the car does not stand where it was set";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, ExtendedGridTest,
                         ::testing::Range(1, VehicleCatalogue::kTrackCount + 1));

namespace
{
// How the bot is asked to drive: the frame times it gets, repeated in turn, and the start slot.
struct BotLapCase
{
    const char*        name;   // for the test's name
    std::vector<float> frames; // seconds per frame
    int                slot;   // start slot of the profile, 0..3
};

// The headless tests' steps; a steady 30 frames a second; and the uneven frames of the race
// under a software renderer, 0.02 to 0.1 s.
const std::vector<float> kSteps = {0.01f};
const std::vector<float> kSteady = {0.033f};
const std::vector<float> kUneven = {0.041f, 0.063f, 0.022f, 0.098f, 0.035f, 0.057f, 0.029f, 0.084f,
                                    0.046f, 0.071f, 0.024f, 0.052f, 0.1f,   0.038f, 0.066f, 0.02f,
                                    0.089f, 0.031f, 0.077f, 0.044f, 0.059f, 0.027f, 0.093f, 0.049f};

std::vector<BotLapCase> botLapCases()
{
    std::vector<BotLapCase> cases;
    for (int slot = 0; slot < 4; ++slot)
    {
        cases.push_back({"Steps", kSteps, slot});
        cases.push_back({"Steady", kSteady, slot});
        cases.push_back({"Uneven", kUneven, slot});
    }
    return cases;
}

void PrintTo(const BotLapCase& how, std::ostream* out)
{
    *out << how.name << " frames from slot " << how.slot;
}
} // namespace

class BotLapTest : public ::testing::TestWithParam<std::tuple<int, BotLapCase>>
{
};

// Started as the race screen starts it: at the slot 3 cm up, frozen for the 5 s countdown,
// the bot at the wheel once the countdown is over and then asked once a frame.
TEST_P(BotLapTest, TheBotCompletesACleanLapAndTheTrackerSaysSo)
{
    REQUIRE_CONTENT();
    const BotLapCase& how = std::get<1>(GetParam());
    const std::string key = trackKey(std::get<0>(GetParam()));
    std::string       missing;
    ASSERT_TRUE(GameContent::trackPresent(key, missing)) << missing;
    const std::vector<GameContent::StartSlot> slots = GameContent::startSlots(key);
    const std::vector<RoadPoint>              points = GameContent::roadPoints(key);
    ASSERT_EQ(4u, slots.size()) << "no start slots for " << key << " in the profile";
    ASSERT_GT(points.size(), 10u);

    TrackWorld       race(key, true);
    RoadPointTracker tracker;
    ASSERT_TRUE(GameContent::loadTracker(key, tracker))
        << "road.scene of " << key << " lacks its start flares";
    RaceCar* car = race.world->createCar("Bot", "UPG06000");
    car->setPosition(slots[size_t(how.slot)].position + Ogre::Vector3(0, 0.03f, 0));
    car->setOrientation(slots[size_t(how.slot)].orientation);
    const float countdown = 5.0f;
    car->enqueueCommand(CarCommand("Bot", CarCommand::Freeze, countdown));

    BotRun run(*race.world, tracker, "Bot", points);
    run.driveFrom = countdown;
    // Bounded: a lap at no less than 8 m/s on average, and never more than ten minutes.
    const float limit = std::min(600.0f, std::max(120.0f, GameContent::lapLength(points) / 8.0f));
    const bool  done = run.runUntilFinish(countdown + limit, how.frames);
    const float lap = done ? run.finishTime - countdown : -1.0f;
    std::cout << "[ lap      ] " << key << " " << how.name << " slot " << how.slot << ": " << lap
              << " s over " << GameContent::lapLength(points) << " m, top " << 5 * run.topSpeed
              << " (HUD), widest " << run.widest << " m off the line at " << run.widestAt << " s, "
              << run.commands << " commands in " << run.frames << " frames, queue " << run.longestQueue
              << ", " << run.resets << " resets" << std::endl;
    RecordProperty("lap_seconds", std::to_string(lap));
    ASSERT_TRUE(done) << "no finish on " << key << " within " << limit << " s; reached "
                      << tracker.progress("Bot") << " of " << tracker.getLapLength();
    EXPECT_EQ((std::vector<int>{2}), run.laps);
    EXPECT_EQ(0, run.resets) << "the bot needed resets on " << key;
    // A car takes one command a frame: anything more would wait in its queue and act late.
    EXPECT_LE(run.longestQueue, 1u) << "the bot's keys queued up on " << key;
    // The narrowest road is 13 m wide: the car keeps its centre over the tarmac, well clear of
    // the barriers beyond the kerbs and verges.
    EXPECT_LT(run.widest, 6.5f) << "the bot left the road on " << key << " at " << run.widestAt << " s";
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, BotLapTest,
                         ::testing::Combine(::testing::Range(1, VehicleCatalogue::kTrackCount + 1),
                                            ::testing::ValuesIn(botLapCases())),
                         [](const ::testing::TestParamInfo<BotLapTest::ParamType>& info)
                         {
                             const BotLapCase& how = std::get<1>(info.param);
                             return "Track" + std::to_string(std::get<0>(info.param)) + how.name + "Slot" +
                                    std::to_string(how.slot);
                         });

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
    TrackWorld       race(key, true);
    RoadPointTracker tracker;
    ASSERT_TRUE(GameContent::loadTracker(key, tracker));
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
