#include "screens/TrackInfoText.h"

#include <cstdio>

namespace
{
// Past this a lap time would not fit an int; no real target comes near it.
const float kLongestShownTime = 1.0e7f;

// Length of the UTF-8 character starting at text[at], or 0 when the bytes there are not one.
std::size_t characterLength(const std::string& text, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t         length;
    if (lead < 0x80)
        return 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// The text with every byte that does not belong to a UTF-8 character replaced by '?'.
std::string sanitised(const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        const std::size_t length = characterLength(text, at);
        if (length == 0)
        {
            clean += '?';
            ++at;
        }
        else
        {
            clean.append(text, at, length);
            at += length;
        }
    }
    return clean;
}
} // namespace

std::string TrackInfoText::clip(const std::string& text, std::size_t maxBytes)
{
    const std::string clean = sanitised(text);
    if (clean.size() <= maxBytes)
        return clean;
    static const std::string kMark = "...";
    if (maxBytes < kMark.size())
        return std::string();
    const std::size_t room = maxBytes - kMark.size();
    std::size_t       end = 0;
    while (end < clean.size())
    {
        const std::size_t length = characterLength(clean, end);
        if (end + length > room)
            break;
        end += length;
    }
    return clean.substr(0, end) + kMark;
}

std::string TrackInfoText::adviceTime(float seconds)
{
    float t = seconds;
    if (!(t >= 0.0f)) // negative or not a number
        t = 0.0f;
    if (t > kLongestShownTime)
        t = kLongestShownTime;
    // Each part truncated towards zero, as a stopwatch shows it.
    const int minutes = static_cast<int>(t / 60);
    const int wholeSecs = static_cast<int>(t - minutes * 60);
    const int hundredths = static_cast<int>((t - static_cast<int>(t)) * 100);
    char      text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, wholeSecs, hundredths);
    return text;
}

std::string TrackInfoText::format(const PlayerProfile::TrackRecord& track)
{
    return "\r\nMap: " + clip(track.title, kMaxTitleBytes) +
           " \r\n\r\nAdvice Time: " + adviceTime(track.targetLapTime) +
           " \r\n\r\nDistance: " + std::to_string(track.length) +
           " meters\r\n\r\nDescription: " + clip(track.description, kMaxDescriptionBytes) + " \r\n";
}
