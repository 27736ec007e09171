/*
 * Builds repeatable 2D noise from a shuffled byte table that is filled in the constructor and only
 * read afterwards. A sample finds its lattice cell, takes a value or gradient at the four corners
 * and blends them with a smooth curve. The fractal and ridged sums stack perlin calls at doubling
 * frequencies.
 */
#include "mediakit/Noise.h"

#include "mediakit/Random.h"

#include <cmath>

namespace mediakit
{

namespace
{

float fade(float t)
{
    // The slope is zero at t = 0 and t = 1, so neighbouring cells join without a visible crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

Noise::Noise(std::uint32_t seed)
{
    for (int i = 0; i < 256; ++i)
        mPermutation[i] = static_cast<std::uint8_t>(i);
    Random random(seed);
    // Fisher-Yates shuffle: swapping keeps the table a permutation of 0..255, and j may equal i,
    // so an entry can stay put.
    for (int i = 255; i > 0; --i)
    {
        const int j = random.integer(0, i);
        std::swap(mPermutation[i], mPermutation[j]);
    }
    for (int i = 0; i < 256; ++i)
        mPermutation[256 + i] = mPermutation[i];
}

float Noise::lattice(int x, int y) const
{
    // The masks also bring negative coordinates into the table; the field repeats every 256 cells
    // on both axes.
    return mPermutation[(mPermutation[x & 255] + y) & 511] / 255.0f;
}

float Noise::gradientDot(int x, int y, float dx, float dy) const
{
    // Eight unit-ish gradient directions are enough for textures and avoid a table of floats.
    switch (mPermutation[(mPermutation[x & 255] + y) & 511] & 7)
    {
    case 0:
        return dx + dy;
    case 1:
        return dx - dy;
    case 2:
        return -dx + dy;
    case 3:
        return -dx - dy;
    case 4:
        // Stretched to the diagonals' length, sqrt(2), so no direction is stronger than another.
        return dx * 1.4142f;
    case 5:
        return -dx * 1.4142f;
    case 6:
        return dy * 1.4142f;
    default:
        return -dy * 1.4142f;
    }
}

float Noise::value(float x, float y) const
{
    // floor, unlike a plain cast, suits negative input: -0.25 gives cell -1 and fraction 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int   ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float u = fade(x - fx), v = fade(y - fy);
    const float top = lerp(lattice(ix, iy), lattice(ix + 1, iy), u);
    const float bottom = lerp(lattice(ix, iy + 1), lattice(ix + 1, iy + 1), u);
    return lerp(top, bottom, v);
}

float Noise::perlin(float x, float y) const
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int   ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    const float top = lerp(gradientDot(ix, iy, dx, dy), gradientDot(ix + 1, iy, dx - 1, dy), u);
    const float bottom =
        lerp(gradientDot(ix, iy + 1, dx, dy - 1), gradientDot(ix + 1, iy + 1, dx - 1, dy - 1), u);
    // Undoes the sqrt(2) gradient length. At a cell centre with all four gradients pointing
    // inwards each corner gives 0.5 + 0.5 = 1, so the result is 0.7071.
    return lerp(top, bottom, v) * 0.7071f;
}

float Noise::fractal(float x, float y, int octaves, float gain) const
{
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i)
    {
        // Each octave is offset so the lattice zeros of one octave do not line up with the next.
        sum += amplitude * perlin(x + i * 17.31f, y + i * 9.73f);
        norm += amplitude;
        amplitude *= gain;
        x *= 2.0f;
        y *= 2.0f;
    }
    // Needs at least one octave, since norm is the divisor.
    return sum / norm;
}

float Noise::ridged(float x, float y, int octaves) const
{
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i)
    {
        // Zero crossings of the noise become crests of height 1, and squaring narrows them.
        const float r = 1.0f - std::fabs(perlin(x + i * 31.7f, y + i * 5.1f));
        sum += amplitude * r * r;
        norm += amplitude;
        amplitude *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
    }
    return sum / norm;
}

} // namespace mediakit
