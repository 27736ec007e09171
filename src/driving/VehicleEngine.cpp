/*
 * Models the engine as a torque curve sampled evenly from rpm 0 to the rev limit, plus on/off
 * throttle and brake inputs. The setters keep two things in step for the lookup: the inverse of
 * the rev limit, and a spare copy of the last sample at the end of the curve.
 */
#include "driving/Vehicle.h"

Vehicle::Engine::Engine()
    : mTorqueCurve{0.5f, 5.0f, 5.0f}, mRevLimit(40), mInverseRevLimit(0.025f), mThrottle(0), mBrake(0),
      mLastRPM(0), mBrakeForce(500)
{
}

void Vehicle::Engine::setRevLimit(Ogre::Real revLimit)
{
    mRevLimit = revLimit;
    // The limit must not be zero, as every lookup multiplies by this inverse.
    mInverseRevLimit = 1 / revLimit;
}

void Vehicle::Engine::setTorque(Ogre::Real minimum, Ogre::Real maximum)
{
    const Ogre::Real samples[] = {minimum, maximum};
    setTorque(samples, 2);
}

void Vehicle::Engine::setTorque(const Ogre::Real* samples, size_t count)
{
    if (count == 0)
        return;
    mTorqueCurve.assign(samples, samples + count);
    // The copy of the last sample answers every rpm beyond the curve.
    mTorqueCurve.push_back(samples[count - 1]);
}

Ogre::Real Vehicle::Engine::getPowerAtRPM(Ogre::Real rpm)
{
    mLastRPM = rpm;
    const size_t     samples = mTorqueCurve.size() - 1;
    // Scales rpm to a position between samples. With the constructor's values, rpm 20 gives 20 *
    // 0.025 * 1 = 0.5, halfway from 0.5 to 5, so the result is 2.75.
    const Ogre::Real p = rpm * (mInverseRevLimit * Ogre::Real(samples - 1));
    const int        i = int(p);
    // Taken as unsigned, a negative index is past the end too.
    if (static_cast<unsigned>(i) >= samples)
        return mTorqueCurve[samples];
    return mTorqueCurve[i] + (p - Ogre::Real(i)) * (mTorqueCurve[i + 1] - mTorqueCurve[i]);
}

void Vehicle::Engine::setInputs(bool throttle, bool brake)
{
    mThrottle = throttle ? 1.0f : 0.0f;
    mBrake = brake ? 1.0f : 0.0f;
}
