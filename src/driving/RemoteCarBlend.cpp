/*
 * Carries a reported body state forward in time and spreads the gap between a body and that state
 * over several frames. aim stores the whole gap, replacing what was left of an earlier one. Each
 * call of step then hands out a share and keeps the rest.
 */
#include "driving/RemoteCarBlend.h"

#include <algorithm>
#include <cmath>

namespace
{
// The rotation by the angular velocity over seconds.
Ogre::Quaternion turnBy(const Ogre::Vector3& angularVelocity, float seconds)
{
    const float angle = angularVelocity.length() * seconds;
    if (angle < 1e-6f)
        return Ogre::Quaternion::IDENTITY;
    return Ogre::Quaternion(Ogre::Radian(angle), angularVelocity.normalisedCopy());
}

// The share of a rotation: the same axis, fraction of the angle (shortest way).
Ogre::Quaternion partOf(const Ogre::Quaternion& turn, float fraction)
{
    return Ogre::Quaternion::Slerp(fraction, Ogre::Quaternion::IDENTITY, turn, true);
}
} // namespace

CarBodyState RemoteCarBlend::extrapolated(const CarBodyState& reported, float ageSeconds)
{
    const float  age = std::clamp(ageSeconds, 0.0f, kMaxAge);
    CarBodyState ahead = reported;
    ahead.position = reported.position + reported.linearVelocity * age;
    ahead.orientation = turnBy(reported.angularVelocity, age) * reported.orientation;
    ahead.orientation.normalise();
    return ahead;
}

void RemoteCarBlend::aim(const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                         const CarBodyState& target, bool movePosition)
{
    mOffset = movePosition ? target.position - position : Ogre::Vector3::ZERO;
    // Solved so that turn * orientation gives the target, which is why a step's turn is
    // pre-multiplied.
    Ogre::Quaternion turn = target.orientation * orientation.Inverse();
    turn.normalise();
    if (turn.w < 0) // the short way round
        turn = -turn;
    mTurn = turn;
}

void RemoteCarBlend::clear()
{
    mOffset = Ogre::Vector3::ZERO;
    mTurn = Ogre::Quaternion::IDENTITY;
}

RemoteCarBlend::Step RemoteCarBlend::step(float dt)
{
    Step        result;
    // The exponential makes the outcome independent of the frame rate: one step of 0.1 s leaves
    // about 37 % of the gap, and so do two of 0.05 s.
    const float share = dt > 0.0f ? 1.0f - std::exp(-dt / kBlendTime) : 0.0f;
    result.move = mOffset * share;
    mOffset -= result.move;
    result.turn = partOf(mTurn, share);
    mTurn = partOf(mTurn, 1.0f - share);
    return result;
}

bool RemoteCarBlend::pending() const
{
    // The rest shrinks without a sharp end, so about 0.0001 units or 0.001 rad counts as done; w
    // near -1 is no turn either.
    return mOffset.squaredLength() > 1e-8f || std::fabs(mTurn.w) < 0.9999999f;
}
