#include "screens/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8TextTest, BrokenBytesBecomeQuestionMarks)
{
    const struct
    {
        std::string text, repaired;
    } cases[] = {
        {"Racer7", "Racer7"},
        {"J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x8F\x81",
         "J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x8F\x81"}, // whole
        {"Tom\xE2", "Tom?"},                             // a character cut short at the end
        {"Tom\xF0\x9F", "Tom??"},                        // ... two bytes of four
        {"\x80"
         "abc",
         "?abc"}, // a continuation byte with no lead
        {"a\xC3"
         "b",
         "a?b"},                      // a lead byte without its continuation
        {"\xC0\x80", "??"},           // an overlong zero
        {"\xED\xA0\x80", "???"},      // a surrogate half
        {"\xF4\x90\x80\x80", "????"}, // past U+10FFFF
        {"\xFF\xFE", "??"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.repaired, Utf8Text::repaired(c.text)) << c.text;
}

TEST(Utf8TextTest, WholePrefixEndsAtACharacter)
{
    const std::string text = "ab\xE2\x82\xAC"
                             "c"; // a, b, euro (3 bytes), c
    EXPECT_EQ(0u, Utf8Text::wholePrefix(text, 0));
    EXPECT_EQ(2u, Utf8Text::wholePrefix(text, 2));
    EXPECT_EQ(2u, Utf8Text::wholePrefix(text, 4));
    EXPECT_EQ(5u, Utf8Text::wholePrefix(text, 5));
    EXPECT_EQ(6u, Utf8Text::wholePrefix(text, 60));
}
