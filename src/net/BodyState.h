#pragma once

#include <cstddef>
#include <cstdint>

// One rigid body of a car, 52 bytes on the wire, little-endian floats:
//   0 position x, y, z; 12 orientation w, x, y, z; 28 linear velocity x, y, z;
//   40 angular velocity x, y, z.
struct BodyState
{
    static constexpr std::size_t kSize = 52; // bytes on the wire

    float position[3] = {0, 0, 0};        // world position, scene units
    float orientation[4] = {1, 0, 0, 0};  // quaternion w, x, y, z
    float linearVelocity[3] = {0, 0, 0};  // scene units per second
    float angularVelocity[3] = {0, 0, 0}; // radians per second

    void write(std::uint8_t* out) const;
    void read(const std::uint8_t* in);
    // All thirteen numbers are finite: a NaN would wreck the physics of every other game.
    bool isFinite() const;
};
