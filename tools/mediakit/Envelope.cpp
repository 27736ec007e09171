#include "mediakit/Envelope.h"

#include <algorithm>
#include <cmath>

namespace mediakit
{

Envelope::Envelope(float attack, float decay, float sustain, float release)
    : mAttack(std::max(attack, 0.0005f)), mDecay(std::max(decay, 0.001f)), mSustain(sustain),
      mRelease(std::max(release, 0.002f))
{
}

float Envelope::held(double time) const
{
    if (time < mAttack)
        return static_cast<float>(time / mAttack);
    // Exponential-looking decay that reaches the sustain level after about `decay` seconds.
    const double k = (time - mAttack) / mDecay;
    return mSustain + (1.0f - mSustain) * static_cast<float>(std::exp(-4.0 * k));
}

float Envelope::at(double time, double gate) const
{
    if (time < 0.0)
        return 0.0f;
    if (time < gate)
        return held(time);
    const double k = (time - gate) / mRelease;
    if (k >= 1.0)
        return 0.0f;
    // The release curve starts at the level reached and lands on exactly zero: no click at the end.
    const float  from = held(gate);
    const double fall = (1.0 - k);
    return from * static_cast<float>(fall * fall * fall);
}

} // namespace mediakit
