/*
 * Converts player records between fixed-size text fields in memory and a fixed byte layout, singly
 * or as a list with a leading count byte. Both directions share the offsets below, so a layout
 * change has to reach toBytes and fromBytes together.
 */
#include "net/PlayerInfo.h"

#include "net/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace
{
const std::size_t kNameOffset = 0;
const std::size_t kCarOffset = 20;
const std::size_t kStateOffset = 40;
const std::size_t kPreparedOffset = 60;
const std::size_t kCarIndexOffset = 64;
const std::size_t kFinishOffset = 68;

void readText(std::array<char, PlayerInfo::kTextField>& field, const std::uint8_t* in)
{
    std::memcpy(field.data(), in, field.size());
    field.back() = '\0'; // a peer's unterminated text is cut at 19 bytes
}
} // namespace

std::string PlayerInfo::textOf(const std::array<char, kTextField>& field)
{
    // Without a terminator the search stops at the field's end, so the whole field becomes the
    // text.
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

void PlayerInfo::setText(std::array<char, kTextField>& field, const std::string& text)
{
    // Clearing first removes the tail of a longer old text and supplies the terminator: a 25-byte
    // text keeps 19 bytes, and the last stays zero.
    field.fill('\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), field.size() - 1));
}

std::array<std::uint8_t, PlayerInfo::kSize> PlayerInfo::toBytes() const
{
    // Zeroed so that the gap at bytes 61 to 63 goes out as zeros.
    std::array<std::uint8_t, kSize> out{};
    std::memcpy(&out[kNameOffset], name.data(), kTextField);
    std::memcpy(&out[kCarOffset], car.data(), kTextField);
    std::memcpy(&out[kStateOffset], state.data(), kTextField);
    out[kPreparedOffset] = prepared;
    ByteOrder::putI32(&out[kCarIndexOffset], carIndex);
    ByteOrder::putF32(&out[kFinishOffset], finishTime);
    return out;
}

bool PlayerInfo::fromBytes(const std::uint8_t* data, std::size_t length, PlayerInfo& out)
{
    if (length > kSize || (length > 0 && !data))
        return false;
    // A short record is laid over the bytes of a default one, so missing fields keep their
    // defaults: with 64 bytes, carIndex and finishTime are the default values. Length 0 gives a
    // wholly default player, while a longer record is refused.
    std::array<std::uint8_t, kSize> bytes = PlayerInfo().toBytes();
    if (length > 0)
        std::memcpy(bytes.data(), data, length);
    PlayerInfo info;
    readText(info.name, &bytes[kNameOffset]);
    readText(info.car, &bytes[kCarOffset]);
    readText(info.state, &bytes[kStateOffset]);
    info.prepared = bytes[kPreparedOffset];
    info.carIndex = ByteOrder::getI32(&bytes[kCarIndexOffset]);
    info.finishTime = ByteOrder::getF32(&bytes[kFinishOffset]);
    out = info;
    return true;
}

std::vector<std::uint8_t> PlayerInfo::encodeList(const std::vector<PlayerInfo>& players)
{
    // Players beyond kMaxPlayers are left out, and the count byte states the number written.
    const std::size_t         count = std::min(players.size(), kMaxPlayers);
    std::vector<std::uint8_t> out(1 + kSize * count);
    out[0] = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto bytes = players[i].toBytes();
        std::memcpy(&out[1 + kSize * i], bytes.data(), kSize);
    }
    return out;
}

std::vector<PlayerInfo> PlayerInfo::decodeList(const std::uint8_t* data, std::size_t length)
{
    std::vector<PlayerInfo> players;
    if (!data || length == 0)
        return players;
    // The sender's count is only an upper limit: if it says 5 but bytes for 2 whole records
    // follow, 2 are read. A trailing partial record is ignored.
    const std::size_t whole = (length - 1) / kSize;
    const std::size_t count = std::min({std::size_t(data[0]), kMaxPlayers, whole});
    for (std::size_t i = 0; i < count; ++i)
    {
        PlayerInfo info;
        // Cannot fail here, since the length is exactly kSize and the pointer is not null, so the
        // result is not checked.
        fromBytes(data + 1 + kSize * i, kSize, info);
        players.push_back(info);
    }
    return players;
}
