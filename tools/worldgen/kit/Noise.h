#pragma once

#include <cstdint>
#include <vector>

// Tileable value noise on a square lattice, summed over octaves (fBm). Textures use the
// periodic form so they repeat without seams; terrain uses large periods.
class Noise
{
public:
    // period: lattice cells before the pattern repeats (per octave 0).
    Noise(uint32_t seed, int period);

    // One octave at lattice coordinates (x, y), in [0, 1].
    float value(float x, float y, int period) const;
    // Octaves summed with halving amplitude, normalised to [0, 1]; x, y in [0, 1) tile.
    float fbm(float u, float v, int octaves, float persistence = 0.5f) const;

private:
    float lattice(int x, int y) const;

    std::vector<float> mValues; // random lattice values, 256 x 256
    int                mPeriod; // lattice cells across one tile at octave 0
};
