// The bots' pace at each difficulty on every track, printed for the record: the laps of a bot
// in the default car from the player's start slot (standing first lap, flying second), beside
// the track's target lap time, the time a player must beat to win a time trial.
#include "BotRun.h"
#include "DrivingTestScene.h"
#include "GameContent.h"

#include "driving/BotDifficulty.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/TrackContactListener.h"
#include "driving/VehicleCatalogue.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
const float kDt = 0.01f;

struct Laps
{
    float first = -1, second = -1; // seconds; -1 not completed
    int   resets = 0;
};

Laps paceLaps(const std::string& key, float pace, float grip)
{
    Laps laps;
    DrivingTestScene::clearScene();
    TrackContactListener listener;
    RaceWorld            world(DrivingTestScene::sceneManager(), &listener);
    world.loadTrackMesh(key);
    const std::vector<GameContent::StartSlot> slots = GameContent::startSlots(key);
    Ogre::Vector3                             flareA, flareB;
    if (slots.size() < 2 || !GameContent::startFlares(key, flareA, flareB))
        return laps;
    RaceCar* car = world.createCar("Bot", "UPG06000");
    car->setPosition(slots[1].position + Ogre::Vector3(0, 0.03f, 0));
    car->setOrientation(slots[1].orientation);
    for (int frame = 0; frame < 100; ++frame)
        world.update(kDt);
    RoadPointTracker tracker;
    tracker.load(0.1f, key, 2, flareA, flareB);
    BotRun run(world, tracker, "Bot", GameContent::roadPoints(key));
    run.driver().setPace(pace);
    run.driver().setGrip(grip);
    run.runUntilFinish(900);
    if (!run.lapTimes.empty())
        laps.first = run.lapTimes[0];
    if (run.finishTime > 0)
        laps.second = run.finishTime - run.lapTimes[0];
    laps.resets = run.resets;
    return laps;
}
} // namespace

int main(int argc, char** argv)
{
    // An optional grip share (rain) for every bot; an optional track number limits the table.
    const float grip = argc > 1 ? float(std::atof(argv[1])) : 1.0f;
    const int   only = argc > 2 ? std::atoi(argv[2]) : 0;
    std::string missing;
    if (!GameContent::enter(missing))
    {
        std::fprintf(stderr, "driving_pace_report: %s\n", missing.c_str());
        return 1;
    }
    GameContent::loadCars();
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    const struct
    {
        const char* name;
        float       pace;
    } levels[] = {{"Easy", BotDifficulty::kEasy},
                  {"Medium", BotDifficulty::kMedium},
                  {"Difficult", BotDifficulty::kDifficult}};
    std::printf("Bot laps in UPG06000 from slot 1, grip %.2f: lap 1 (standing) / lap 2 (flying), seconds\n",
                grip);
    std::printf("%-8s %7s | %-21s | %-21s | %-21s\n", "track", "target", "Easy", "Medium", "Difficult");
    for (int t = 1; t <= VehicleCatalogue::kTrackCount; ++t)
    {
        if (only > 0 && t != only)
            continue;
        const std::string key = catalogue.trackNames[size_t(t)];
        if (!GameContent::trackPresent(key, missing))
        {
            std::printf("%-8s missing: %s\n", key.c_str(), missing.c_str());
            continue;
        }
        GameContent::loadTrack(key);
        std::printf("%-8s %7.1f", key.c_str(), GameContent::targetLapTime(key));
        for (const auto& level : levels)
        {
            const Laps laps = paceLaps(key, level.pace, grip);
            std::printf(" | %6.1f / %6.1f r%-3d", laps.first, laps.second, laps.resets);
            std::fflush(stdout);
        }
        std::printf("\n");
        GameContent::unloadTrack(key);
    }
    return 0;
}
