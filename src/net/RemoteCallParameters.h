#pragma once

#include "net/NetGuid.h"
#include "net/SystemAddress.h"

#include <cstdint>

class NetPeer;

// What a remote-call handler receives. The input is valid only during the handler.
struct RemoteCallParameters
{
    const std::uint8_t* input = nullptr;        // the record the caller sent
    std::uint32_t       numberOfBitsOfData = 0; // its length in bits; bytes are bits / 8
    SystemAddress       sender;                 // the calling system
    NetGuid             senderGuid;             // the calling system's identity
    NetPeer*            recipient = nullptr;    // the peer that received the call
    std::uint64_t       arrivalMs = 0;          // NetPeer::getTime() when it arrived
};
