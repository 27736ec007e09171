#include "HandlingBench.h"

#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/TrackContactListener.h"
#include "driving/Vehicle.h"
#include "driving/physics/PhysicsBody.h"

#include <OgreManualObject.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const float kDt = 0.01f;
const float kHudPerMetre = 5.0f; // the HUD shows 5 x m/s
const float kSkidpadSpeed = 6.0f;

TrackContactListener sListener;

void makeGround(const std::string& name, float half)
{
    if (Ogre::MeshManager::getSingleton().resourceExists(name))
        return;
    Ogre::ManualObject ground(name);
    ground.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    ground.position(-half, 0, -half);
    ground.position(-half, 0, half);
    ground.position(half, 0, half);
    ground.position(half, 0, -half);
    ground.quad(0, 1, 2, 3);
    ground.end();
    ground.convertToMesh(name);
}

float flatSpeed(const RaceCar* car)
{
    const Ogre::Vector3 v = car->getVehicle()->getBody()->getLinearVelocity();
    return Ogre::Vector2(v.x, v.z).length();
}

float massOf(const PhysicsBody* body)
{
    dMass mass;
    dBodyGetMass(body->getBodyID(), &mass);
    return float(mass.mass);
}
} // namespace

HandlingBench::HandlingBench()
{
    Ogre::SceneManager* scene = Ogre::Root::getSingleton().getSceneManager("MySceneManager");
    makeGround("BenchGround.mesh", 2000);
    mWorld = new RaceWorld(scene, &sListener);
    mWorld->loadTrackMesh("BenchGround");
    // The figures are the car's own: the keys go straight to the wheels.
    mWorld->setSteeringAssist(false);
}

HandlingBench::~HandlingBench()
{
    delete mWorld;
}

void HandlingBench::run(float seconds)
{
    for (int frames = int(seconds / kDt + 0.5f); frames > 0; --frames)
        mWorld->update(kDt);
}

HandlingBench::Figures HandlingBench::measure(const std::string& vehicle)
{
    Figures  figures;
    RaceCar* car = mWorld->createCar("Bench", vehicle);
    car->setPosition(Ogre::Vector3(0, 1.0f, -1500));
    run(2);
    figures.mass = massOf(car->getVehicle()->getBody());
    for (size_t i = 0; i < car->getVehicle()->getWheelCount(); ++i)
        figures.mass += massOf(car->getVehicle()->getWheel(i)->getBody());

    // Standing start down the long straight.
    mWorld->routeCommand(CarCommand("Bench", CarCommand::ThrottleOn));
    float clock = 0, fastest = 0;
    for (int frame = 0; frame < 3000; ++frame, clock += kDt)
    {
        run(kDt);
        const float speed = flatSpeed(car);
        if (figures.zeroTo100 == 0 && kHudPerMetre * speed >= 100)
            figures.zeroTo100 = clock + kDt;
        fastest = std::max(fastest, speed);
    }
    figures.topSpeed = kHudPerMetre * fastest;

    // The skidpad: full lock from 6 m/s with the throttle held, so the car circles faster and
    // faster until its tyres let go. The grip is the largest sideways acceleration on the way:
    // speed times the turn rate of the velocity (not of the body, which a spin would inflate),
    // averaged over a third of a second.
    car->stop();
    car->setPosition(Ogre::Vector3(0, 1.0f, 0));
    car->setOrientation(Ogre::Quaternion::IDENTITY);
    run(0.5f);
    for (int frame = 0; frame < 1000 && flatSpeed(car) < kSkidpadSpeed; ++frame)
        run(kDt);
    mWorld->routeCommand(CarCommand("Bench", CarCommand::ThrottleOff));
    mWorld->routeCommand(CarCommand("Bench", CarCommand::RightOn));
    run(0.5f);
    mWorld->routeCommand(CarCommand("Bench", CarCommand::ThrottleOn));
    const int          window = 33;
    std::vector<float> pulls;
    Ogre::Vector3      before = car->getVehicle()->getBody()->getLinearVelocity();
    for (int frame = 0; frame < 600; ++frame)
    {
        run(kDt);
        const Ogre::Vector3 now = car->getVehicle()->getBody()->getLinearVelocity();
        const float         turn =
            std::fabs(std::atan2(before.x * now.z - before.z * now.x, before.x * now.x + before.z * now.z)) /
            kDt;
        pulls.push_back(turn * flatSpeed(car));
        before = now;
        if (pulls.size() >= size_t(window))
        {
            float mean = 0;
            for (size_t i = pulls.size() - window; i < pulls.size(); ++i)
                mean += pulls[i] / window;
            figures.grip = std::max(figures.grip, mean);
        }
    }
    return figures;
}
