/*
 * Draws repeatable pseudo-random numbers by stepping a 64-bit counter and scrambling it; the
 * lattice hash is separate and leaves that state alone.
 */
#include "mediakit/Random.h"

namespace mediakit
{

std::uint64_t Random::next()
{
    // The odd increment takes the state through all 64-bit values before repeating, so zero is a
    // usable seed.
    std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::uniform()
{
    // 24 bits fill a float's mantissa exactly.
    return static_cast<float>(next() >> 40) / 16777216.0f;
}

int Random::integer(int lo, int hi)
{
    // The 1 makes hi reachable: 0..255 gives a span of 256. Needs hi >= lo.
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1u;
    return lo + static_cast<int>(next() % span);
}

std::uint32_t Random::hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

} // namespace mediakit
