#pragma once

// A photographic lens for the depth of field: the focal length follows the field of view,
// and a focal distance gives the near and far limits of what looks sharp.
class CameraLens
{
public:
    // Near and far limits of sharpness around the focal distance, scene units.
    struct FocusLimits
    {
        float nearLimit; // 0 or more
        float focal;     // the focal distance itself
        float farLimit;  // may be infinite
    };

    // A lens for the given vertical field of view (radians), focused at the distance (0 if negative).
    CameraLens(float fieldOfView, float focalDistance);

    // Sets the field of view and the focal length that goes with it.
    void setFieldOfView(float radians);
    // Computes the limits and stores the hyperfocal distance on the way.
    FocusLimits computeFocusLimits();

    float frameSize;          // size of the imaged frame
    float circleOfConfusion;  // largest blur spot still counted as sharp
    float focalDistance;      // distance in focus, scene units
    float focalLength;        // 0.5 * frame size / tan(field of view / 2)
    float fStop;              // aperture number, never changed
    float hyperfocalDistance; // set by computeFocusLimits, scene units
    float fieldOfView;        // vertical field of view, radians
};
