/*
 * Checks how a player's profile takes in the track data of a newer shipped profile without losing
 * what belongs to the player. The first two tests run ProfileMerge::merge on documents parsed from
 * short strings; it edits the player's document in place and returns whether anything changed. The
 * last runs ProfileMerge::updateFile on real files in a scratch folder, in sequence: each step
 * starts from the player's file that the steps before it left or wrote.
 */
#include "config/ProfileMerge.h"

#include "ScratchDir.h"
#include "ShippedProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
std::string track(const char* key, const char* title, const char* record)
{
    std::string t = std::string("<T K=\"") + key + "\"><N>" + title + "</N><L>60</L>";
    // The seven records are equal, so finding one of them in the merged text shows that a record
    // survived, not which lap it belongs to.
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
    // TiXmlPrinter keeps an element whose only content is text on one line, so the tests can
    // search for strings such as <R>71.250000</R>.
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
    TiXmlDocument player = parse("<P><Player Name=\"Ace\"/><O Quality=\"Low\"><v>Yes</v></O>" +
                                 track("1_1002", "Old Oval", "71.250000") + "</P>");
    EXPECT_TRUE(ProfileMerge::merge(shipped, player));
    const std::string merged = text(player);
    EXPECT_NE(std::string::npos, merged.find("Name=\"Ace\""));
    EXPECT_NE(std::string::npos, merged.find("<O Quality=\"Low\">"));
    EXPECT_NE(std::string::npos, merged.find("<v>Yes</v>"));
    EXPECT_NE(std::string::npos, merged.find("New Oval"));
    // The title stands in both N and D, so this fails if either of them keeps the old text.
    EXPECT_EQ(std::string::npos, merged.find("Old Oval"));
    EXPECT_NE(std::string::npos, merged.find("<R>71.250000</R>"));
    EXPECT_NE(std::string::npos, merged.find("Hills")); // a track the player did not have yet
    // Merging a second time must find no difference, or the profile would be written again at
    // every start.
    EXPECT_FALSE(ProfileMerge::merge(shipped, player)); // up to date: nothing to write
}

TEST(ProfileMergeTest, BrokenFilesAreLeftAlone)
{
    const TiXmlDocument shipped =
        parse("<P><Player Name=\"Player\"/><O/>" + track("1_1002", "Oval", "1") + "</P>");
    TiXmlDocument empty;
    // A document without a root element has nothing to merge into, even though the shipped side is
    // complete.
    EXPECT_FALSE(ProfileMerge::merge(shipped, empty));
    TiXmlDocument       player = parse("<P><Player Name=\"Ace\"/><O/></P>");
    const TiXmlDocument noTracks = parse("<P><Player Name=\"Player\"/><O/></P>");
    // Here the shipped side is at fault: with no tracks in it there is nothing to bring over.
    EXPECT_FALSE(ProfileMerge::merge(noTracks, player));
}

// An installed game's profile file: copied from the shipped one on the first run (its folder made),
// merged afterwards; a missing shipped profile changes nothing, and a damaged player's file is
// never written over.
TEST(ProfileMergeTest, UpdateFileCopiesOnTheFirstRunThenMerges)
{
    ScratchDir        dir;
    // The same relative paths go to dir and to updateFile, so both must resolve them against the
    // same folder.
    const std::string shipped = "share/PlayerScript.xml", player = "home/data/zentravoxel/PlayerScript.xml";
    const std::string full = shippedProfile();
    dir.write(shipped, full);
    // The last argument decides whether a missing player's file may be created: with false it
    // stays missing and the result is Unchanged, with true it is copied.
    EXPECT_EQ(ProfileMerge::Update::Unchanged, ProfileMerge::updateFile(shipped, player, false));
    EXPECT_FALSE(std::filesystem::exists(player));
    EXPECT_EQ(ProfileMerge::Update::Copied, ProfileMerge::updateFile(shipped, player, true));
    EXPECT_NE(std::string::npos, dir.read(player).find("Name=\"Player\""));
    EXPECT_EQ(ProfileMerge::Update::Unchanged, ProfileMerge::updateFile(shipped, player, true));

    // An older profile: another title, a record of its own, the last track not there yet.
    std::string old = shippedProfile("", "Ace");
    old.replace(old.find("<Title>Sunvale Speedway</Title>"), 30, "<Title>Old Oval</Title>");
    const size_t record = old.find("<LapRecord1>");
    // Replaces the opening tag and the value up to the closing tag, which stays in place.
    old.replace(record, old.find("</LapRecord1>") - record, "<LapRecord1>71.250000");
    const size_t last = old.find("<Track Key=\"10_2003\">");
    // The 8 is the length of </Track>, so the erased range takes in the closing tag.
    old.erase(last, old.find("</Track>", last) + 8 - last);
    dir.write(player, old);
    EXPECT_EQ(ProfileMerge::Update::Merged, ProfileMerge::updateFile(shipped, player, true));
    const std::string merged = dir.read(player);
    EXPECT_NE(std::string::npos, merged.find("Name=\"Ace\""));
    EXPECT_NE(std::string::npos, merged.find("Sunvale Speedway"));
    EXPECT_NE(std::string::npos, merged.find("<Track Key=\"10_2003\">"));
    EXPECT_NE(std::string::npos, merged.find("<LapRecord1>71.250000</LapRecord1>"));
    EXPECT_FALSE(std::filesystem::exists(player + ".tmp"));

    EXPECT_EQ(ProfileMerge::Update::Failed, ProfileMerge::updateFile("share/none.xml", player, true));
    // The failed update must leave the player's file exactly as the merge wrote it.
    EXPECT_EQ(merged, dir.read(player));

    const size_t options = old.find("<Options>");
    // One text is cut off halfway, the other lacks only its Options block, with the 10 stepping
    // over </Options>. Both give Unchanged rather than Failed, the result for a missing shipped
    // profile.
    for (const std::string& damaged :
         {old.substr(0, old.size() / 2), old.substr(0, options) + old.substr(old.find("</Options>") + 10)})
    {
        dir.write(player, damaged);
        EXPECT_EQ(ProfileMerge::Update::Unchanged, ProfileMerge::updateFile(shipped, player, true));
        EXPECT_EQ(damaged, dir.read(player));
    }
}
