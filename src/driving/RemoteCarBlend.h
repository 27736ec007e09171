#pragma once

#include "driving/CarPhysicsState.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

// How one body of a copy of another player's car follows its owner's reports. A report is
// where the owner's body was when it was sent; by the time it is applied the owner has moved
// on, so the report is first carried forward by its age along its own velocities. The copy
// takes the report's velocities at once and is moved the rest of the way over the next
// frames (most of it within kBlendTime), so it neither lags nor jumps; a copy that is far off
// (kSnapDistance) is put in place at once.
class RemoteCarBlend
{
public:
    static constexpr float kBlendTime = 0.1f;    // seconds: a correction is 63 % done after this
    static constexpr float kSnapDistance = 6.0f; // metres: further off, the copy is put in place
    static constexpr float kMaxAge = 0.5f;       // seconds: an older report is carried no further

    // The report carried forward by ageSeconds (0..kMaxAge): position along the linear velocity,
    // orientation turned by the angular velocity.
    static CarBodyState extrapolated(const CarBodyState& reported, float ageSeconds);

    // A new report for a body now at (position, orientation): what is left to move it by.
    // Without movePosition (the way there is blocked) only the orientation is corrected.
    void aim(const Ogre::Vector3& position, const Ogre::Quaternion& orientation, const CarBodyState& target,
             bool movePosition);
    void clear();

    struct Step
    {
        Ogre::Vector3    move = Ogre::Vector3::ZERO;        // add to the position
        Ogre::Quaternion turn = Ogre::Quaternion::IDENTITY; // pre-multiply the orientation
    };
    // One frame of dt seconds: the share of the remaining correction to apply now.
    Step step(float dt);
    bool pending() const;

private:
    Ogre::Vector3    mOffset = Ogre::Vector3::ZERO;      // position correction still to do
    Ogre::Quaternion mTurn = Ogre::Quaternion::IDENTITY; // orientation correction still to do
};
