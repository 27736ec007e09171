/*
 * Scales raw axis values to floats and turns a trigger's travel into a two-state button whose
 * answer depends on its previous one.
 */
#include "input/AnalogMapping.h"

#include <algorithm>
#include <cmath>

float AnalogMapping::stick(int32_t raw, float deadZone)
{
    const float value = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::fabs(value);
    // Also keeps the division below from a zero divisor. With dead zone 0.15, a magnitude of 0.5
    // gives 0.35 / 0.85, about 0.41.
    if (magnitude <= deadZone || deadZone >= 1.0f)
        return 0.0f;
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), value);
}

float AnalogMapping::trigger(int32_t raw)
{
    return std::clamp(float(raw) / 32767.0f, 0.0f, 1.0f);
}

float AnalogMapping::quantize(float value, int steps)
{
    return std::round(value * float(steps)) / float(steps);
}

bool TriggerLatch::update(float value)
{
    // Between the two thresholds neither branch runs and the state stays: 0.6 presses, 0.4 holds,
    // 0.29 releases.
    if (!mPressed && value > AnalogMapping::kTriggerOn)
        mPressed = true;
    else if (mPressed && value < AnalogMapping::kTriggerOff)
        mPressed = false;
    return mPressed;
}
