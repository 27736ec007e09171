#pragma once

#include <cstdint>

// From a controller's raw axis values to what the car is given.
namespace AnalogMapping
{
constexpr float kStickDeadZone = 0.15f; // share of the stick's travel that counts as centred
constexpr int   kSteerSteps = 50;       // the steering amount is sent in steps of 1/50 of full lock
constexpr float kTriggerOn = 0.5f;      // a trigger pulled past half way is pressed...
constexpr float kTriggerOff = 0.3f;     // ...and released again below this

// A stick axis (-32768..32767) as -1..1: zero inside the dead zone, then rising evenly from 0
// at its edge to 1 at full travel, so small amounts stay reachable.
float stick(int32_t raw, float deadZone = kStickDeadZone);
// A trigger axis (0..32767) as 0..1.
float trigger(int32_t raw);
// A value rounded to the nearest 1/steps.
float quantize(float value, int steps = kSteerSteps);
} // namespace AnalogMapping

// A trigger seen as a button: pressed past kTriggerOn, released below kTriggerOff, so a trigger
// held near the threshold does not flicker.
class TriggerLatch
{
public:
    // The new state for a trigger value 0..1.
    bool update(float value);
    bool pressed() const { return mPressed; }
    void reset() { mPressed = false; }

private:
    bool mPressed = false; // past the press threshold and not yet back under the release one
};
