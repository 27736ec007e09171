#pragma once

#include <OgreVector.h>

// Knocks and crashes: a car's velocity that changes more in one frame than its tyres and brakes
// can change it has hit something (a wall, another car, the ground after a jump). The bang is
// as loud as the speed lost or gained in the blow. No sound device needed.
class ImpactSoundModel
{
public:
    static constexpr float kMaxDriveAcceleration = 30.0f; // units/s^2 the car can reach by itself
    static constexpr float kFaintest = 2.5f;              // contact speed (units/s) heard at all (no kerbs)
    static constexpr float kLoudest = 18.0f;              // contact speed of the loudest crash
    static constexpr float kRepeatTime = 0.12f;           // seconds between two bangs of one car

    // Speed of the blow between two frames dt apart: the velocity change beyond driving, >= 0.
    static float contactSpeed(const Ogre::Vector3& before, const Ogre::Vector3& after, float dt);
    // Loudness 0..1 of a blow at contact speed; 0 below kFaintest.
    static float gain(float contactSpeed);
    // A heavier blow sounds a little lower, 0.85..1.1.
    static float pitch(float contactSpeed);

    // One frame of a car moving at velocity: the loudness of a bang to play now, or 0.
    float update(float dt, const Ogre::Vector3& velocity);
    // Contact speed of the last bang played.
    float lastContactSpeed() const { return mLastSpeed; }

private:
    Ogre::Vector3 mLastVelocity = Ogre::Vector3::ZERO; // velocity of the frame before
    bool          mHasLast = false;                    // a frame has been seen
    float         mSinceBang = 1.0f;                   // seconds since the last bang
    float         mLastSpeed = 0.0f;                   // contact speed of the last bang
};
