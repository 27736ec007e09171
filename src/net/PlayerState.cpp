/*
 * Converts a car's physical state to and from its 268-byte record, with BodyState writing and
 * reading each body at a fixed offset. Decoding does not call isFinite; that check is separate.
 */
#include "net/PlayerState.h"

#include "net/ByteOrder.h"

#include <cstring>

namespace
{
const std::size_t kChassisOffset = 4;
const std::size_t kSnapOffset = 264;

std::size_t wheelOffset(std::size_t wheel)
{
    // The chassis fills the slot before wheel 0, hence the + 1: with 52-byte bodies wheel 0 starts
    // at 4 + 52 = 56 and wheel 3 at 4 + 208 = 212.
    return kChassisOffset + BodyState::kSize * (wheel + 1);
}
} // namespace

std::array<std::uint8_t, PlayerState::kSize> PlayerState::toBytes() const
{
    std::array<std::uint8_t, kSize> out{};
    ByteOrder::putI32(&out[0], carIndex);
    chassis.write(&out[kChassisOffset]);
    for (std::size_t i = 0; i < kWheels; ++i)
        wheels[i].write(&out[wheelOffset(i)]);
    out[kSnapOffset] = snap;
    return out;
}

bool PlayerState::fromBytes(const std::uint8_t* data, std::size_t length, PlayerState& out)
{
    if (length > kSize || (length > 0 && !data))
        return false;
    // Encoded defaults, not zeros, fill the tail of a short input, so bodies it does not reach
    // keep their identity orientation.
    std::array<std::uint8_t, kSize> bytes = PlayerState().toBytes();
    if (length > 0)
        std::memcpy(bytes.data(), data, length);
    out.carIndex = ByteOrder::getI32(&bytes[0]);
    out.chassis.read(&bytes[kChassisOffset]);
    for (std::size_t i = 0; i < kWheels; ++i)
        out.wheels[i].read(&bytes[wheelOffset(i)]);
    out.snap = bytes[kSnapOffset];
    return true;
}

bool PlayerState::isFinite() const
{
    if (!chassis.isFinite())
        return false;
    for (const BodyState& wheel : wheels)
        if (!wheel.isFinite())
            return false;
    return true;
}
