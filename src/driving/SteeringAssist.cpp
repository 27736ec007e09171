/*
 * Moves a remembered share of lock toward the driver's wish at limited rates, then scales it by
 * speed to get the steering position. The stored share stays unscaled, so a change in speed alters
 * the result without disturbing the ramp. update and follow both write that share, while
 * motorTarget works per wheel and leaves it alone.
 */
#include "driving/SteeringAssist.h"

#include <algorithm>
#include <cmath>

float SteeringAssist::speedLimit(float speed)
{
    // At 18 m/s the ratio is 2 and the limit 1 / 5 = 0.2.
    const float ratio = std::fabs(speed) / kLimitSpeed;
    return std::max(kLeastLimit, 1.0f / (1.0f + ratio * ratio));
}

float SteeringAssist::update(float dt, float wish, float speed, bool handbrake)
{
    wish = std::max(-1.0f, std::min(1.0f, wish));
    if (!mEnabled)
    {
        // Kept in step so that switching the assistance on continues from the current wish.
        mShare = wish;
        return wish;
    }
    // Back toward the middle (or the smaller wish) at the turn-out rate, then out toward a
    // larger lock at the turn-in rate; a frame may do some of both.
    float time = std::max(0.0f, dt);
    if (mShare * wish < 0 || std::fabs(wish) < std::fabs(mShare))
    {
        // From 0.5 to a wish of -1 in 0.1 s: 0.05 s reaches the middle, the other 0.05 s gives
        // -0.2.
        const float back = mShare * wish < 0 ? 0.0f : wish;
        const float need = std::fabs(mShare - back) / kTurnOut;
        const float used = std::min(time, need);
        mShare += (back > mShare ? 1.0f : -1.0f) * used * kTurnOut;
        if (used == need)
            mShare = back;
        time -= used;
    }
    if (std::fabs(wish) > std::fabs(mShare))
        mShare =
            wish > mShare ? std::min(wish, mShare + time * kTurnIn) : std::max(wish, mShare - time * kTurnIn);
    return mShare * (handbrake ? 1.0f : speedLimit(speed));
}

float SteeringAssist::follow(float share, float speed, bool handbrake)
{
    mShare = std::max(-1.0f, std::min(1.0f, share));
    if (!mEnabled)
        return mShare;
    return mShare * (handbrake ? 1.0f : speedLimit(speed));
}

float SteeringAssist::gain(float dt)
{
    // A 0.1 s frame gives 2; from 0.2 s on the gain stays 1.
    return dt > 0 ? std::max(1.0f, std::min(kMostGain, kGainFrame / dt)) : kMostGain;
}

float SteeringAssist::motorTarget(float wanted, float current, float dt) const
{
    if (!mEnabled)
        return wanted;
    return std::max(-1.0f, std::min(1.0f, current + (wanted - current) * gain(dt)));
}
