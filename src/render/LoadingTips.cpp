/*
 * Turns a random number into one tip ready for display: the file is read up to the chosen line,
 * which is converted from GBK to UTF-8 and then cut to length. The conversion has to come before
 * the cut, because the cut finds characters by their UTF-8 lead bytes. Nothing is kept between
 * calls, so each pick opens the file again.
 */
#include "render/LoadingTips.h"

#include <iconv.h>

#include <cstdlib>
#include <fstream>
#include <vector>

const char* const LoadingTips::kFileName = "Media/GameHud/NoteText.ntt";

std::string LoadingTips::pick(const std::string& fileName, unsigned randomValue)
{
    std::ifstream in(fileName, std::ios::binary);
    std::string   line;
    if (!in || !std::getline(in, line))
        return "";
    const int count = std::atoi(line.substr(0, 4).c_str());
    if (count <= 0)
        return ""; // no tips: nothing to choose from
    // A count of 12 and a random value of 27 give index 3, the fourth line after the count.
    const unsigned wanted = randomValue % static_cast<unsigned>(count);
    for (unsigned index = 0; std::getline(in, line); ++index)
    {
        if (index != wanted)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return firstCharacters(gbkToUtf8(line), kMaxTipLength);
    }
    return "";
}

std::string LoadingTips::gbkToUtf8(const std::string& bytes)
{
    iconv_t convert = iconv_open("UTF-8", "GBK");
    if (convert == reinterpret_cast<iconv_t>(-1))
        return bytes;
    // A two-byte GBK character takes at most three bytes in UTF-8 and ASCII stays at one, so the
    // output cannot run out of room.
    std::vector<char> out(bytes.size() * 3 + 4);
    char*             inPtr = const_cast<char*>(bytes.data());
    size_t            inLeft = bytes.size();
    char*             outPtr = out.data();
    size_t            outLeft = out.size();
    while (inLeft > 0 && iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
    {
        // Skip a byte that is not GBK and go on with the rest.
        ++inPtr;
        --inLeft;
    }
    iconv_close(convert);
    return std::string(out.data(), static_cast<size_t>(outPtr - out.data()));
}

std::string LoadingTips::firstCharacters(const std::string& utf8, size_t count)
{
    size_t end = 0;
    for (size_t characters = 0; end < utf8.size() && characters < count; ++characters)
    {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            ++end; // continuation bytes belong to the same character
    }
    return utf8.substr(0, end);
}
