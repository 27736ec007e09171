#pragma once

#include <cstdint>

// Small deterministic random source (splitmix64): the same seed gives the same world on
// every machine and every build, unlike the standard distributions.
class Rng
{
public:
    explicit Rng(uint64_t seed);

    uint64_t next();
    // Uniform in [0, 1).
    float uniform();
    // Uniform in [low, high).
    float range(float low, float high);
    // Uniform integer in [0, count).
    int below(int count);

private:
    uint64_t mState; // generator state, advanced by every draw
};
