/*
 * Turns the bytes of a text file into lines of code points, and such lines into one UTF-8 caption.
 * The whole file goes to parse, which has decode convert it before cutting it at line feeds, so
 * the length limit counts characters and not bytes. Bad input shortens the result instead of
 * raising an error. Building the caption is a separate step on finished lines, and nothing is kept
 * between calls.
 */
#include "screens/CreditText.h"

#include <cerrno>
#include <fstream>
#include <iconv.h>
#include <iterator>

const char* const CreditText::kFileName = "Media/GameHud/CreditText.ntt";

CreditText::Lines CreditText::readFile(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return {};
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parse(bytes);
}

CreditText::Lines CreditText::parse(const std::string& bytes)
{
    std::u32string text;
    // Even when this is false, text holds everything before the bad sequence, and its complete
    // lines are still returned.
    const bool     whole = decode(bytes, text);
    Lines          lines;
    Line           line;
    for (char32_t c : text)
    {
        if (c != U'\n')
        {
            line += c;
            continue;
        }
        // The file was written on Windows, where a text stream reads CR LF as one line break.
        if (!line.empty() && line.back() == U'\r')
            line.pop_back();
        // Checked at the line feed, after the carriage return is gone: 49 characters pass, while a
        // line of 50 is dropped and ends the reading.
        if (line.size() > kLineLength || lines.size() == kMaxLines)
            return lines;
        lines.push_back(line);
        line.clear();
    }
    // A last line without its line break still counts, unless a bad byte cut it off.
    if (whole && !line.empty() && line.size() <= kLineLength && lines.size() < kMaxLines)
        lines.push_back(line);
    return lines;
}

bool CreditText::decode(const std::string& bytes, std::u32string& text)
{
    // Naming the byte order fixes the layout of the output for the assembly below and keeps a byte
    // order mark out of it.
    iconv_t gbk = iconv_open("UTF-32LE", "GBK");
    if (gbk == reinterpret_cast<iconv_t>(-1))
    {
        // Without the converter only the ASCII part can be trusted.
        for (unsigned char b : bytes)
        {
            if (b >= 0x80)
                return false;
            text += static_cast<char32_t>(b);
        }
        return true;
    }
    char*  in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    bool   whole = true;
    // Each pass yields at most 1024 characters. A full buffer is reported as E2BIG, which only
    // means another pass, since iconv has already advanced in and inLeft.
    while (inLeft > 0)
    {
        char         out[4096];
        char*        outNext = out;
        size_t       outLeft = sizeof out;
        const size_t done = iconv(gbk, &in, &inLeft, &outNext, &outLeft);
        const int    error = done == static_cast<size_t>(-1) ? errno : 0;
        const size_t produced = sizeof out - outLeft;
        // The output is taken before the error is looked at, so characters converted ahead of a
        // bad sequence are kept.
        for (size_t i = 0; i + 3 < produced; i += 4)
        {
            // Lowest byte first: 2D 4E 00 00 becomes 0x4E2D.
            const auto* u = reinterpret_cast<const unsigned char*>(out + i);
            text += static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) |
                                          (static_cast<char32_t>(u[3]) << 24));
        }
        // An invalid or cut-off sequence ends the text, as a failed read would.
        if (error != 0 && error != E2BIG)
        {
            whole = false;
            break;
        }
    }
    iconv_close(gbk);
    return whole;
}

std::string CreditText::caption(const Lines& lines, const std::function<bool(char32_t)>& drawable)
{
    std::string text;
    for (const Line& line : lines)
    {
        for (char32_t c : line)
        {
            // Has to come before the control character test, which would otherwise drop the tab.
            if (c == U'\t')
                c = U' ';
            if (c < 0x20 || c == 0x7F)
                continue;
            appendUtf8(text, c == U' ' || drawable(c) ? c : U'?');
        }
        text += '\n';
    }
    return text;
}

void CreditText::appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        // Three bytes carry 4, 6 and 6 bits: 0x4E2D becomes E4 B8 AD.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
