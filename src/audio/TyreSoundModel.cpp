/*
 * Computes tyre loudness and pitch by arithmetic alone. The static curves turn slip and speed into
 * targets; update moves the stored loudness towards them at a limited rate, while pitch follows at
 * once. Since one surface's target is zero, crossing the road's edge blends the two sounds.
 */
#include "audio/TyreSoundModel.h"

#include <algorithm>
#include <cmath>

namespace
{
const float kAttack = 10.0f; // loudness gained per second at most
const float kRelease = 4.0f; // and lost

// NaN and both infinities give lo, so a bad input cannot lodge in the smoothed loudness.
float clampFinite(float v, float lo, float hi)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}

// Flat at both ends: a slip of 5.25, midway from 1.5 to 9, gives t = 0.5 and a gain of 0.5.
float smoothstep(float edge0, float edge1, float x)
{
    const float t = clampFinite((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The target bounds each step, so the value never overshoots. A full rise takes 0.1 s, a full fall
// 0.25 s.
float follow(float value, float target, float dt)
{
    return target > value ? std::min(target, value + kAttack * dt) : std::max(target, value - kRelease * dt);
}
} // namespace

float TyreSoundModel::squealGain(float slip)
{
    return smoothstep(kSquealStart, kSquealFull, std::fabs(slip));
}

float TyreSoundModel::squealPitch(float slip)
{
    return 0.9f + 0.25f * clampFinite(std::fabs(slip) / (2.0f * kSquealFull), 0.0f, 1.0f);
}

float TyreSoundModel::grassGain(float speed)
{
    // A car creeping over grass barely rustles.
    return 0.85f * smoothstep(0.5f, kGrassFull, std::fabs(speed));
}

float TyreSoundModel::grassPitch(float speed)
{
    return 0.7f + 0.5f * clampFinite(std::fabs(speed) / (1.2f * kGrassFull), 0.0f, 1.0f);
}

void TyreSoundModel::update(float dt, float slip, float speed, bool onGrass)
{
    dt = clampFinite(dt, 0.0f, 0.25f);
    mSqueal = follow(mSqueal, onGrass ? 0.0f : squealGain(slip), dt);
    mGrass = follow(mGrass, onGrass ? grassGain(speed) : 0.0f, dt);
    mSquealPitch = squealPitch(slip);
    mGrassPitch = grassPitch(speed);
}
