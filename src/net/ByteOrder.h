#pragma once

#include <cstdint>
#include <cstring>

// Little-endian reading and writing of the fixed-size fields of our records and datagrams.
// Written byte by byte so that the layout never depends on the compiler's struct packing.
namespace ByteOrder
{
inline void putU32(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t getU32(const std::uint8_t* in)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

inline void putU64(std::uint8_t* out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint64_t getU64(const std::uint8_t* in)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

inline void putI32(std::uint8_t* out, std::int32_t value)
{
    putU32(out, static_cast<std::uint32_t>(value));
}

inline std::int32_t getI32(const std::uint8_t* in)
{
    return static_cast<std::int32_t>(getU32(in));
}

inline void putF32(std::uint8_t* out, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(out, bits);
}

inline float getF32(const std::uint8_t* in)
{
    const std::uint32_t bits = getU32(in);
    float               value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace ByteOrder
