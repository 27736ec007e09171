#pragma once

#include "DrivingTestScene.h"

#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/TrackContactListener.h"

#include <memory>

// A race world on a flat square of ground 2 km wide, with the test data's catalogue.
class FlatRace
{
public:
    FlatRace()
    {
        DrivingTestScene::enterTestData();
        DrivingTestScene::clearScene();
        DrivingTestScene::makeTestCarMeshes();
        DrivingTestScene::makeGround("FlatTrack.mesh", 1000, 0);
        world = std::make_unique<RaceWorld>(DrivingTestScene::sceneManager(), &listener);
        world->loadTrackMesh("FlatTrack");
    }

    // A TestCoupe put down at its resting height at (x, z), settled for two seconds.
    RaceCar* addCar(const std::string& name, float x = 0, float z = 0, bool settle = true)
    {
        RaceCar* car = world->createCar(name, "TestCoupe");
        car->setPosition(Ogre::Vector3(x, 0.22f, z));
        if (settle)
            run(2.0f);
        return car;
    }

    void run(float seconds, float dt = 0.01f)
    {
        for (int frames = int(seconds / dt + 0.5f); frames > 0; --frames)
            world->update(dt);
    }

    TrackContactListener       listener;
    std::unique_ptr<RaceWorld> world;
};
