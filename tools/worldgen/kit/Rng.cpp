/*
 * Steps a 64-bit state by a fixed odd constant and scrambles it into each result; the float and
 * integer helpers are built on that one stream, so the order of calls decides every value.
 */
#include "kit/Rng.h"

Rng::Rng(uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
{
}

uint64_t Rng::next()
{
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::uniform()
{
    // The top 24 bits convert to float exactly, so the largest result stays below 1.
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

float Rng::range(float low, float high)
{
    return low + (high - low) * uniform();
}

int Rng::below(int count)
{
    // A count of zero or less returns 0 without advancing the state.
    return count <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(count));
}
