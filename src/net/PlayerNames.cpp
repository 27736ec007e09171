#include "net/PlayerNames.h"

#include <algorithm>

const char* PlayerNames::kDefault = "Player";

namespace
{
const unsigned kInvalid = 0xFFFFFFFFu; // no character starts here
const unsigned kEscape = 0x1B;         // ESC
const unsigned kCsi = 0x9B;            // the one-character CSI

struct Character
{
    unsigned    code = kInvalid; // the code point, or kInvalid
    std::size_t length = 1;      // bytes it takes (1 for an invalid byte)
};

// The shortest-form UTF-8 character at text[at].
Character decodeAt(const std::string& text, std::size_t at)
{
    const auto          byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    Character           result;
    std::size_t         length;
    unsigned            code;
    if (lead < 0x80)
        return Character{lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1Fu;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0Fu;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07u;
    else
        return result;
    if (at + length > text.size())
        return result;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return result;
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    const unsigned shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return result;
    return Character{code, length};
}

// Characters that move the cursor, change the terminal or the direction of text, or show nothing.
bool isControlOrFormat(unsigned code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
           (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF || (code >= 0xFFF9 && code <= 0xFFFB);
}

bool isSpace(unsigned code)
{
    return code == ' ' || code == 0xA0 || (code >= 0x2000 && code <= 0x200A) || code == 0x3000;
}

// Where an escape sequence starting at text[at] (ESC or CSI) ends: CSI runs to its final byte
// (0x40..0x7E), OSC and the other string sequences to BEL or ESC \, anything else takes the
// one character after ESC.
std::size_t skipEscape(const std::string& text, std::size_t at, std::size_t escapeLength, bool csi)
{
    std::size_t i = at + escapeLength;
    if (!csi && i < text.size() && text[i] == '[')
        csi = true, ++i;
    if (csi)
    {
        while (i < text.size() &&
               (static_cast<unsigned char>(text[i]) < 0x40 || static_cast<unsigned char>(text[i]) > 0x7E))
            ++i;
        return std::min(text.size(), i + 1);
    }
    if (i < text.size() &&
        (text[i] == ']' || text[i] == 'P' || text[i] == '_' || text[i] == '^' || text[i] == 'X'))
    {
        for (++i; i < text.size(); ++i)
        {
            if (text[i] == '\a')
                return i + 1;
            if (static_cast<unsigned char>(text[i]) == kEscape && i + 1 < text.size() && text[i + 1] == '\\')
                return i + 2;
        }
        return text.size();
    }
    return std::min(text.size(), i + 1);
}

// Bytes of the longest prefix of at most maxBytes ending at a character boundary (text is whole UTF-8).
std::size_t wholePrefix(const std::string& text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size())
    {
        const std::size_t next = end + decodeAt(text, end).length;
        if (next > maxBytes)
            break;
        end = next;
    }
    return end;
}
} // namespace

std::string PlayerNames::cleaned(const std::string& raw)
{
    std::string out;
    bool        pendingSpace = false;
    for (std::size_t at = 0; at < raw.size();)
    {
        const Character character = decodeAt(raw, at);
        if (character.code == kEscape || character.code == kCsi)
        {
            at = skipEscape(raw, at, character.length, character.code == kCsi);
            continue;
        }
        const std::size_t start = at;
        at += character.length;
        if (character.code == kInvalid || isControlOrFormat(character.code))
            continue;
        if (isSpace(character.code))
        {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        out.append(raw, start, character.length);
    }
    out.resize(wholePrefix(out, kMaxBytes));
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out.empty() ? kDefault : out;
}

std::string PlayerNames::unique(const std::string& name, const std::vector<std::string>& taken)
{
    const auto isTaken = [&](const std::string& candidate)
    { return std::find(taken.begin(), taken.end(), candidate) != taken.end(); };
    if (!isTaken(name))
        return name;
    for (std::size_t number = 2;; ++number)
    {
        const std::string suffix = " " + std::to_string(number);
        std::string       base = name.substr(0, wholePrefix(name, kMaxBytes - suffix.size()));
        while (!base.empty() && base.back() == ' ')
            base.pop_back();
        if (!isTaken(base + suffix))
            return base + suffix;
    }
}
