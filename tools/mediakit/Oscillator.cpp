/*
 * Produces a waveform sample by sample from a phase that runs from 0 to 1 each cycle. Each call
 * shapes the current phase, softens any jump with polyBlep, then advances the phase. Since the
 * phase carries over, the frequency may change between calls without a break in the wave.
 */
#include "mediakit/Oscillator.h"

#include <cmath>

namespace mediakit
{

namespace
{

// The polyBLEP residual that rounds off a unit step at phase 0 over one sample on each side.
double polyBlep(double t, double dt)
{
    // Just after the step the residual runs from -1 to 0; just before it, from 0 to 1. A saw
    // therefore passes through 0 at its jump: -1 - (-1) = 0.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

Oscillator::Oscillator(Wave wave, int sampleRate, double phase)
    : mWave(wave), mInverseRate(1.0 / sampleRate), mPhase(phase - std::floor(phase))
{
}

float Oscillator::next(double frequency)
{
    const double dt = frequency * mInverseRate;
    const double t = mPhase;
    double       value;
    switch (mWave)
    {
    case Wave::Sine:
        value = std::sin(2.0 * 3.14159265358979 * t);
        break;
    case Wave::Triangle:
        // Starts at -1 and peaks at t = 0.5; it has no jump, so it needs no correction.
        value = 1.0 - 4.0 * std::fabs(t - 0.5);
        break;
    case Wave::Saw:
        value = 2.0 * t - 1.0 - polyBlep(t, dt);
        break;
    case Wave::Square:
    case Wave::Pulse:
    {
        const double width = mWave == Wave::Square ? 0.5 : mPulseWidth;
        value = t < width ? 1.0 : -1.0;
        value += polyBlep(t, dt);
        // Phase measured from the falling edge, wrapped into 0..1: t = 0.25 with width 0.5 gives
        // 0.75.
        double falling = t - width;
        if (falling < 0.0)
            falling += 1.0;
        value -= polyBlep(falling, dt);
        break;
    }
    default:
        value = 0.0;
        break;
    }
    mPhase += dt;
    mPhase -= std::floor(mPhase);
    return static_cast<float>(value);
}

} // namespace mediakit
