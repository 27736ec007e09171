/*
 * Packs and unpacks what a server tells about its race when it is discovered. decode() reads a
 * received packet, with its 9 bytes of id and echoed time, while the encoders build only the part
 * after those bytes. Each field is read only when the packet is long enough for it, and otherwise
 * gets its "not told" value.
 */
#include "net/DiscoveryAnswer.h"

#include "net/ByteOrder.h"
#include "net/MessageId.h"

#include <algorithm>
#include <limits>

// A rejected packet leaves out untouched; an accepted one sets every field, so an object can be
// reused.
bool DiscoveryAnswer::decode(const std::uint8_t* data, std::size_t length, DiscoveryAnswer& out)
{
    const std::size_t kHeader = 9;
    if (!data || length < kHeader || data[0] != ID_PONG)
        return false;
    out.sendTime = ByteOrder::getU64(data + 1);
    // Only the length is checked here: the index may be negative or too large, and the caller must
    // compare it with its own track list.
    out.trackIndex = length >= kHeader + 4 ? ByteOrder::getI32(data + kHeader) : kInvalidTrack;
    // The rules count only when they make sense: a peer's stray bytes must not set them.
    const int laps = length >= kHeader + 8 ? ByteOrder::getI32(data + kHeader + 4) : 0;
    out.laps = laps >= 1 && laps <= kMaxLaps ? laps : 0;
    out.nitrous = length >= kHeader + 9 && data[kHeader + 8] <= 1 ? data[kHeader + 8] : -1;
    out.players = length >= kHeader + 10 && data[kHeader + 9] <= 4 ? data[kHeader + 9] : -1;
    out.hostName.clear();
    if (length >= kHeader + kRoomAnswerSize)
    {
        const char* name = reinterpret_cast<const char*>(data + kHeader + 10);
        std::size_t size = 0;
        // Stops after 19 bytes even without a terminator, so the scan stays inside the 20-byte
        // field.
        while (size < kNameField - 1 && name[size] != 0)
            ++size;
        out.hostName.assign(name, size);
    }
    // Byte 39 of the packet: 9 of header and 30 of room answer. A packet of 39 bytes therefore has
    // a name but no weather.
    out.weather = length >= kHeader + kWeatherAnswerSize && data[kHeader + kRoomAnswerSize] < kWeatherCount
                      ? data[kHeader + kRoomAnswerSize]
                      : -1;
    return true;
}

std::vector<std::uint8_t> DiscoveryAnswer::encodeRoom(int trackIndex, int laps, bool nitrous, int players,
                                                      const std::string& hostName, int weather)
{
    const auto                race = encodeRace(trackIndex, laps, nitrous);
    std::vector<std::uint8_t> answer(race.begin(), race.end());
    // Zero filling pads the name field, and as at most 19 bytes are copied into it, its last byte
    // stays 0.
    answer.resize(kRoomAnswerSize, 0);
    answer[kRaceAnswerSize] = static_cast<std::uint8_t>(players < 0 ? 0 : players > 4 ? 4 : players);
    const std::size_t size = hostName.size() < kNameField - 1 ? hostName.size() : kNameField - 1;
    std::copy(hostName.begin(), hostName.begin() + size, answer.begin() + kRaceAnswerSize + 1);
    // An unknown weather is left off, giving 30 bytes instead of 31, which decode() reports as -1.
    if (weather >= 0 && weather < kWeatherCount)
        answer.push_back(static_cast<std::uint8_t>(weather));
    return answer;
}

std::array<std::uint8_t, DiscoveryAnswer::kRaceAnswerSize> DiscoveryAnswer::encodeRace(int trackIndex,
                                                                                       int laps, bool nitrous)
{
    std::array<std::uint8_t, kRaceAnswerSize> answer{};
    ByteOrder::putI32(answer.data(), trackIndex);
    ByteOrder::putI32(answer.data() + 4, laps);
    answer[8] = nitrous ? 1 : 0;
    return answer;
}

int DiscoveryAnswer::elapsedMs(std::uint64_t sendTime, std::uint64_t now)
{
    // The subtraction is unsigned, so a later sendTime would wrap to a huge value.
    if (now <= sendTime)
        return 0;
    const std::uint64_t elapsed = now - sendTime;
    const std::uint64_t largest = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    // Capped before the cast, so a very old time gives the largest int and not a negative ping.
    return static_cast<int>(elapsed < largest ? elapsed : largest);
}
