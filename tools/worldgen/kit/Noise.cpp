/*
 * Makes repeating value noise from a table of random numbers fixed by the seed. fbm sums octaves
 * of value, each with twice the period of the one before, and value blends smoothly between the
 * four lattice points around a position.
 */
#include "kit/Noise.h"

#include "kit/Rng.h"

#include <cmath>

namespace
{
const int kSize = 256;

float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

int wrap(int v, int period)
{
    // The remainder of a negative number is negative: -1 with period 8 gives -1, then 7.
    int m = v % period;
    return m < 0 ? m + period : m;
}
} // namespace

Noise::Noise(uint32_t seed, int period) : mValues(kSize * kSize), mPeriod(period)
{
    Rng rng(seed);
    for (float& v : mValues)
        v = rng.uniform();
}

float Noise::lattice(int x, int y) const
{
    // The masks stand for a remainder by kSize and work only while it is a power of two.
    return mValues[(y & (kSize - 1)) * kSize + (x & (kSize - 1))];
}

float Noise::value(float x, float y, int period) const
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int   ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const int   x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    const int   y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
    const float a = lattice(x0, y0), b = lattice(x1, y0);
    const float c = lattice(x0, y1), d = lattice(x1, y1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Needs at least one octave, or norm stays 0. Dividing by norm brings the sum back to the range of
// one octave.
float Noise::fbm(float u, float v, int octaves, float persistence) const
{
    float sum = 0.0f, norm = 0.0f, amplitude = 1.0f;
    int   period = mPeriod;
    for (int i = 0; i < octaves; ++i)
    {
        sum += amplitude * value(u * period, v * period, period);
        norm += amplitude;
        amplitude *= persistence;
        period *= 2;
    }
    return sum / norm;
}
