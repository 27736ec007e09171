#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

// The pose and motion of one rigid body of a car, in world space.
struct CarBodyState
{
    Ogre::Vector3    position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3    linearVelocity = Ogre::Vector3::ZERO;  // scene units per second
    Ogre::Vector3    angularVelocity = Ogre::Vector3::ZERO; // radians per second
};

// The physical state of a whole car as a network race exchanges it: chassis, then the
// wheels in the vehicle's wheel order.
struct CarPhysicsState
{
    static constexpr int kWheels = 4;

    int          carIndex = 0;    // the car's slot in the race
    CarBodyState chassis;         // the chassis body
    CarBodyState wheels[kWheels]; // wheels 1 to 4
    bool         snap = false;    // place exactly instead of blending halfway
};
