#pragma once

#include <OgreVector.h>

// What one car does this frame, as far as its sound cares: plain numbers the race fills in.
struct CarSoundInput
{
    Ogre::Vector3 position = Ogre::Vector3::ZERO; // where the car is, scene units
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO; // units per second
    float         drive = 0.0f;    // driven wheels' spin over the forward rev limit (1: at the limit)
    float         throttle = 0.0f; // 0..1
    bool          reverse = false; // reverse gear
    bool          nitrous = false; // nitrous burning
    float         slip = 0.0f;     // how fast the tyres slide over the ground, units per second
    bool          onGrass = false; // off the road
};
