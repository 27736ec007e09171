#pragma once

#include "core/IGameService.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Ogre
{
class Camera;
class SceneNode;
} // namespace Ogre

// The race camera: moves the main camera after the local car in one of three ways (keys 1, 2
// and 3): a linear follow that closes a share of the way every frame, a spring on a damped
// spring behind the car, and a free camera flown with W, A, S, D and the mouse. Its tuning comes
// from the settings file, read on every frame. A per-frame service from creation to deletion.
class MyCamera : public IGameService
{
public:
    enum Mode
    {
        SpringFollow = 0, // key 2
        LinearFollow = 1, // key 1, the mode of a new race
        Free = 3,         // key 3
    };

    // Takes over the camera (not owned) and puts itself on the game's service list.
    explicit MyCamera(Ogre::Camera* camera);
    // Takes itself off the service list.
    ~MyCamera() override;
    MyCamera(const MyCamera&) = delete;
    MyCamera& operator=(const MyCamera&) = delete;

    // The point and heading to follow (the local car), every frame.
    void setTarget(const Ogre::Vector3& position, const Ogre::Quaternion& orientation);
    // The same from a scene node's world position and orientation.
    void setTarget(const Ogre::SceneNode& node);

    // Any other mode leaves the camera where it is.
    void setMode(int mode) { mMode = mode; }
    int  mode() const { return mMode; }
    // Mouse look for the free camera, degrees, used and cleared on its next frame.
    void setLookInput(float yawDegrees, float pitchDegrees);
    // The free camera's move keys: W, S, A and D held or released.
    enum MoveFlag
    {
        Forward,
        Backward,
        Left,
        Right,
    };
    void setMoveFlag(MoveFlag flag, bool held);

    void update(float dt) override;

    // The spring camera's velocity, kept from one race to the next (world units per second).
    static const Ogre::Vector3& springVelocity() { return sSpringVelocity; }
    static void                 resetSpringVelocity() { sSpringVelocity = Ogre::Vector3::ZERO; }

private:
    void updateLinearFollow();
    void updateSpringFollow(float dt);
    void updateFree(float dt);

    int              mMode = LinearFollow;                            // see Mode
    Ogre::Camera*    mCamera = nullptr;                               // the main camera, not owned
    Ogre::Vector3    mTargetPosition = Ogre::Vector3::ZERO;           // followed point, world units
    Ogre::Quaternion mTargetOrientation = Ogre::Quaternion::IDENTITY; // followed heading
    float            mYawInput = 0.0f;                                // free camera yaw, degrees
    float            mPitchInput = 0.0f;                              // free camera pitch, degrees
    bool             mForward = false;                                // W held
    bool             mBackward = false;                               // S held
    bool             mLeft = false;                                   // A held
    bool             mRight = false;                                  // D held

    static Ogre::Vector3 sSpringVelocity; // spring camera velocity, world units per second
    static Ogre::Vector3 sFreeMove;       // free camera move of this frame, camera space
};
