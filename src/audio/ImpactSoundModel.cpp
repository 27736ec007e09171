/*
 * Finds crashes in the change of velocity from frame to frame: update takes off what driving could
 * explain, turns the rest into loudness and holds back bangs that follow too closely.
 */
#include "audio/ImpactSoundModel.h"

#include <algorithm>
#include <cmath>

float ImpactSoundModel::contactSpeed(const Ogre::Vector3& before, const Ogre::Vector3& after, float dt)
{
    const float change = (after - before).length();
    if (!std::isfinite(change) || !std::isfinite(dt) || dt < 0.0f)
        return 0.0f;
    // A change of 10 units/s over 0.02 s leaves 9.4, which gain turns into about 0.75.
    return std::max(0.0f, change - kMaxDriveAcceleration * dt);
}

float ImpactSoundModel::gain(float contactSpeed)
{
    if (!std::isfinite(contactSpeed) || contactSpeed < kFaintest)
        return 0.0f;
    // Loudness grows like the square root of the blow: small knocks stay audible.
    const float t = std::min(1.0f, (contactSpeed - kFaintest) / (kLoudest - kFaintest));
    return 0.25f + 0.75f * std::sqrt(t);
}

float ImpactSoundModel::pitch(float contactSpeed)
{
    const float t = std::isfinite(contactSpeed) ? std::clamp(contactSpeed / kLoudest, 0.0f, 1.0f) : 0.0f;
    return 1.1f - 0.25f * t;
}

float ImpactSoundModel::update(float dt, const Ogre::Vector3& velocity)
{
    mSinceBang += dt;
    const float speed = mHasLast ? contactSpeed(mLastVelocity, velocity, dt) : 0.0f;
    mLastVelocity = velocity;
    mHasLast = true;
    const float loud = gain(speed);
    // A blow inside the repeat time is dropped, not delayed, and does not restart the wait.
    if (loud <= 0.0f || mSinceBang < kRepeatTime)
        return 0.0f;
    mSinceBang = 0.0f;
    mLastSpeed = speed;
    return loud;
}
