#pragma once

#include <string>

// The speed meter's reading: it chases the car's speed at a limited rate, so the needle sweeps
// instead of jumping, and it gives the three characters of the digital read-out.
class SpeedNeedle
{
public:
    static constexpr float kDegreesPerUnit =
        240.0f / 400.0f;                             // 400 units of speed turn the needle 240 degrees
    static constexpr float kUnitsPerSecond = 200.0f; // fastest change of the reading
    static constexpr float kDegreesPerSecond = kUnitsPerSecond * kDegreesPerUnit;

    // Moves the reading one frame of dt seconds towards the target and returns the needle's roll
    // for this frame in degrees (negative turns it clockwise, towards higher speeds).
    float advance(float dt);

    void  setTarget(float speed) { mTarget = speed; }
    float target() const { return mTarget; }
    float displayed() const { return mDisplayed; }

    // The reading truncated to an integer, right-aligned in three characters ("  7", " 86", "215").
    static std::string digits(float speed);

private:
    float mDisplayed = 0.0f; // speed the needle and the digits show, game speed units
    float mTarget = 0.0f;    // speed they move towards
};
