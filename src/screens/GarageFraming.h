#pragma once

#include <OgreMath.h>

// How far the garage's camera stands from the car on show: far enough that the car's bounding
// sphere fills only a share of the narrower of the view's two angles, so the whole car is in
// the picture with a margin round it, whatever its size and the window's shape.
class GarageFraming
{
public:
    static constexpr float kShare = 0.7f; // the sphere's angular radius over the half view angle

    // Distance from the sphere's centre, in the sphere's units. fovY: the camera's vertical
    // field of view; aspect: the viewport's width over its height.
    static float distance(float radius, Ogre::Radian fovY, float aspect, float share = kShare);
    // The half view angle across the narrower side of the picture.
    static Ogre::Radian narrowHalfAngle(Ogre::Radian fovY, float aspect);
};
