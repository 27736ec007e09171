#include "audio/EngineSoundModel.h"

#include <algorithm>
#include <cmath>

namespace
{
const float kRevUpRate = 3.0f;    // rpm fraction per second the engine gains at most
const float kRevDownRate = 1.8f;  // and loses
const float kThrottleRate = 8.0f; // the throttle's loudness follows the pedal this fast
const float kReverseGear = 4.5f;  // engine speed per drive in the reverse gear, about first gear's
const float kReverseTop = 0.85f;  // highest engine speed in reverse
const float kGearBottom = 0.5f;   // engine speed at the bottom of gears 2 and up
const float kClutchSlip = 0.25f;  // engine speed of a throttle on a car at rest
// The drive at the bottom and the top of each gear; neighbouring ranges overlap.
const float kGearLow[EngineSoundModel::kGears] = {0.0f, 0.14f, 0.30f, 0.48f, 0.68f};
const float kGearHigh[EngineSoundModel::kGears] = {0.18f, 0.35f, 0.53f, 0.74f, 1.04f};
const float kCutDip = 0.04f; // pitch lost while the ignition is cut
const float kCutGain = 0.6f; // loudness kept while the ignition is cut

float clampFinite(float v, float lo, float hi)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}

float approach(float value, float target, float up, float down)
{
    return target > value ? std::min(target, value + up) : std::max(target, value - down);
}
} // namespace

EngineSoundModel::EngineSoundModel() = default;

EngineSoundModel::EngineSoundModel(const Params& params) : mParams(params)
{
}

EngineSoundModel::Params EngineSoundModel::fromRpm(float referenceRpm, float idleRpm, float limitRpm)
{
    Params params;
    if (!(referenceRpm > 0.0f) || !(idleRpm > 0.0f) || !(limitRpm > idleRpm) || !std::isfinite(limitRpm))
        return params;
    params.idlePitch = idleRpm / referenceRpm;
    params.limitPitch = limitRpm / referenceRpm;
    return params;
}

int EngineSoundModel::gearFor(float drive, int gear)
{
    gear = std::clamp(gear, 1, kGears);
    const float d = clampFinite(std::fabs(drive), 0.0f, 10.0f);
    while (gear < kGears && d > kGearHigh[gear - 1])
        ++gear;
    while (gear > 1 && d < kGearLow[gear - 1])
        --gear;
    return gear;
}

float EngineSoundModel::targetRpm(const Input& input, int gear)
{
    const float drive = clampFinite(std::fabs(input.drive), 0.0f, 10.0f);
    const float clutch = clampFinite(input.throttle, 0.0f, 1.0f) * kClutchSlip;
    if (input.reverse)
        return std::max(clutch, std::min(kReverseTop, drive * kReverseGear));
    const int   g = std::clamp(gear, 1, kGears) - 1;
    const float bottom = g == 0 ? 0.0f : kGearBottom;
    const float share = (drive - kGearLow[g]) / (kGearHigh[g] - kGearLow[g]);
    // Past the top of its gear the engine keeps climbing, toward the limiter and beyond.
    const float rpm = bottom + (kShiftRpm - bottom) * std::max(0.0f, share);
    return std::clamp(std::max(rpm, clutch), 0.0f, kOverRev);
}

float EngineSoundModel::pitchAt(const Params& params, float rpm)
{
    return params.idlePitch + (params.limitPitch - params.idlePitch) * clampFinite(rpm, 0.0f, kOverRev);
}

float EngineSoundModel::gainAt(float rpm, float throttle)
{
    const float r = clampFinite(rpm, 0.0f, kOverRev) / kOverRev;
    const float t = clampFinite(throttle, 0.0f, 1.0f);
    // Revs and load both make an engine louder; load more so.
    return kMinGain + (kMaxGain - kMinGain) * (0.4f * r + 0.6f * t);
}

void EngineSoundModel::update(float dt, const Input& input)
{
    dt = clampFinite(dt, 0.0f, 0.25f);
    const float throttle = clampFinite(input.throttle, 0.0f, 1.0f);
    mGear = input.reverse ? 1 : gearFor(input.drive, mGear);
    mRpm = approach(mRpm, targetRpm(input, mGear), kRevUpRate * dt, kRevDownRate * dt);
    mThrottle = approach(mThrottle, throttle, kThrottleRate * dt, kThrottleRate * dt);
    mLimiting = throttle > 0.5f && mRpm >= kLimiterOn && !input.reverse;
    if (!mLimiting)
    {
        mCut = false;
        return;
    }
    mCutPhase = std::fmod(mCutPhase + kLimiterRate * dt, 1.0f);
    mCut = mCutPhase > 0.6f;
}

float EngineSoundModel::pitch() const
{
    return pitchAt(mParams, mRpm) * (mCut ? 1.0f - kCutDip : 1.0f);
}

float EngineSoundModel::gain() const
{
    return gainAt(mRpm, mThrottle) * (mCut ? kCutGain : 1.0f);
}
