#include "net/NetGuid.h"

#include <chrono>
#include <random>

NetGuid NetGuid::generate()
{
    // random_device alone may be a fixed sequence on some systems: mix in the clock.
    std::random_device device;
    std::uint64_t      value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    value ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937_64 mixer(value);
    value = mixer();
    return NetGuid(value == 0 ? 1 : value);
}

std::string NetGuid::toString() const
{
    return std::to_string(mValue);
}
