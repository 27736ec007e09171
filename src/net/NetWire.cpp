/*
 * Builds and parses the peer's two message families as plain byte vectors, holding no state
 * between calls. Encoders size the buffer first and fill it by fixed offsets; decoders check every
 * length before reading the bytes it covers and write the result only once all checks pass, so a
 * refused message leaves the output as it was. A receiver asks isUnconnected first, then hands the
 * bytes to decodeDatagram or decodeFrame. Decoded payload pointers look into the caller's buffer
 * and last no longer than it does.
 */
#include "net/NetWire.h"

#include "net/ByteOrder.h"
#include "net/MessageId.h"

#include <cstring>

namespace
{
const std::uint8_t kMagic[4] = {'Z', 'V', 'N', '1'};
const std::size_t  kHeaderSize = 21;    // magic, kind, time, guid
const std::size_t  kGreetingSize = 10;  // kind, version, guid
const std::size_t  kCallFixedSize = 10; // kind, name length, sequence, bit length

std::vector<std::uint8_t> greeting(std::uint8_t kind, std::uint64_t guid)
{
    std::vector<std::uint8_t> frame(kGreetingSize);
    frame[0] = kind;
    frame[1] = NetWire::kVersion;
    ByteOrder::putU64(&frame[2], guid);
    return frame;
}

// Leaves payloadLength zeroed bytes after the header for the caller to fill, so a ping passes 0
// and is complete on return.
std::vector<std::uint8_t> datagramHeader(std::uint8_t kind, std::uint64_t sendTime, std::uint64_t guid,
                                         std::size_t payloadLength)
{
    std::vector<std::uint8_t> datagram(kHeaderSize + payloadLength);
    std::memcpy(datagram.data(), kMagic, sizeof kMagic);
    datagram[4] = kind;
    ByteOrder::putU64(&datagram[5], sendTime);
    ByteOrder::putU64(&datagram[13], guid);
    return datagram;
}

bool decodeGreeting(const std::uint8_t* data, std::size_t length, NetWire::Frame& out)
{
    // The exact length test comes first, which makes reading data[1] and the eight GUID bytes safe
    // for a one-byte frame too.
    if (length != kGreetingSize || data[1] != NetWire::kVersion)
        return false;
    out.kind = static_cast<NetWire::FrameKind>(data[0]);
    out.guid = ByteOrder::getU64(data + 2);
    return true;
}

bool decodeCall(const std::uint8_t* data, std::size_t length, NetWire::Frame& out)
{
    // The shortest call is 11 bytes: the fixed 10 plus a one-character name.
    if (length < kCallFixedSize + 1)
        return false;
    const std::size_t nameLength = data[1];
    // Must stay ahead of the name copy and the tail reads: it proves that the name, sequence and
    // bit length all lie inside the frame, and keeps the subtraction further down from wrapping
    // below zero.
    if (nameLength == 0 || nameLength > NetWire::kMaxNameLength || length < kCallFixedSize + nameLength)
        return false;
    std::string name(reinterpret_cast<const char*>(data + 2), nameLength);
    if (!NetWire::isValidCallName(name))
        return false;
    const std::uint8_t* tail = data + 2 + nameLength;
    const std::uint32_t bitLength = ByteOrder::getU32(tail + 4);
    // A record of 12 bits takes (12 + 7) / 8 = 2 bytes, so with a 5-character name the frame must
    // be 10 + 5 + 2 = 17 bytes long.
    const std::size_t   bytes = NetWire::bytesForBits(bitLength);
    // The record must fill the frame exactly: no hidden bytes, none missing.
    if (bytes > NetWire::kMaxCallPayload || length - kCallFixedSize - nameLength != bytes)
        return false;
    out.kind = NetWire::kCall;
    out.name = std::move(name);
    out.sequence = ByteOrder::getU32(tail);
    out.bitLength = bitLength;
    // Not a copy; with an empty record this points just past the frame and must not be read.
    out.payload = tail + 8;
    out.payloadLength = bytes;
    return true;
}
} // namespace

bool NetWire::isValidCallName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    for (const char c : name)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

std::vector<std::uint8_t> NetWire::encodeHello(std::uint64_t guid)
{
    return greeting(kHello, guid);
}

std::vector<std::uint8_t> NetWire::encodeWelcome(std::uint64_t guid)
{
    return greeting(kWelcome, guid);
}

std::vector<std::uint8_t> NetWire::encodeCall(const std::string& name, std::uint32_t sequence,
                                              const void* payload, std::uint32_t bitLength)
{
    const std::size_t bytes = bytesForBits(bitLength);
    // A null payload is accepted only with a bit length of 0. The name check also guarantees that
    // its size fits the single length byte.
    if (!isValidCallName(name) || bytes > kMaxCallPayload || (bytes > 0 && !payload))
        return {};
    std::vector<std::uint8_t> frame(kCallFixedSize + name.size() + bytes);
    frame[0] = kCall;
    frame[1] = static_cast<std::uint8_t>(name.size());
    std::memcpy(&frame[2], name.data(), name.size());
    std::uint8_t* tail = &frame[2 + name.size()];
    ByteOrder::putU32(tail, sequence);
    ByteOrder::putU32(tail + 4, bitLength);
    if (bytes > 0)
        std::memcpy(tail + 8, payload, bytes);
    return frame;
}

// Dispatches on the first byte alone. A Hello or Welcome sets just kind and guid, so a Frame
// reused after a call still carries the old name and payload pointer.
bool NetWire::decodeFrame(const std::uint8_t* data, std::size_t length, Frame& out)
{
    if (!data || length == 0)
        return false;
    switch (data[0])
    {
    case kHello:
    case kWelcome:
        return decodeGreeting(data, length, out);
    case kCall:
        return decodeCall(data, length, out);
    default:
        return false;
    }
}

bool NetWire::isUnconnected(const std::uint8_t* data, std::size_t length)
{
    return data && length >= sizeof kMagic && std::memcmp(data, kMagic, sizeof kMagic) == 0;
}

std::vector<std::uint8_t> NetWire::encodePing(bool openConnectionsOnly, std::uint64_t sendTime,
                                              std::uint64_t guid)
{
    return datagramHeader(openConnectionsOnly ? ID_PING_OPEN_CONNECTIONS : ID_PING, sendTime, guid, 0);
}

std::vector<std::uint8_t> NetWire::encodePong(std::uint64_t sendTime, std::uint64_t guid,
                                              const std::uint8_t* payload, std::size_t payloadLength)
{
    // Null means an empty answer whatever length was passed; a 500-byte answer keeps its first 400
    // bytes.
    if (!payload || payloadLength > kMaxPingResponse)
        payloadLength = payload ? kMaxPingResponse : 0;
    std::vector<std::uint8_t> datagram = datagramHeader(ID_PONG, sendTime, guid, payloadLength);
    if (payloadLength > 0)
        std::memcpy(&datagram[kHeaderSize], payload, payloadLength);
    return datagram;
}

bool NetWire::decodeDatagram(const std::uint8_t* data, std::size_t length, Datagram& out)
{
    // The header length check also protects the subtractions below, which are unsigned.
    if (!isUnconnected(data, length) || length < kHeaderSize)
        return false;
    const std::uint8_t kind = data[4];
    if (kind == ID_PING || kind == ID_PING_OPEN_CONNECTIONS)
    {
        if (length != kPingSize)
            return false;
    }
    else if (kind != ID_PONG || length - kHeaderSize > kMaxPingResponse)
        return false;
    out.kind = kind;
    out.sendTime = ByteOrder::getU64(data + 5);
    out.guid = ByteOrder::getU64(data + 13);
    out.payload = data + kHeaderSize;
    out.payloadLength = length - kHeaderSize;
    return true;
}
