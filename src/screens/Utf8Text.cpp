/*
 * Checks text for valid UTF-8 one character at a time. Both public methods step through the bytes
 * with characterLength, where 0 means a broken byte that is passed over singly.
 */
#include "screens/Utf8Text.h"

namespace
{
// Length of the character starting at text[at], or 0 when no valid character starts there.
std::size_t characterLength(const std::string& text, std::size_t at)
{
    const auto          byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t         length;
    unsigned            code;
    if (lead < 0x80)
        return 1;
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 only codes past
    // the Unicode range.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    const unsigned shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 AF decodes to 0x2F, below the 0x800 that three bytes must reach, so it is refused.
    if (code < shortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}
} // namespace

std::string Utf8Text::repaired(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        const std::size_t length = characterLength(text, at);
        if (length == 0)
        {
            out += '?';
            // Moving on by one byte keeps a good character that follows a broken one.
            ++at;
            continue;
        }
        out.append(text, at, length);
        at += length;
    }
    return out;
}

std::size_t Utf8Text::wholePrefix(const std::string& text, std::size_t maxBytes)
{
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        const std::size_t length = characterLength(text, at);
        // A broken byte counts as one, the same size as the '?' that repaired puts in its place.
        const std::size_t step = length == 0 ? 1 : length;
        if (at + step > maxBytes)
            break;
        at += step;
        end = at;
    }
    return end;
}
