#pragma once

#include "driving/CarCommand.h"
#include "driving/CarLamps.h"
#include "driving/CarPhysicsState.h"
#include "driving/RemoteCarBlend.h"
#include "driving/SteeringAssist.h"

#include <OgreAxisAlignedBox.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ogre
{
class Entity;
class ParticleSystem;
class SceneNode;
} // namespace Ogre
class CarStateSender;
class PhysicsBody;
class PhysicsWorld;
class Vehicle;
struct VehicleConfig;

// One car of a race: its vehicle built from a catalogue entry, its visual parts and exhaust
// fires, and the command queue that is its only input. One queued command takes effect
// per frame; the handbrake, reverse and nitrous work through the rear grip and the rev
// limit. In a network race the car this machine drives sends its state ten times a second.
class RaceCar
{
public:
    static const char* const kExhaustTemplate; // particle template of the exhaust fires

    // Made by RaceWorld::createCar: name unique in the race, vehicleType the catalogue name.
    RaceCar(const std::string& name, const std::string& vehicleType, const VehicleConfig& config,
            PhysicsWorld* world);
    ~RaceCar();
    RaceCar(const RaceCar&) = delete;
    RaceCar& operator=(const RaceCar&) = delete;

    // Queues a command for this car; false (nothing queued or sent) when it names another car.
    bool enqueueCommand(const CarCommand& command);
    // Network sending, one queued command, grip recovery, then the vehicle's inputs.
    void update(float dt);

    // Placement at the start grid and by the road reset; the wheels keep their offsets.
    void setPosition(const Ogre::Vector3& position);
    void setOrientation(const Ogre::Quaternion& orientation);
    // Stops every body of the car dead.
    void stop();
    // Where the car is drawn: the vehicle's scene node.
    Ogre::Vector3    getPosition() const;
    Ogre::Quaternion getOrientation() const;

    void startExhaust();
    void stopExhaust();
    bool isExhaustBurning() const { return mExhaustBurning; }
    // Exhaust fires that could be made (none when the particle template is not loaded).
    size_t getExhaustFireCount() const { return mExhaustFires.size(); }

    // Pulls a remote car halfway toward a received state, or onto it when the state says snap.
    // Another game's report of this car (a copy of its car): carried forward by ageSeconds,
    // velocities taken at once, position and orientation blended over the next frames
    // (position only when wayClear: the track lies between). Far off, or with the snap flag,
    // the bodies are put in place.
    void applyRemoteState(const CarPhysicsState& state, float ageSeconds = 0.0f, bool wayClear = true);
    CarPhysicsState captureState(int carIndex) const;
    // The network race's link; null: the car sends nothing.
    void setStateSender(CarStateSender* sender) { mSender = sender; }

    const std::string& getName() const { return mName; }
    // The catalogue name the car was built from.
    const std::string& getVehicleType() const { return mVehicleType; }
    Vehicle*           getVehicle() const { return mVehicle.get(); }
    size_t             getQueuedCommandCount() const { return mQueue.size(); }
    bool               isFrozen() const { return mFrozen; }
    float              getFreezeTime() const { return mFreezeTime; }
    float              getRearGrip() const { return mRearGrip; }
    bool               isGripRecovering() const { return mGripRecovering; }
    bool               isThrottleHeld() const { return mThrottleHeld; }
    bool               isBrakeHeld() const { return mBrakeHeld; }
    bool               isLeftHeld() const { return mLeftHeld; }
    bool               isRightHeld() const { return mRightHeld; }
    float              getSteerAmount() const { return mSteerAmount; }
    // The steering the driver asks for, -1 (full left) to 1 (full right): the steer keys and
    // the stick's amount add up, so a centred pad leaves the keys working.
    float        getSteeringWish() const { return steeringWish(mLeftHeld, mRightHeld, mSteerAmount); }
    static float steeringWish(bool left, bool right, float amount);
    bool         isReverseHeld() const { return mReverseHeld; }
    bool         isNitrousOn() const { return mNitrousOn; }
    bool         isHandbrakeHeld() const { return mHandbrakeHeld; }
    float        getBaseRevLimit() const { return mBaseRevLimit; }
    // Rear tyre friction with the handbrake off (the car's grip from the catalogue).
    float getFullRearGrip() const { return mFullRearGrip; }
    // The keyboard steering assistance; on unless the settings file switches it off.
    SteeringAssist&       getSteeringAssist() { return mSteering; }
    const SteeringAssist& getSteeringAssist() const { return mSteering; }
    // Head and tail lamps: lit (the night's weather) and brighter tail lamps while braking.
    CarLamps&       getLamps() { return mLamps; }
    const CarLamps& getLamps() const { return mLamps; }
    // Share of the wheels that touched grass over the last frame, 0..1.
    float getGrassShare() const { return mGrassShare; }

private:
    // Returns the box around every body part.
    Ogre::AxisAlignedBox buildBodyParts(const VehicleConfig& config);
    void                 buildChassisShape(const Ogre::AxisAlignedBox& parts);
    void                 buildWheels(const VehicleConfig& config);
    void                 buildExhaustFires(const VehicleConfig& config, const std::string& vehicleType);
    // Drag on the chassis for the wheels that touched grass in the last frame's steps.
    void feelGrass();
    // The steering wish through the assistance to the front wheels' motors.
    void                      steer(float dt);
    void                      applyCommand(const CarCommand& command);
    void                      setRearGrip(float grip);
    void                      freeze(float seconds);
    void                      recoverGrip(float dt);
    void                      sendStateWhenDue(float dt);
    bool                      isLocalNetworkCar() const;
    std::vector<PhysicsBody*> bodies() const;
    void                      blendTowardReports(float dt);

    using ExhaustFire = std::pair<Ogre::SceneNode*, Ogre::ParticleSystem*>; // node at the pipe, its flame

    std::unique_ptr<Vehicle>   mVehicle;        // the physics car
    std::string                mName;           // unique in the race
    std::string                mVehicleType;    // catalogue name
    std::deque<CarCommand>     mQueue;          // commands not yet applied, oldest first
    PhysicsWorld*              mWorld;          // world of the race, not owned
    float                      mBaseRevLimit;   // forward rev limit, radians per second
    std::vector<float>         mTorque;         // engine torque curve from rpm 0 to the rev limit
    float                      mFullRearGrip;   // rear tyre friction with the handbrake off
    float                      mFrontGrip;      // front tyre friction
    float                      mChassisMass;    // chassis mass
    bool                       mLeftHeld;       // steer-left key down
    bool                       mRightHeld;      // steer-right key down
    float                      mSteerAmount;    // last Steer amount, -1..1 (0: stick centred)
    bool                       mReverseHeld;    // reverse key down (counts as throttle)
    bool                       mThrottleHeld;   // throttle key down
    bool                       mBrakeHeld;      // brake key down
    bool                       mNitrousOn;      // nitrous burning: five times the rev limit
    bool                       mHandbrakeHeld;  // handbrake key down
    bool                       mFrozen;         // inputs ignored until the freeze runs out
    float                      mFreezeTime;     // seconds of freeze left
    bool                       mGripRecovering; // rear grip returning after the handbrake
    float                      mRearGrip;       // current rear tyre friction
    SteeringAssist             mSteering;       // how the wish becomes the wheels' steering position
    float                      mGrassShare = 0; // share of the wheels on grass in the last frame
    std::vector<ExhaustFire>   mExhaustFires;   // one per exhaust point
    bool                       mExhaustBurning; // the fires are started
    float                      mSendTimer;      // seconds since the last state was sent
    CarStateSender*            mSender;         // network race link, or null
    std::vector<std::string>   mParts;          // copy of the entry's part list
    std::vector<Ogre::Entity*> mPartEntities;   // body part entities, destroyed with the car
    CarLamps                   mLamps;          // lamp glass of the body parts
    std::array<RemoteCarBlend, 1 + CarPhysicsState::kWheels> mBlends; // a copy's corrections: chassis, wheels
};
