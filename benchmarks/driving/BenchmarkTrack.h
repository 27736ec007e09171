/*
 * Sets up one generated track with bot-driven cars on its grid, so that benchmarks measure a
 * realistic scene. The constructor clears the scene, loads cars and track, then builds the world,
 * road points and grid before creating cars and their bots. A caller alternates think() with a
 * step of the public world, because think() only routes commands. largestTrack() picks the track
 * key beforehand, loading and unloading each candidate in the shared scene manager.
 */
#pragma once

#include "BotRun.h"
#include "DrivingTestScene.h"
#include "GameContent.h"

#include "driving/DriverBot.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/StartGrid.h"
#include "driving/TrackContactListener.h"
#include "driving/VehicleCatalogue.h"
#include "driving/physics/PhysicsEntityInformer.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <memory>
#include <string>
#include <vector>

// A generated track with a few bot-driven cars on its start grid, for measuring.
class BenchmarkTrack
{
public:
    // The track whose collision mesh has the most triangles; "" when content is missing.
    static std::string largestTrack(std::string& missing)
    {
        static std::string largest;
        // A found key is kept for the process, so later calls skip both the content check and the
        // scan.
        if (!largest.empty() || !GameContent::enter(missing))
            return largest;
        size_t most = 0;
        for (int t = 1; t <= VehicleCatalogue::kTrackCount; ++t)
        {
            const std::string key = VehicleCatalogue::instance().trackNames[size_t(t)];
            if (!GameContent::trackPresent(key, missing))
                return "";
            GameContent::loadTrack(key);
            Ogre::Entity* mesh = DrivingTestScene::sceneManager()->createEntity(key + ".mesh");
            // Three indices make a triangle: 3000 indices count as 1000. A tie keeps the earlier
            // track, as the comparison below is strict.
            const size_t  triangles = PhysicsEntityInformer(mesh).getIndices().size() / 3;
            GameContent::unloadTrack(key);
            if (triangles > most)
            {
                most = triangles;
                largest = key;
            }
        }
        missing.clear();
        return largest;
    }

    BenchmarkTrack(const std::string& trackKey, int cars) : key(trackKey)
    {
        DrivingTestScene::clearScene();
        GameContent::loadCars();
        GameContent::loadTrack(key);
        world = std::make_unique<RaceWorld>(DrivingTestScene::sceneManager(), &listener);
        world->loadTrackMesh(key);
        points = GameContent::roadPoints(key);
        std::vector<StartGrid::Slot> slots;
        for (const GameContent::StartSlot& slot : GameContent::startSlots(key))
            slots.push_back({slot.position, slot.orientation});
        // A fifth car and more stand in further rows of the grid, as in the game.
        slots = StartGrid::extend(slots, points, size_t(cars));
        const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
        for (int i = 0; i < cars && i < int(slots.size()); ++i)
        {
            const std::string name = "Bench" + std::to_string(i);
            // Entry 0 of the names is skipped: with six names, cars 0 to 4 take entries 1 to 5 and
            // car 5 takes 1 again.
            const size_t      type = 1 + size_t(i) % (catalogue.vehicleNames.size() - 1);
            RaceCar*          car = world->createCar(name, catalogue.vehicleNames[type]);
            car->setPosition(slots[size_t(i)].position);
            car->setOrientation(slots[size_t(i)].orientation);
            bots.emplace_back(name, DriverBot(name, points));
        }
    }
    ~BenchmarkTrack()
    {
        // The world goes while the track is still loaded; left to member destruction, it would go
        // after the unload.
        world.reset();
        GameContent::unloadTrack(key);
    }

    // The bots look and press their keys (not part of the world's step).
    void think(float dt)
    {
        for (auto& bot : bots)
        {
            // A bot's commands are routed before the next bot decides.
            const DriverBot::Decision d = bot.second.drive(dt, *world->getCar(bot.first));
            for (const CarCommand& command : d.commands)
                world->routeCommand(command);
        }
    }

    std::string                                    key;
    // Declared before the world, which is given its address, so it is destroyed after it.
    TrackContactListener                           listener;
    std::unique_ptr<RaceWorld>                     world;
    std::vector<RoadPoint>                         points;
    std::vector<std::pair<std::string, DriverBot>> bots; // car name, its driver
};
