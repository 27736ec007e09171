#include "screens/CreditText.h"
#include "screens/ShowCreditState.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Lines as UTF-8, for readable expectations.
std::vector<std::string> read(const std::string& bytes)
{
    std::vector<std::string> out;
    for (const CreditText::Line& line : CreditText::parse(bytes))
    {
        out.push_back(CreditText::caption({line}, [](char32_t) { return true; }));
        out.back().pop_back(); // the caption's line feed
    }
    return out;
}

using Lines = std::vector<std::string>;
} // namespace

TEST(CreditTextTest, LinesEndAtTheEndOrAtTheFirstOverlongLine)
{
    const std::string sixty(60, 'x'), fortyNine(49, 'y'), fifty(50, 'z');
    struct Case
    {
        std::string bytes;
        Lines       lines;
    };
    const Case cases[] = {
        {"ZENTRAVOXEL\nArcade Racing\n" + sixty + "\nnever shown\n", {"ZENTRAVOXEL", "Arcade Racing"}},
        {"first\nlast without a break", {"first", "last without a break"}},
        {fortyNine + "\n" + fortyNine, {fortyNine, fortyNine}},
        {"a\n" + fifty, {"a"}},
        {"a\n\n\nb\n", {"a", "", "", "b"}},
        {"windows\r\nline\r\n", {"windows", "line"}}, // written on Windows: CR LF is one break
        {"", {}},
        {"\n", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, read(c.bytes)) << c.bytes;
}

TEST(CreditTextTest, ReadsTheChineseCodePage)
{
    // "中文" and "赛车" in GBK: two characters each, so 47 ASCII letters and one of them fit.
    const std::string chinese = "\xD6\xD0\xCE\xC4 \xC8\xFC\xB3\xB5";
    EXPECT_EQ(Lines{"中文 赛车"}, read(chinese));
    EXPECT_EQ(Lines{std::string(47, 'a') + "中文"}, read(std::string(47, 'a') + "\xD6\xD0\xCE\xC4\n"));
    EXPECT_EQ(Lines{}, read(std::string(48, 'a') + "\xD6\xD0\xCE\xC4\n")); // 50 characters
    // A byte sequence that is no GBK ends the text, as a failed read does.
    EXPECT_EQ((Lines{"good"}), read("good\nbad \xFF\xFF here\nlater\n"));
}

TEST(CreditTextTest, CaptionShowsOnlyWhatTheFontDraws)
{
    const auto              ascii = [](char32_t c) { return c > 0x20 && c < 0x7F; };
    const CreditText::Lines lines = CreditText::parse("Caf\xA8\xA6\tTeam\x01\nOK\n"); // GBK e-acute
    EXPECT_EQ("Caf? Team\nOK\n", CreditText::caption(lines, ascii));
}

TEST(CreditTextTest, AMissingFileGivesNoLines)
{
    ScratchDir dir;
    EXPECT_TRUE(CreditText::readFile().empty());
    dir.write(CreditText::kFileName, "Thanks\n");
    EXPECT_EQ(1u, CreditText::readFile().size());
}

TEST(CreditTextTest, ShippedCreditsReadWhole)
{
    const std::string file = std::string(ZV_GAME_DIR) + "/" + CreditText::kFileName;
    std::ifstream     in(file);
    size_t            lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    ASSERT_GT(lines, 20u);
    EXPECT_EQ(lines, CreditText::readFile(file).size());
}

TEST(CreditScrollTest, RisesAFiftiethOfTheScreenASecondAndSkipsStalls)
{
    ShowCreditState::Scroll scroll;
    EXPECT_FLOAT_EQ(1.0f, scroll.top()); // the text starts at the bottom edge
    EXPECT_TRUE(scroll.advance(0.0f));
    EXPECT_TRUE(scroll.advance(0.2f));
    EXPECT_FLOAT_EQ(0.996f, scroll.top());
    EXPECT_FALSE(scroll.advance(0.3f)); // a stall: the text stays where it was
    EXPECT_FALSE(scroll.advance(0.25f));
    EXPECT_FLOAT_EQ(0.996f, scroll.top());
}

TEST(CreditScrollTest, StopsFourScreensAboveTheTop)
{
    ShowCreditState::Scroll scroll;
    int                     frames = 0;
    while (scroll.advance(0.1f) && frames < 10000)
        ++frames;
    EXPECT_NEAR(2500, frames, 2); // 250 s of 0.1 s frames
    EXPECT_NEAR(-4.0f, scroll.top(), 0.01f);
    EXPECT_FALSE(scroll.advance(0.1f));
}
