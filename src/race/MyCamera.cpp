#include "race/MyCamera.h"

#include "config/GameSettings.h"
#include "game/MyGame.h"
#include "render/GuiSystem.h"

#include <CEGUI/GUIContext.h>
#include <CEGUI/MouseCursor.h>
#include <OgreCamera.h>
#include <OgreSceneNode.h>

Ogre::Vector3 MyCamera::sSpringVelocity = Ogre::Vector3::ZERO;
Ogre::Vector3 MyCamera::sFreeMove = Ogre::Vector3::ZERO;

namespace
{
const float kLookStraightDistance = 1.5f; // nearer look points are looked at directly
// However fast the car, the camera stays this close to its goal behind it, so the car keeps
// its size on screen (and the first frame of a race already sits behind the car).
const float kLinearLag = 1.5f; // metres, linear follow
const float kSpringLag = 3.0f; // metres, spring follow

// p, pulled back to within most of goal.
Ogre::Vector3 withinReach(const Ogre::Vector3& p, const Ogre::Vector3& goal, float most)
{
    const Ogre::Vector3 off = p - goal;
    return off.squaredLength() > most * most ? goal + off.normalisedCopy() * most : p;
}
} // namespace

MyCamera::MyCamera(Ogre::Camera* camera) : mCamera(camera)
{
    MyGame::instance().addService(this);
}

MyCamera::~MyCamera()
{
    MyGame::instance().removeService(this);
}

void MyCamera::setTarget(const Ogre::Vector3& position, const Ogre::Quaternion& orientation)
{
    mTargetPosition = position;
    mTargetOrientation = orientation;
}

void MyCamera::setTarget(const Ogre::SceneNode& node)
{
    setTarget(node._getDerivedPosition(), node._getDerivedOrientation());
}

void MyCamera::setLookInput(float yawDegrees, float pitchDegrees)
{
    mYawInput = yawDegrees;
    mPitchInput = pitchDegrees;
}

void MyCamera::setMoveFlag(MoveFlag flag, bool held)
{
    switch (flag)
    {
    case Forward:
        mForward = held;
        break;
    case Backward:
        mBackward = held;
        break;
    case Left:
        mLeft = held;
        break;
    case Right:
        mRight = held;
        break;
    }
}

void MyCamera::update(float dt)
{
    switch (mMode)
    {
    case LinearFollow:
        updateLinearFollow();
        break;
    case SpringFollow:
        updateSpringFollow(dt);
        break;
    case Free:
        updateFree(dt);
        break;
    default:
        break;
    }
}

void MyCamera::updateLinearFollow()
{
    GuiSystem::showMouseCursor(false);
    const GameSettings& s = GameSettings::instance();
    const Ogre::Vector3 z = mTargetOrientation.zAxis();
    const Ogre::Vector3 goal(mTargetPosition.x - z.x * s.linearFollowDistance,
                             mTargetPosition.y + s.linearFollowHeight,
                             mTargetPosition.z - z.z * s.linearFollowDistance);
    // The factor is a share of the remaining way per frame, whatever the frame's length; a
    // camera that does not follow at all (factor 0) is left where it is.
    mCamera->move((goal - mCamera->getPosition()) * s.linearFollowFactor);
    if (s.linearFollowFactor > 0.0f)
        mCamera->setPosition(withinReach(mCamera->getPosition(), goal, kLinearLag));
    mCamera->lookAt(mTargetPosition + (mTargetOrientation * Ogre::Vector3::UNIT_Z) * s.linearFollowLookahead);
}

void MyCamera::updateSpringFollow(float dt)
{
    GuiSystem::showMouseCursor(false);
    const GameSettings& s = GameSettings::instance();
    const Ogre::Vector3 forward = mTargetOrientation * Ogre::Vector3::NEGATIVE_UNIT_Z;
    const Ogre::Vector3 goal =
        mTargetPosition + Ogre::Vector3(0, s.springFollowHeight, 0) + forward * s.springFollowDistance;
    const Ogre::Vector3 from = mCamera->getDerivedPosition();
    const Ogre::Vector3 toGoal = goal - from;

    const Ogre::Vector3 spring =
        toGoal.normalisedCopy() * (toGoal.length() - s.springFollowSpringLength) * s.springFollowSpringK;
    const Ogre::Vector3 damping = sSpringVelocity * s.springFollowDampingK;
    sSpringVelocity += (spring - damping) * dt;

    // Never past the goal in one frame, however stiff the spring.
    Ogre::Vector3 step = sSpringVelocity * dt;
    if (step.squaredLength() > toGoal.squaredLength())
        step = toGoal;
    const Ogre::Vector3 to = withinReach(from + step, goal, kSpringLag);
    // A frame of no time moves nothing and keeps the velocity.
    if (dt > 0.0f)
        sSpringVelocity = step / dt;
    mCamera->setPosition(to);

    const Ogre::Vector3 lookPoint = mTargetPosition + forward * s.springFollowLookahead;
    const Ogre::Vector3 look = lookPoint - to;
    if (look.length() < kLookStraightDistance)
    {
        mCamera->lookAt(lookPoint);
        return;
    }
    // The camera looks down at the road ahead of the car, at the car's height, so the whole
    // car is in the picture; the point ahead is taken along the car's level heading, so the
    // camera does not nod with the car over bumps.
    Ogre::Vector3 level = forward;
    level.y = 0.0f;
    if (level.squaredLength() < 1e-6f)
        return;
    const Ogre::Vector3 ahead = mTargetPosition + level.normalisedCopy() * s.springFollowLookahead - to;
    if (ahead.squaredLength() > 0.0f)
        mCamera->setDirection(ahead.normalisedCopy());
}

void MyCamera::updateFree(float dt)
{
    GuiSystem::showMouseCursor(true);
    const float step = GameSettings::instance().freeCameraSpeed * dt;
    if (mLeft)
        sFreeMove.x -= step;
    if (mRight)
        sFreeMove.x += step;
    if (mForward)
        sFreeMove.z -= step;
    if (mBackward)
        sFreeMove.z += step;
    mCamera->yaw(Ogre::Degree(mYawInput));
    mCamera->pitch(Ogre::Degree(mPitchInput));
    mCamera->moveRelative(sFreeMove);
    mYawInput = 0.0f;
    mPitchInput = 0.0f;
    sFreeMove = Ogre::Vector3::ZERO;
}
