#include "net/DiscoveryAnswer.h"

#include "net/ByteOrder.h"
#include "net/MessageId.h"

#include <limits>

bool DiscoveryAnswer::decode(const std::uint8_t* data, std::size_t length, DiscoveryAnswer& out)
{
    const std::size_t kHeader = 9;
    if (!data || length < kHeader || data[0] != ID_PONG)
        return false;
    out.sendTime = ByteOrder::getU64(data + 1);
    out.trackIndex = length >= kHeader + 4 ? ByteOrder::getI32(data + kHeader) : kInvalidTrack;
    // The rules count only when they make sense: a peer's stray bytes must not set them.
    const int laps = length >= kHeader + 8 ? ByteOrder::getI32(data + kHeader + 4) : 0;
    out.laps = laps >= 1 && laps <= kMaxLaps ? laps : 0;
    out.nitrous = length >= kHeader + 9 && data[kHeader + 8] <= 1 ? data[kHeader + 8] : -1;
    return true;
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
    if (now <= sendTime)
        return 0;
    const std::uint64_t elapsed = now - sendTime;
    const std::uint64_t largest = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return static_cast<int>(elapsed < largest ? elapsed : largest);
}
