#include "race/MyCamera.h"

#include "app/MyGame.h"
#include "config/GameSettings.h"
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
}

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
    // The factor is a share of the remaining way per frame, whatever the frame's length.
    mCamera->move((goal - mCamera->getPosition()) * s.linearFollowFactor);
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
    const Ogre::Vector3 to = from + step;
    // A frame of no time moves nothing and keeps the velocity.
    if (dt > 0.0f)
        sSpringVelocity = step / dt;
    mCamera->setPosition(to);

    const Ogre::Vector3 lookPoint = mTargetPosition + forward * s.springFollowLookahead;
    Ogre::Vector3       look = lookPoint - to;
    if (look.length() < kLookStraightDistance)
    {
        mCamera->lookAt(lookPoint);
        return;
    }
    // Level view: the camera does not nod with the car over bumps.
    look.y = 0.0f;
    if (look.squaredLength() > 0.0f)
        mCamera->setDirection(look.normalisedCopy());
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
