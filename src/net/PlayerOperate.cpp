/*
 * Converts a driving command to and from its 12 wire bytes; isPlausible is a separate check that
 * fromBytes does not make.
 */
#include "net/PlayerOperate.h"

#include "net/ByteOrder.h"

#include <cmath>
#include <cstring>

std::array<std::uint8_t, PlayerOperate::kSize> PlayerOperate::toBytes() const
{
    std::array<std::uint8_t, kSize> out{};
    ByteOrder::putI32(&out[0], carIndex);
    ByteOrder::putI32(&out[4], command);
    ByteOrder::putF32(&out[8], argument);
    return out;
}

bool PlayerOperate::fromBytes(const std::uint8_t* data, std::size_t length, PlayerOperate& out)
{
    if (length > kSize || (length > 0 && !data))
        return false;
    // An encoded default record supplies the tail of a short input: 8 bytes set carIndex and
    // command and leave argument at 0.
    std::array<std::uint8_t, kSize> bytes = PlayerOperate().toBytes();
    if (length > 0)
        std::memcpy(bytes.data(), data, length);
    out.carIndex = ByteOrder::getI32(&bytes[0]);
    out.command = ByteOrder::getI32(&bytes[4]);
    out.argument = ByteOrder::getF32(&bytes[8]);
    return true;
}

bool PlayerOperate::isPlausible() const
{
    return command != kLocalOnlyFreeze && std::isfinite(argument);
}
