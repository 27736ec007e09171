/*
 * Loads the content before the world that uses it, steps that world in hundredths of a second, and
 * drops it before its track is unloaded.
 */
#include "TrackWorld.h"

#include "DrivingTestScene.h"
#include "GameContent.h"

TrackWorld::TrackWorld(const std::string& trackKey, bool withParticles) : key(trackKey)
{
    if (withParticles)
        GameContent::loadParticles();
    GameContent::loadCars();
    GameContent::loadTrack(key);
    world = std::make_unique<RaceWorld>(DrivingTestScene::sceneManager(), &listener);
    world->loadTrackMesh(key);
}

TrackWorld::~TrackWorld()
{
    world.reset();
    GameContent::unloadTrack(key);
}

void TrackWorld::run(float seconds)
{
    // Adding 0.5 rounds to the nearest frame: 0.4 s gives 40.
    for (int frames = int(seconds * 100 + 0.5f); frames > 0; --frames)
        world->update(0.01f);
}
