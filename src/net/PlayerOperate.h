#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One driving command of one car, 12 bytes on the wire, little-endian:
//   0 carIndex (int32), 4 command (int32, a car command code, never 15), 8 argument (float).
struct PlayerOperate
{
    static constexpr std::size_t  kSize = 12;            // bytes on the wire
    static constexpr std::int32_t kLocalOnlyFreeze = 15; // the start freeze, never networked

    std::int32_t carIndex = 0; // the car's slot
    std::int32_t command = 0;  // car command code
    float        argument = 0; // the command's argument

    std::array<std::uint8_t, kSize> toBytes() const;
    // Copies length bytes over a default record; false when longer than the layout.
    static bool fromBytes(const std::uint8_t* data, std::size_t length, PlayerOperate& out);
    // Whether a peer may send it: a finite argument and not the local-only freeze.
    bool isPlausible() const;
};
