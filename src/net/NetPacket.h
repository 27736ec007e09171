#pragma once

#include "net/NetGuid.h"
#include "net/SystemAddress.h"

#include <cstdint>
#include <vector>

// One message for the game from NetPeer::receive: byte 0 is a MessageId.
struct NetPacket
{
    std::vector<std::uint8_t> data;          // the message; data[0] is its identifier
    SystemAddress             systemAddress; // the system it came from
    NetGuid                   guid;          // that system's identity (0 when not yet known)

    std::size_t length() const { return data.size(); }
};
