#include "ProfileMerge.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string track(const char* key, const char* title, const char* record)
{
    std::string t = std::string("<T K=\"") + key + "\"><N>" + title + "</N><L>60</L>";
    for (int lap = 0; lap < 7; ++lap)
        t += std::string("<R>") + record + "</R>";
    return t + "<S0/><S1/><S2/><S3/><M>1000</M><D>" + title + "</D></T>";
}

TiXmlDocument parse(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    return document;
}

std::string text(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}
} // namespace

TEST(ProfileMergeTest, NewTrackDataKeepsThePlayersNameOptionsAndRecords)
{
    const TiXmlDocument shipped =
        parse("<P><Player Name=\"Player\"/><O><v>No</v></O>" + track("1_1002", "New Oval", "600.000000") +
              track("2_1005", "Hills", "900.000000") + "</P>");
    TiXmlDocument player =
        parse("<P><Player Name=\"Ace\"/><O><v>Yes</v></O>" + track("1_1002", "Old Oval", "71.250000") + "</P>");
    EXPECT_TRUE(ProfileMerge::merge(shipped, player));
    const std::string merged = text(player);
    EXPECT_NE(std::string::npos, merged.find("Name=\"Ace\""));
    EXPECT_NE(std::string::npos, merged.find("<v>Yes</v>"));
    EXPECT_NE(std::string::npos, merged.find("New Oval"));
    EXPECT_EQ(std::string::npos, merged.find("Old Oval"));
    EXPECT_NE(std::string::npos, merged.find("<R>71.250000</R>"));
    EXPECT_NE(std::string::npos, merged.find("Hills")); // a track the player did not have yet
    EXPECT_FALSE(ProfileMerge::merge(shipped, player)); // up to date: nothing to write
}

TEST(ProfileMergeTest, BrokenFilesAreLeftAlone)
{
    const TiXmlDocument shipped = parse("<P><Player Name=\"Player\"/><O/>" + track("1_1002", "Oval", "1") + "</P>");
    TiXmlDocument       empty;
    EXPECT_FALSE(ProfileMerge::merge(shipped, empty));
    TiXmlDocument       player   = parse("<P><Player Name=\"Ace\"/><O/></P>");
    const TiXmlDocument noTracks = parse("<P><Player Name=\"Player\"/><O/></P>");
    EXPECT_FALSE(ProfileMerge::merge(noTracks, player));
}
