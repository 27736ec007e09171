#pragma once

#include <OgreAxisAlignedBox.h>

#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
} // namespace Ogre

// The garage's display model of a catalogue car: the same body parts and wheel meshes as
// the race car, without physics, in the scene manager it is given. Entity names are
// the part names, so one model of a vehicle exists in a scene at a time; the garage clears
// its scene (nodes and entities stay until then) before it builds the next one.
class Car
{
public:
    Car(Ogre::SceneManager* scene, const std::string& vehicleName);
    virtual ~Car() = default;
    Car(const Car&) = delete;
    Car& operator=(const Car&) = delete;

    virtual void setScale(float x, float y, float z);
    virtual void setPosition(float x, float y, float z);
    // Turns the model by the shortest rotation from +x to (x, y, z); calls add up.
    virtual void turnTowards(float x, float y, float z);
    // Yaws both front wheels by the angle in radians; calls add up.
    virtual void steerFrontWheels(float angle);

    float getRideHeight() const { return mRideHeight; }
    // Wheel centres stand at the ride height plus the entry's height, which puts a wheel of
    // this radius on the ground; a car on larger (smaller) wheels stands this much higher
    // (lower) for its tyres to touch the ground.
    static constexpr float      kReferenceWheelRadius = 0.34f;
    float                       getWheelRadius() const { return mWheelRadius; }
    float                       getGroundLift() const;
    const Ogre::AxisAlignedBox& getBoundingBox() const { return mBoundingBox; }
    Ogre::SceneNode*            getBodyNode() const { return mBodyNode; }
    Ogre::SceneNode*            getWheelsNode() const { return mWheelsNode; }
    Ogre::SceneNode*            getFrontRightWheel() const { return mFrontRight; }
    Ogre::SceneNode*            getFrontLeftWheel() const { return mFrontLeft; }
    Ogre::SceneNode*            getBackRightWheel() const { return mBackRight; }
    Ogre::SceneNode*            getBackLeftWheel() const { return mBackLeft; }

private:
    Ogre::SceneNode*         mFrontRight; // front right wheel node, under mWheelsNode
    Ogre::SceneNode*         mFrontLeft;  // front left wheel node
    Ogre::SceneNode*         mBackRight;  // back right wheel node
    Ogre::SceneNode*         mBackLeft;   // back left wheel node
    Ogre::SceneNode*         mBodyNode;   // holds the body parts
    Ogre::SceneNode*         mWheelsNode; // holds the four wheel nodes
    float                    mRideHeight; // copied from the catalogue entry
    float                    mWheelRadius = kReferenceWheelRadius; // half the wheel mesh's largest extent
    Ogre::AxisAlignedBox     mBoundingBox;                         // around every body part
    std::vector<std::string> mParts;                               // copy of the entry's part list
};
