/*
 * Feeds samples one by one through two integrators whose state carries over between calls, so one
 * instance must serve a single signal; set() changes only coefficients and may be called
 * mid-stream.
 */
#include "mediakit/Filter.h"

#include <algorithm>
#include <cmath>

namespace mediakit
{

Filter::Filter(Mode mode, int sampleRate) : mMode(mode), mSampleRate(sampleRate)
{
    set(1000.0, 0.0);
}

void Filter::set(double cutoff, double resonance)
{
    // The upper limit keeps tan() away from its pole at half the sample rate: at 44100 Hz the
    // cutoff stops at 19845 Hz.
    cutoff = std::clamp(cutoff, 10.0, mSampleRate * 0.45);
    mG = std::tan(3.14159265358979 * cutoff / mSampleRate);
    mK = 2.0 - 1.96 * std::clamp(resonance, 0.0, 1.0);
    mA1 = 1.0 / (1.0 + mG * (mG + mK));
    mA2 = mG * mA1;
    mA3 = mG * mA2;
}

float Filter::process(float input)
{
    const double v3 = input - mIc2;
    const double v1 = mA1 * mIc1 + mA2 * v3;
    const double v2 = mIc2 + mA2 * mIc1 + mA3 * v3;
    mIc1 = 2.0 * v1 - mIc1;
    mIc2 = 2.0 * v2 - mIc2;
    switch (mMode)
    {
    case Mode::LowPass:
        return static_cast<float>(v2);
    case Mode::BandPass:
        return static_cast<float>(v1);
    case Mode::HighPass:
        return static_cast<float>(input - mK * v1 - v2);
    }
    return static_cast<float>(v2);
}

void Filter::reset()
{
    mIc1 = mIc2 = 0.0;
}

} // namespace mediakit
