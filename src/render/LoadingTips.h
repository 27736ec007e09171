#pragma once

#include <string>

// The loading screen's tips, "Media/GameHud/NoteText.ntt": the number of tips on the first line,
// then one tip per line (GBK or plain ASCII text; longer lines are cut at 49 characters).
class LoadingTips
{
public:
    static const char* const kFileName;
    static constexpr size_t  kMaxTipLength = 49; // characters

    // The tip with index randomValue modulo the count, as UTF-8. Empty when the file is missing,
    // holds no positive count, or ends before that tip.
    static std::string pick(const std::string& fileName, unsigned randomValue);
    // GBK bytes as UTF-8 (ASCII reads the same); undecodable bytes are dropped.
    static std::string gbkToUtf8(const std::string& bytes);
    // At most `count` characters of a UTF-8 text.
    static std::string firstCharacters(const std::string& utf8, size_t count);
};
