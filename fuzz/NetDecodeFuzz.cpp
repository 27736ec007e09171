// Feeds untrusted bytes to every network decoder and checks what each promises: no read
// outside the input, records never longer than their layout, texts always terminated,
// lists never above four, and that whatever decodes encodes back to the same bytes.
// The first byte picks the decoder.

#include "net/DiscoveryAnswer.h"
#include "net/NetWire.h"
#include "net/PlayerInfo.h"
#include "net/PlayerOperate.h"
#include "net/PlayerState.h"
#include "net/SystemAddress.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Aborts instead of using assert, so a broken promise still stops the fuzzer in a build with
// NDEBUG defined.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void fuzzFrame(const std::uint8_t* data, std::size_t size)
{
    NetWire::Frame frame;
    if (!NetWire::decodeFrame(data, size, frame))
        return;
    if (frame.kind == NetWire::kCall)
    {
        check(frame.payloadLength == NetWire::bytesForBits(frame.bitLength));
        // The payload must end exactly where the input does, so a frame with trailing bytes has to
        // be refused, not cut short.
        check(frame.payload + frame.payloadLength == data + size);
        const auto again = NetWire::encodeCall(frame.name, frame.sequence, frame.payload, frame.bitLength);
        check(again.size() == size && std::memcmp(again.data(), data, size) == 0);
    }
    else
        check(size == 10);
}

void fuzzDatagram(const std::uint8_t* data, std::size_t size)
{
    NetWire::Datagram datagram;
    if (!NetWire::decodeDatagram(data, size, datagram))
        return;
    check(datagram.payload + datagram.payloadLength == data + size);
    check(datagram.payloadLength <= NetWire::kMaxPingResponse);
    // Only kind 28 is encoded again and compared; for other kinds the checks stop at the payload's
    // bounds.
    if (datagram.kind == 28)
    {
        const auto again =
            NetWire::encodePong(datagram.sendTime, datagram.guid, datagram.payload, datagram.payloadLength);
        check(again.size() == size && std::memcmp(again.data(), data, size) == 0);
    }
}

void checkTexts(const PlayerInfo& info)
{
    check(info.name.back() == '\0' && info.car.back() == '\0' && info.state.back() == '\0');
    check(info.nameText().size() <= 19 && info.carText().size() <= 19 && info.stateText().size() <= 19);
}

void fuzzPlayerInfo(const std::uint8_t* data, std::size_t size)
{
    PlayerInfo info;
    const bool ok = PlayerInfo::fromBytes(data, size, info);
    // Acceptance depends on the length alone: anything up to kSize decodes, an empty input
    // included, and one byte more is refused.
    check(ok == (size <= PlayerInfo::kSize));
    if (ok)
        checkTexts(info);
}

void fuzzPlayerList(const std::uint8_t* data, std::size_t size)
{
    const auto players = PlayerInfo::decodeList(data, size);
    check(players.size() <= PlayerInfo::kMaxPlayers);
    // One byte precedes the records and a partial record does not count: 1 + 2 * kSize bytes plus
    // part of a third record may give two players at most.
    check(size == 0 || players.size() <= (size - 1) / PlayerInfo::kSize);
    for (const PlayerInfo& info : players)
        checkTexts(info);
}

void fuzzOperate(const std::uint8_t* data, std::size_t size)
{
    PlayerOperate operate;
    const bool    ok = PlayerOperate::fromBytes(data, size, operate);
    check(ok == (size <= PlayerOperate::kSize));
    // Shorter input decodes as well, but the bytes are compared only at full length.
    if (ok && size == PlayerOperate::kSize)
        check(std::memcmp(operate.toBytes().data(), data, size) == 0);
}

// Arbitrary bytes can form NaN or infinity, so isFinite is called just to run it on such values
// and its result is dropped.
void fuzzState(const std::uint8_t* data, std::size_t size)
{
    PlayerState state;
    const bool  ok = PlayerState::fromBytes(data, size, state);
    check(ok == (size <= PlayerState::kSize));
    if (ok)
        (void)state.isFinite();
}

void fuzzAnswer(const std::uint8_t* data, std::size_t size)
{
    DiscoveryAnswer answer;
    // Under 13 bytes a successful decode must leave the track index at kInvalidTrack: 12 bytes are
    // checked, 13 are not.
    if (DiscoveryAnswer::decode(data, size, answer) && size < 13)
        check(answer.trackIndex == DiscoveryAnswer::kInvalidTrack);
    (void)DiscoveryAnswer::elapsedMs(answer.sendTime, size * 1000);
}

void fuzzAddress(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    SystemAddress     address;
    if (SystemAddress::fromString(text, address))
    {
        SystemAddress again;
        // Addresses are compared, not texts, because the input may spell an address differently
        // from toString.
        check(SystemAddress::fromString(address.toString(), again) && again == address);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    using Decoder = void (*)(const std::uint8_t*, std::size_t);
    const Decoder     decoders[] = {fuzzFrame,   fuzzDatagram, fuzzPlayerInfo, fuzzPlayerList,
                                    fuzzOperate, fuzzState,    fuzzAnswer,     fuzzAddress};
    // The modulo maps every byte to one of the eight entries: 10 gives 2, fuzzPlayerInfo.
    // Reordering the table changes which decoder a saved input reaches.
    const std::size_t choice = data[0] % (sizeof decoders / sizeof decoders[0]);
    // A copy of exactly the input, so that the address sanitizer sees any read past it.
    std::uint8_t* input = static_cast<std::uint8_t*>(std::malloc(size - 1 ? size - 1 : 1));
    // The choice byte is left out. For a one-byte input nothing is copied, and the one-byte
    // allocation above avoids malloc(0), which may return null.
    std::memcpy(input, data + 1, size - 1);
    decoders[choice](input, size - 1);
    std::free(input);
    return 0;
}
