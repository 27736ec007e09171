#pragma once

#include "net/BodyState.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The physical state of one car, 268 bytes on the wire, little-endian:
//   0 carIndex (int32); 4 chassis; 56, 108, 160, 212 wheels 0..3 (BodyState each);
//   264 snap (u8: 1 place exactly, 0 blend); 265..267 zero.
struct PlayerState
{
    static constexpr std::size_t kSize = 268; // bytes on the wire
    static constexpr std::size_t kWheels = 4; // in the vehicle's wheel order

    std::int32_t carIndex = 0; // the car's slot
    BodyState    chassis;      // the car's body
    BodyState    wheels[kWheels];
    std::uint8_t snap = 0; // 1: place the bodies exactly; the game always sends 0

    std::array<std::uint8_t, kSize> toBytes() const;
    // Copies length bytes over a default record (identity orientations); false when longer.
    static bool fromBytes(const std::uint8_t* data, std::size_t length, PlayerState& out);
    // Every body is finite.
    bool isFinite() const;
};
