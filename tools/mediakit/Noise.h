#pragma once

#include <array>
#include <cstdint>

namespace mediakit
{

// Seeded 2D noise fields for textures: value noise, Perlin gradient noise and their fractal sums.
class Noise
{
public:
    explicit Noise(std::uint32_t seed);

    // Smoothly interpolated random values on the integer lattice, result in 0..1.
    float value(float x, float y) const;

    // Perlin gradient noise, result roughly in -1..1, zero on the lattice points.
    float perlin(float x, float y) const;

    // Fractal sum of Perlin octaves, each at twice the frequency and `gain` times the amplitude;
    // normalised to roughly -1..1.
    float fractal(float x, float y, int octaves, float gain = 0.5f) const;

    // Ridged fractal noise (sharp crests, as for clouds and rock), result in 0..1.
    float ridged(float x, float y, int octaves) const;

private:
    float lattice(int x, int y) const;
    float gradientDot(int x, int y, float dx, float dy) const;

    std::array<std::uint8_t, 512> mPermutation; // shuffled 0..255 twice, picks a gradient per lattice point
};

} // namespace mediakit
