/*
 * Owns the physics world, its stepper, the track's collision geometry and the cars, and passes
 * frame updates, commands and remote states on to them. Grip, steering assistance and the state
 * sender are kept here as well as pushed to the existing cars, so that createCar can give a later
 * car the same settings. A remote state is applied together with the result of a ray test against
 * the track.
 */
#include "driving/RaceWorld.h"

#include "driving/RaceCar.h"
#include "driving/RemoteCarBlend.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "driving/physics/PhysicsEntityInformer.h"
#include "driving/physics/PhysicsStepHandler.h"
#include "driving/physics/PhysicsTriangleMeshGeometry.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreEntity.h>
#include <ode/ode.h>

#include <OgreSceneManager.h>
#include <cmath>

namespace
{
const float kStepSize = 0.01f;     // seconds per physics step
const float kMaxInterval = 0.125f; // longest frame time stepped, seconds
} // namespace

RaceWorld::RaceWorld(Ogre::SceneManager* sceneManager, PhysicsCollisionListener* listener) : mSender(nullptr)
{
    mWorld = std::make_unique<PhysicsWorld>(sceneManager);
    mWorld->setGravity(Ogre::Vector3(0, -9.80665f, 0));
    mWorld->setCFM(0.0001f);
    mWorld->setERP(0.8f);
    mWorld->setAutoSleep(true);
    mWorld->setContactCorrectionVelocity(1.0f);
    mWorld->setCollisionListener(listener);
    mStepper = std::make_unique<PhysicsStepHandler>(mWorld.get(), PhysicsStepHandler::QuickStep, kStepSize,
                                                    kMaxInterval, 1.0f);
}

RaceWorld::~RaceWorld()
{
    if (mWorld->getCollisionListener())
        mWorld->setCollisionListener(nullptr);
    // Teardown runs from the dependents to what they use: the cars and track geometries were built
    // on the world and the stepper was given a raw pointer to it, so the world goes last.
    mCars.clear();
    mTrackGeometries.clear();
    mStepper.reset();
    mWorld.reset();
}

void RaceWorld::loadTrackMesh(const std::string& trackName)
{
    // Never drawn: the visible track comes from the track scene.
    Ogre::Entity*         track = mWorld->getSceneManager()->createEntity("track", trackName + ".mesh");
    PhysicsEntityInformer informer(track);
    mTrackGeometries.emplace_back(informer.createStaticTriangleMesh(mWorld.get()));
    mTrackGeometries.back()->setGrass(informer.trianglesOfMaterial(kGrassMaterialSuffix));
}

// The map keeps ownership and the caller gets a plain pointer. Pointers handed out earlier for a
// car of this name dangle once it is replaced.
RaceCar* RaceWorld::createCar(const std::string& carName, const std::string& vehicleType)
{
    const VehicleConfig& entry = VehicleCatalogue::instance().entry(vehicleType);
    // The old car's scene objects carry the same names: it must go first.
    mCars.erase(carName);
    auto car = std::make_unique<RaceCar>(carName, vehicleType, entry, mWorld.get());
    car->setStateSender(mSender);
    car->getVehicle()->setRoadGrip(mRoadGrip);
    car->getSteeringAssist().setEnabled(mSteeringAssist);
    RaceCar* made = car.get();
    mCars[carName] = std::move(car);
    return made;
}

void RaceWorld::setRoadGrip(float grip)
{
    mRoadGrip = grip;
    for (auto& car : mCars)
        car.second->getVehicle()->setRoadGrip(grip);
}

void RaceWorld::setSteeringAssist(bool on)
{
    mSteeringAssist = on;
    for (auto& car : mCars)
        car.second->getSteeringAssist().setEnabled(on);
}

void RaceWorld::update(float dt)
{
    // Cars go first so that whatever they set on their bodies counts in this frame's steps; the
    // nodes follow once the steps are done.
    for (auto& car : mCars)
        car.second->update(dt);
    mStepper->step(dt);
    mWorld->synchronise();
}

void RaceWorld::routeCommand(const CarCommand& command)
{
    if (RaceCar* car = getCar(command.name()))
        car->enqueueCommand(command);
}

void RaceWorld::routeState(const std::string& carName, const CarPhysicsState& state, float ageSeconds)
{
    RaceCar* car = getCar(carName);
    if (!car)
        return;
    // The way is tested to the extrapolated chassis position, not the reported one: at 20 units/s
    // and an age of 0.1 s the target lies 2 units further on.
    const Ogre::Vector3 target = RemoteCarBlend::extrapolated(state.chassis, ageSeconds).position;
    car->applyRemoteState(state, ageSeconds, clearPath(car->getPosition(), target));
}

bool RaceWorld::clearPath(const Ogre::Vector3& from, const Ogre::Vector3& to) const
{
    const Ogre::Vector3 way = to - from;
    const float         length = way.length();
    // A very short way gives no usable direction and a non-finite length none at all; both return
    // true before a ray is made.
    if (length < 1e-3f || !std::isfinite(length))
        return true;
    const Ogre::Vector3 direction = way / length;
    // The ray is put in no space, so it must be destroyed by hand; the loop leaves by break, not
    // return, to reach dGeomDestroy. Its length ends it at the target, so surfaces beyond do not
    // count.
    const dGeomID       ray = dCreateRay(nullptr, length);
    dGeomRaySet(ray, from.x, from.y, from.z, direction.x, direction.y, direction.z);
    bool clear = true;
    for (const auto& geometry : mTrackGeometries)
    {
        dContactGeom contact;
        if (dCollide(ray, geometry->getGeometryID(), 1, &contact, sizeof contact) > 0)
        {
            clear = false;
            break;
        }
    }
    dGeomDestroy(ray);
    return clear;
}

void RaceWorld::setPaused(bool paused)
{
    mStepper->setPaused(paused);
}

bool RaceWorld::isPaused() const
{
    return mStepper->isPaused();
}

void RaceWorld::setShowDebugGeometry(bool show)
{
    mWorld->setShowDebugGeometries(show);
}

void RaceWorld::setStateSender(CarStateSender* sender)
{
    mSender = sender;
    for (auto& car : mCars)
        car.second->setStateSender(sender);
}

RaceCar* RaceWorld::getCar(const std::string& carName) const
{
    auto found = mCars.find(carName);
    return found == mCars.end() ? nullptr : found->second.get();
}
