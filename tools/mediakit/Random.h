#pragma once

#include <cstdint>

namespace mediakit
{

// A small seeded generator (SplitMix64), so every picture and sound comes out the same each build.
class Random
{
public:
    explicit Random(std::uint64_t seed) : mState(seed) {}

    // Next raw 64-bit value.
    std::uint64_t next();

    // Uniform float in [0, 1).
    float uniform();

    // Uniform float in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

    // Uniform integer in [lo, hi].
    int integer(int lo, int hi);

    // Uniform float in [-1, 1), the usual white-noise sample.
    float bipolar() { return uniform() * 2.0f - 1.0f; }

    // Hash of a 32-bit lattice point, for noise fields that need no state.
    static std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

private:
    std::uint64_t mState; // generator state, advanced by each draw
};

} // namespace mediakit
