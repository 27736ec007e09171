#pragma once

#include <cstddef>
#include <cstdint>

// A server's answer to discovery as the game receives it (packet ID_PONG): byte 0 is 28,
// bytes 1..8 the ping's send time echoed back (LE 64-bit, ms), bytes 9.. the server's answer,
// whose first four bytes are the host's track index (LE signed 32-bit).
struct DiscoveryAnswer
{
    static constexpr int kInvalidTrack = -1; // the answer names no track

    std::uint64_t sendTime = 0;               // when our ping left, ms of NetPeer::getTime
    int           trackIndex = kInvalidTrack; // the host's track; kInvalidTrack when absent

    // False when the packet is no pong at all. An answer shorter than four bytes (a server
    // still answering with its start-up text, say) gives kInvalidTrack.
    static bool decode(const std::uint8_t* data, std::size_t length, DiscoveryAnswer& out);

    // Milliseconds between sending the ping at sendTime and now; 0 when the clock is behind.
    static int elapsedMs(std::uint64_t sendTime, std::uint64_t now);
};
