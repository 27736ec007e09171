#pragma once

#include <cstdint>
#include <string>

// A peer's identity for the lifetime of its socket: a random 64-bit number, drawn anew
// each time a peer starts, so a client made after a race is never taken for the old one.
class NetGuid
{
public:
    NetGuid() = default;
    explicit NetGuid(std::uint64_t value) : mValue(value) {}

    // A fresh random identity.
    static NetGuid generate();

    std::uint64_t value() const { return mValue; }
    // The decimal text of the 64-bit value; discovery keys its answers by it.
    std::string toString() const;

    bool operator==(const NetGuid& other) const { return mValue == other.mValue; }
    bool operator!=(const NetGuid& other) const { return mValue != other.mValue; }

private:
    std::uint64_t mValue = 0; // the identity; 0 means none known yet
};
