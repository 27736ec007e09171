#pragma once

#include "config/PlayerProfile.h"

#include <cstddef>
#include <string>

// The information text of the track selection screen: title, advice time, length and
// description of a track record. The text grows with its fields instead of living in a fixed
// buffer; a title or description longer than the panel can hold is cut at a whole character
// and marked with "...", so nothing the profile holds can overrun anything.
class TrackInfoText
{
public:
    static const std::size_t kMaxTitleBytes = 40;        // UTF-8 bytes of the title shown
    static const std::size_t kMaxDescriptionBytes = 200; // UTF-8 bytes of the description shown

    // "\r\nMap: <title> \r\n\r\nAdvice Time: 02:05:37 \r\n\r\nDistance: <n> meters\r\n\r\nDescription: <text>
    // \r\n"
    static std::string format(const PlayerProfile::TrackRecord& track);
    // Minutes, seconds and hundredths of a lap time, each truncated: 125.37 s is "02:05:37".
    // A negative or broken time shows as 0, a huge one as 10,000,000 s.
    static std::string adviceTime(float seconds);
    // At most maxBytes of UTF-8 text, cut before a character that would not fit, with "..."
    // appended when cut; bytes that are not UTF-8 become '?', so the GUI only sees valid text.
    static std::string clip(const std::string& text, std::size_t maxBytes);
};
