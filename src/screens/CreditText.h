#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The credits text "Media/GameHud/CreditText.ntt": plain text in the Simplified Chinese code
// page (GBK; ASCII reads the same), read as lines of at most 49 characters. Reading stops at
// the end of the file, at the first longer line, or at the first byte that does not decode.
class CreditText
{
public:
    static const char* const kFileName;
    static const std::size_t kLineLength = 49; // characters a line may hold
    static const std::size_t kMaxLines = 1000; // a far longer file is cut here

    using Line = std::u32string;
    using Lines = std::vector<Line>;

    // The lines of the file; a missing or unreadable file gives none.
    static Lines readFile(const std::string& fileName = kFileName);
    // The lines of the file's bytes.
    static Lines parse(const std::string& bytes);
    // Every line followed by a line feed, as UTF-8. A character the font cannot draw
    // (`drawable` false) is shown as '?', a tab as a space; other control characters are left out.
    static std::string caption(const Lines& lines, const std::function<bool(char32_t)>& drawable);

private:
    // Code points of GBK bytes, up to the first byte sequence that does not decode; false
    // when such a sequence cut the text short.
    static bool decode(const std::string& bytes, std::u32string& text);
    static void appendUtf8(std::string& out, char32_t c);
};
