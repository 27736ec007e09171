// Handling figures of the generated cars, printed for the record: on a long flat straight,
// top speed and 0 to 100 as the HUD shows them (5 x chassis speed), the nitrous top speed;
// then the bot's laps of every track and the target lap times they suggest.
#include "BotRun.h"
#include "DrivingTestScene.h"
#include "GameContent.h"

#include "config/GameSettings.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/TrackContactListener.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
const float kHudScale = 5.0f; // the HUD shows five times the chassis speed
const float kDt = 0.01f;

float hudSpeed(RaceCar* car)
{
    return kHudScale * car->getVehicle()->getSpeed();
}

// Throttle from rest on the straight: time to 100, top speed, and with nitrous.
void straightLine(const std::string& vehicle, bool withNitrous)
{
    DrivingTestScene::clearScene();
    TrackContactListener listener;
    RaceWorld            world(DrivingTestScene::sceneManager(), &listener);
    world.loadTrackMesh("HandlingStraight");
    RaceCar* car = world.createCar("Tester", vehicle);
    car->setPosition(Ogre::Vector3(0, 0.5f, -4500));
    for (int frame = 0; frame < 200; ++frame)
        world.update(kDt);
    world.routeCommand(CarCommand("Tester", CarCommand::ThrottleOn));
    float clock = 0, toHundred = -1;
    for (int frame = 0; frame < 6000; ++frame, clock += kDt)
    {
        world.update(kDt);
        if (toHundred < 0 && hudSpeed(car) >= 100)
            toHundred = clock;
    }
    const float top = hudSpeed(car);
    std::printf("%-10s 0-100 %5.2f s   top speed %6.1f", vehicle.c_str(), toHundred, top);
    if (withNitrous)
    {
        // A full tank burns for 1 / decrease rate seconds.
        const float tank = 1.0f / GameSettings::instance().nitrousDecreaseRate;
        world.routeCommand(CarCommand("Tester", CarCommand::NitrousOn));
        for (int frame = 0; frame < int(tank / kDt); ++frame)
            world.update(kDt);
        // Nothing but the wheels' target speed limits a car: with nitrous that is five times higher.
        const float ceiling = kHudScale * 5 * 90 * car->getVehicle()->getWheel(2)->getRadius();
        std::printf("   nitrous: %6.1f after a full tank (%.0f s), ceiling %6.1f", hudSpeed(car), tank,
                    ceiling);
    }
    std::printf("\n");
}

struct Laps
{
    float first = -1, second = -1; // seconds; -1 not completed
    int   resets = 0;
};

// Two laps of the bot in the default car from the first start slot.
Laps botLaps(const std::string& key)
{
    DrivingTestScene::clearScene();
    GameContent::loadTrack(key);
    Laps laps;
    {
        TrackContactListener listener;
        RaceWorld            world(DrivingTestScene::sceneManager(), &listener);
        world.loadTrackMesh(key);
        const std::vector<GameContent::StartSlot> slots = GameContent::startSlots(key);
        const std::vector<RoadPoint>              points = GameContent::roadPoints(key);
        Ogre::Vector3                             flareA, flareB;
        if (slots.empty() || !GameContent::startFlares(key, flareA, flareB))
        {
            GameContent::unloadTrack(key);
            return laps;
        }
        RaceCar* car = world.createCar("Bot", "UPG06000");
        car->setPosition(slots[0].position);
        car->setOrientation(slots[0].orientation);
        for (int frame = 0; frame < 100; ++frame)
            world.update(kDt);
        RoadPointTracker tracker;
        tracker.load(0.1f, key, 2, flareA, flareB);
        BotRun run(world, tracker, "Bot", points);
        run.runUntilFinish(900);
        if (run.lapTimes.size() >= 1)
            laps.first = run.lapTimes[0];
        if (run.finishTime > 0)
            laps.second = run.finishTime - run.lapTimes[0];
        laps.resets = run.resets;
    }
    GameContent::unloadTrack(key);
    return laps;
}
} // namespace

int main()
{
    std::string missing;
    if (!GameContent::enter(missing))
    {
        std::fprintf(stderr, "driving_handling_report: %s\n", missing.c_str());
        return 1;
    }
    GameContent::loadCars();
    DrivingTestScene::makeGround("HandlingStraight.mesh", 5000, 0, 10);
    std::printf("Straight line, HUD speed (5 x chassis speed):\n");
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    for (size_t i = 1; i < catalogue.vehicleNames.size(); ++i)
        straightLine(catalogue.vehicleNames[i], catalogue.vehicleNames[i] == "UPG06000");

    std::printf("\nBot laps in UPG06000 (standing first lap, flying second) and suggested targets:\n");
    for (int t = 1; t <= VehicleCatalogue::kTrackCount; ++t)
    {
        const std::string key = catalogue.trackNames[size_t(t)];
        if (!GameContent::trackPresent(key, missing))
        {
            std::printf("%-8s missing: %s\n", key.c_str(), missing.c_str());
            continue;
        }
        const Laps  laps = botLaps(key);
        const float length = GameContent::lapLength(GameContent::roadPoints(key));
        // The bot beats the target by about 10 % over a race from the grid.
        const float mean = laps.second > 0 ? (laps.first + laps.second) / 2 : -1;
        const float target = mean > 0 ? std::ceil(mean * 1.1f) : -1;
        std::printf("%-8s %6.0f m   lap 1 %7.2f s   lap 2 %7.2f s   resets %d   target %4.0f s\n",
                    key.c_str(), length, laps.first, laps.second, laps.resets, target);
    }
    return 0;
}
