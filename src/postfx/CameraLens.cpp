/*
 * Derives the focal length from the field of view, then the limits of sharpness from that and the
 * focal distance; the constructor sets the view so that the limits can be computed at once.
 */
#include "postfx/CameraLens.h"

#include <OgreMath.h>

#include <algorithm>

CameraLens::CameraLens(float fov, float focus)
    : frameSize(3.5f), circleOfConfusion(0.003f), focalDistance(std::max(focus, 0.0f)), focalLength(0.0f),
      fStop(1.0f), hyperfocalDistance(0.0f), fieldOfView(0.0f)
{
    setFieldOfView(fov);
}

void CameraLens::setFieldOfView(float radians)
{
    fieldOfView = radians;
    focalLength = 0.5f * frameSize / Ogre::Math::Tan(Ogre::Radian(radians / 2.0f));
}

CameraLens::FocusLimits CameraLens::computeFocusLimits()
{
    const float f = focalLength, n = fStop, c = circleOfConfusion, d = focalDistance;
    hyperfocalDistance = f + f * f / (n * c);
    const float h = hyperfocalDistance;
    const float k = (h - f) * d;

    const float near0 = k / (h + d - 2.0f * f);
    FocusLimits limits;
    // With an fStop of 1 the two terms cancel and the near limit is 0, while the far limit below
    // is twice far0.
    limits.nearLimit = std::max(near0 - n * near0, 0.0f);
    limits.focal = d;
    // From the hyperfocal distance on, sharpness has no far end; the test also keeps h - d above
    // zero.
    if (h > d)
    {
        const float far0 = k / (h - d);
        limits.farLimit = far0 + n * far0;
    }
    else
        limits.farLimit = Ogre::Math::POS_INFINITY;
    return limits;
}
