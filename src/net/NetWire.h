#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Our formats on the wire, as pure encode and decode functions (the fuzzer drives the
// decoders). Two kinds of message share the one UDP socket of a peer:
//
// Unconnected datagrams (pings and pongs), recognised by their magic before ENet sees them:
//   0..3 magic "ZVN1"; 4 kind (1 ping, 2 ping-open-connections, 28 pong);
//   5..12 send time in ms (LE 64-bit; a pong echoes the ping's); 13..20 sender GUID (LE 64-bit);
//   pong only: 21.. the answer payload (at most kMaxPingResponse bytes). A ping is exactly
//   21 bytes. 'Z' has ENet's "compressed" header bit set, which ENet refuses on a host without
//   a compressor, so a real ENet datagram can never be taken for ours or the other way round.
//
// Frames inside an ENet connection:
//   Hello / Welcome: 0 kind; 1 version; 2..9 GUID (LE 64-bit) — exactly 10 bytes.
//   Call: 0 kind; 1 name length n (1..kMaxNameLength); 2.. name; then sequence (LE 32-bit,
//   0 when unsequenced) and bit length (LE 32-bit); then exactly ceil(bits / 8) payload bytes.
class NetWire
{
public:
    static constexpr std::size_t   kMaxNameLength = 63;     // longest remote-call name
    static constexpr std::size_t   kMaxCallPayload = 16384; // largest remote-call record, bytes
    static constexpr std::size_t   kMaxPingResponse = 400;  // largest discovery answer, bytes
    static constexpr std::size_t   kPingSize = 21;          // bytes of a ping datagram
    static constexpr std::uint8_t  kVersion = 1;            // Hello/Welcome protocol version
    static constexpr std::uint32_t kReasonClosed = 1;       // disconnect data: closed on purpose
    static constexpr std::uint32_t kReasonFull = 2;         // disconnect data: server full
    static constexpr std::uint32_t kReasonFlood = 3;        // disconnect data: sent more than we take
    static constexpr std::size_t   kOrderingChannels = 4;   // ordering channels 0..3

    enum FrameKind : std::uint8_t
    {
        kHello = 1,   // client to server after connecting: the client's GUID
        kWelcome = 2, // server to client: accepted, with the server's GUID
        kCall = 3,    // a named remote call
    };

    struct Frame
    {
        FrameKind           kind = kCall;
        std::uint64_t       guid = 0;          // Hello and Welcome
        std::string         name;              // Call: the remote-call name
        std::uint32_t       sequence = 0;      // Call: sequence number, 0 when unsequenced
        std::uint32_t       bitLength = 0;     // Call: record length in bits
        const std::uint8_t* payload = nullptr; // Call: the record, inside the decoded buffer
        std::size_t         payloadLength = 0; // Call: bytes of the record
    };

    struct Datagram
    {
        std::uint8_t        kind = 0;          // 1, 2 (pings) or 28 (pong)
        std::uint64_t       sendTime = 0;      // ms of the pinging side's clock
        std::uint64_t       guid = 0;          // identity of the datagram's sender
        const std::uint8_t* payload = nullptr; // pong answer, inside the decoded buffer
        std::size_t         payloadLength = 0; // bytes of the answer
    };

    // ENet channels: each ordering channel has a reliable and an unreliable one.
    static std::uint8_t reliableChannel(std::uint8_t orderingChannel) { return orderingChannel * 2; }
    static std::uint8_t unreliableChannel(std::uint8_t orderingChannel) { return orderingChannel * 2 + 1; }
    static std::size_t  channelCount() { return kOrderingChannels * 2; }

    // A name is 1..kMaxNameLength printable ASCII characters without spaces.
    static bool isValidCallName(const std::string& name);

    static std::vector<std::uint8_t> encodeHello(std::uint64_t guid);
    static std::vector<std::uint8_t> encodeWelcome(std::uint64_t guid);
    // Empty when the name is invalid or the record too long.
    static std::vector<std::uint8_t> encodeCall(const std::string& name, std::uint32_t sequence,
                                                const void* payload, std::uint32_t bitLength);
    // False for anything that is not exactly one well-formed frame.
    static bool decodeFrame(const std::uint8_t* data, std::size_t length, Frame& out);

    // Whether a raw datagram carries our magic (then it is ours, well-formed or not).
    static bool                      isUnconnected(const std::uint8_t* data, std::size_t length);
    static std::vector<std::uint8_t> encodePing(bool openConnectionsOnly, std::uint64_t sendTime,
                                                std::uint64_t guid);
    // The answer is cut at kMaxPingResponse bytes.
    static std::vector<std::uint8_t> encodePong(std::uint64_t sendTime, std::uint64_t guid,
                                                const std::uint8_t* payload, std::size_t payloadLength);
    static bool decodeDatagram(const std::uint8_t* data, std::size_t length, Datagram& out);

    // The bytes a record of bitLength bits takes.
    static std::size_t bytesForBits(std::uint32_t bitLength) { return (std::size_t(bitLength) + 7) / 8; }
};
