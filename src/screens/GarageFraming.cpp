/*
 * Works out the viewing distance by trigonometry from the narrower half angle of the view.
 */
#include "screens/GarageFraming.h"

#include <algorithm>
#include <cmath>

Ogre::Radian GarageFraming::narrowHalfAngle(Ogre::Radian fovY, float aspect)
{
    const float halfY = 0.5f * fovY.valueRadians();
    // The width scales the tangent, not the angle itself.
    const float halfX = std::atan(std::tan(halfY) * std::max(aspect, 0.01f));
    return Ogre::Radian(std::min(halfX, halfY));
}

float GarageFraming::distance(float radius, Ogre::Radian fovY, float aspect, float share)
{
    const float angle = std::clamp(share, 0.05f, 0.95f) * narrowHalfAngle(fovY, aspect).valueRadians();
    // The line of sight touching the sphere is perpendicular to its radius, hence the sine: radius
    // 1 at 30 degrees gives 2. The clamped share keeps the divisor above zero for a real field of
    // view.
    return std::max(radius, 0.0f) / std::sin(angle);
}
