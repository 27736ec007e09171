/*
 * Turns the state of the race into sound once a frame: the camera places the listener, each car in
 * the world gives one set of sound inputs, and the countdown and the finish trigger single sounds.
 * The last countdown picture and the last finished flag are kept between frames, so those sounds
 * play on a change and not on every frame. With an inactive soundscape the update does nothing.
 */
#include "race/RaceSoundFeed.h"

#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"
#include "driving/physics/PhysicsBody.h"
#include "race/RaceHud.h"

#include <OgreCamera.h>
#include <OgreLogManager.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
const float kFreeRev = 0.7f; // engine speed of a held throttle while the car may not move
} // namespace

// The distance between the two start points is taken as the road's width: points 12 apart give a
// half width of 6.
RaceSoundFeed::RaceSoundFeed(const Ogre::Vector3& startA, const Ogre::Vector3& startB)
    : mRoadHalfWidth(0.5f * startA.distance(startB))
{
}

RaceSoundFeed::RaceSoundFeed(const Ogre::Vector3& startA, const Ogre::Vector3& startB, SoundBank* bank,
                             float volume)
    : mSoundscape(bank, volume), mRoadHalfWidth(0.5f * startA.distance(startB))
{
}

void RaceSoundFeed::update(float dt, const RaceWorld& world, const Ogre::Camera& camera, const RaceHud* hud,
                           bool finished)
{
    if (!mSoundscape.active())
        return;
    // Built on the first update that finds road points, then kept; until then no car counts as on
    // grass.
    if (!mRoad && !RoadPointTracker::instance().getPoints().empty())
        mRoad = std::make_unique<RoadEdgeProbe>(RoadPointTracker::instance().getPoints(), mRoadHalfWidth);
    mSoundscape.setListener(camera.getDerivedPosition(), camera.getDerivedOrientation(), dt);
    for (const auto& named : world.getCars())
        mSoundscape.updateCar(named.first, named.second->getVehicleType(), inputOf(*named.second), dt);
    mSoundscape.endFrame();
    updateCountdown(hud);
    if (finished && !mFinished)
        mSoundscape.playFinish();
    mFinished = finished;
}

void RaceSoundFeed::updateCountdown(const RaceHud* hud)
{
    if (!hud)
        return;
    const std::string& picture = hud->countdown().picture();
    if (picture == mCountdown)
        return;
    // Stored even when the name makes no sound, so a picture that returns after another one is
    // heard again.
    mCountdown = picture;
    // "StartGame3.png", 2 and 1 beep; "StartGame0.png" is the start.
    if (picture.size() > 9 && picture.compare(0, 9, "StartGame") == 0)
    {
        // The size test above guarantees that index 9 exists.
        mSoundscape.playCountdown(picture[9] == '0');
        // "Countdown beep: 2 at <wall clock, ms>": a slow machine stretches the countdown, and a
        // recording of the sound can be held against the moments the game played it.
        const auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
            log->logMessage(std::string("Countdown beep: ") + picture[9] + " at " + std::to_string(wallMs));
    }
}

// Derives one car's sound inputs from its controls and from the physics bodies of the car and its
// driven wheels.
CarSoundInput RaceSoundFeed::inputOf(const RaceCar& car)
{
    const Vehicle&         vehicle = *car.getVehicle();
    const Ogre::Quaternion turn = vehicle.getOrientation();
    const Ogre::Vector3    axle = turn * Ogre::Vector3::UNIT_X;
    const Ogre::Vector3    forward = turn * Ogre::Vector3::UNIT_Z;
    CarSoundInput          in;
    in.position = car.getPosition();
    in.velocity = vehicle.getBody()->getLinearVelocity();
    in.throttle = car.isThrottleHeld() || car.isReverseHeld() ? 1.0f : 0.0f;
    in.reverse = car.isReverseHeld();
    in.nitrous = car.isNitrousOn();

    // The engine turns with the driven wheels; they slide where their rim outruns the ground.
    float spin = 0.0f, radius = 0.0f;
    int   driven = 0;
    for (size_t i = 0; i < vehicle.getWheelCount(); ++i)
    {
        const Vehicle::Wheel* wheel = vehicle.getWheel(i);
        if (wheel->getPowerFactor() <= 0.0f)
            continue;
        // The projection keeps only the turning about the car's sideways axis, and the absolute
        // value makes rolling backwards count like rolling forwards.
        spin += std::fabs(wheel->getBody()->getAngularVelocity().dotProduct(axle));
        radius += wheel->getRadius();
        ++driven;
    }
    // Without a driven wheel both values stay 0, and the slip below is the sideways speed alone.
    if (driven > 0)
    {
        spin /= driven;
        radius /= driven;
    }
    // The lower bound of 1 keeps the division valid for a zero rev limit; a spin of 60 against a
    // limit of 120 gives a drive of 0.5.
    const float base = std::max(1.0f, std::fabs(car.getBaseRevLimit()));
    in.drive = spin / base;
    if (car.isFrozen() && in.throttle > 0.0f)
        in.drive = std::max(in.drive, kFreeRev);
    const float ahead = std::fabs(in.velocity.dotProduct(forward));
    const float sideways = std::fabs(in.velocity.dotProduct(axle));
    // Only rim speed above the ground speed adds to the slip, so a locked wheel adds nothing. Spin
    // 100 with radius 0.3 is a rim speed of 30; at 20 ahead and 2 sideways the slip is 2 + 10 =
    // 12.
    in.slip = sideways + std::max(0.0f, spin * radius - ahead);
    in.onGrass = mRoad && mRoad->offRoad(car.getName(), in.position);
    return in;
}
