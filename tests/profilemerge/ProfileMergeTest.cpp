#include "config/ProfileMerge.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// An installed game's profile file: copied from the shipped one on the first run (its folder made),
// merged afterwards; a missing shipped profile changes nothing.
TEST(ProfileMergeTest, UpdateFileCopiesOnTheFirstRunThenMerges)
{
    ScratchDir        dir;
    const std::string shipped = "share/PlayerScript.xml", player = "home/data/zentravoxel/PlayerScript.xml";
    dir.write(shipped, "<P><Player Name=\"Player\"/><O><v>No</v></O>" + track("1_1002", "Oval", "600.000000") + "</P>");
    EXPECT_EQ(ProfileMerge::Update::Unchanged, ProfileMerge::updateFile(shipped, player, false));
    EXPECT_FALSE(std::filesystem::exists(player));
    EXPECT_EQ(ProfileMerge::Update::Copied, ProfileMerge::updateFile(shipped, player, true));
    EXPECT_NE(std::string::npos, dir.read(player).find("Name=\"Player\""));
    EXPECT_EQ(ProfileMerge::Update::Unchanged, ProfileMerge::updateFile(shipped, player, true));

    dir.write(player, "<P><Player Name=\"Ace\"/><O><v>Yes</v></O>" + track("1_1002", "Old", "71.250000") + "</P>");
    dir.write(shipped, "<P><Player Name=\"Player\"/><O><v>No</v></O>" + track("1_1002", "Oval", "600.000000") +
                           track("2_1005", "Hills", "900.000000") + "</P>");
    EXPECT_EQ(ProfileMerge::Update::Merged, ProfileMerge::updateFile(shipped, player, true));
    const std::string merged = dir.read(player);
    EXPECT_NE(std::string::npos, merged.find("Name=\"Ace\""));
    EXPECT_NE(std::string::npos, merged.find("Hills"));
    EXPECT_NE(std::string::npos, merged.find("<R>71.250000</R>"));
    EXPECT_FALSE(std::filesystem::exists(player + ".tmp"));

    EXPECT_EQ(ProfileMerge::Update::Failed, ProfileMerge::updateFile("share/none.xml", player, true));
    EXPECT_EQ(merged, dir.read(player));
}
